#include "OMSettingsFileCheck.h"

#include "OVNumberText.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

// Kinds of byte as the settings class tells a file's lines apart.
constexpr int kSpace = 0x1;
constexpr int kSpecial = 0x2;

int CharKind(char c)
{
    switch (c) {
    case '\t':
    case ' ':
        return kSpace;
    case '\n':
    case '\r':
        return kSpace | kSpecial;
    case '"':
    case ';':
    case '=':
    case '\\':
        return kSpecial;
    default:
        return 0;
    }
}

struct IniLine
{
    qsizetype mStart = 0;
    qsizetype mLength = 0;
    // Where the key ends, from the start of the data; -1 without one.
    qsizetype mEquals = -1;
};

// The next line from `position`: leading blanks and empty lines skipped, a
// comment line (";" first) passed over, a quoted stretch going on over line
// ends, a backslash keeping the byte after it (and a line end's second byte).
// False at the end of the data.
bool NextIniLine(QByteArrayView data, qsizetype& position, IniLine& line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.mEquals = -1;
    line.mStart = position;
    while (line.mStart < size && (CharKind(data[line.mStart]) & kSpace))
        ++line.mStart;
    qsizetype i = line.mStart;
    while (i < size) {
        while (i < size && !(CharKind(data[i]) & kSpecial))
            ++i;
        if (i == size)
            break;
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && line.mEquals == -1)
                line.mEquals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == line.mStart + 1) {
                ++line.mStart;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == line.mStart + 1) { // ';' opening a comment line
            while (i < size && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < size && (CharKind(data[i]) & kSpace))
                ++i;
            line.mStart = i;
        } else if (!inQuotes) { // ';' ending the line
            --i;
            break;
        }
    }
    position = i;
    line.mLength = i - line.mStart;
    return line.mLength > 0;
}

int OctalDigit(char c)
{
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

char NamedEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return '\0';
    }
}

void ChopTrailingBlanks(QString& text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// The texts a value stands for: the items of a list (commas outside quotes),
// or the one text. Escapes: the named ones, "\x" and hexadecimal digits,
// a backslash and octal digits (each as one 16-bit character, wrapping), a
// backslash before a line end joins the lines, before any other byte drops
// both. Blanks before an item and, outside quotes, after it are dropped.
QStringList UnescapedValue(QByteArrayView value)
{
    QStringList items;
    bool isList = false;
    bool inQuotes = false;
    bool itemQuoted = false;
    QString item;
    // An escape cut short by the end keeps the blanks before it.
    bool endedInEscape = false;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const qsizetype size = value.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < size && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    skipBlanks();
    qsizetype chopLimit = item.size();
    while (i < size) {
        const char c = value[i];
        if (c == '\\') {
            ++i;
            if (i >= size) {
                endedInEscape = true;
                break;
            }
            const char escaped = value[i++];
            if (const char named = NamedEscape(escaped); named != '\0') {
                item += QLatin1Char(named);
                chopLimit = item.size();
                continue;
            }
            if (escaped == 'x' || OctalDigit(escaped) != -1) {
                const bool hex = escaped == 'x';
                if (hex && (i >= size || HexDigitValue(value[i]) == -1)) {
                    if (i >= size) {
                        endedInEscape = true;
                        break;
                    }
                    chopLimit = item.size();
                    continue;
                }
                char16_t code = hex ? 0 : static_cast<char16_t>(OctalDigit(escaped));
                for (; i < size; ++i) {
                    const int digit = hex ? HexDigitValue(value[i]) : OctalDigit(value[i]);
                    if (digit == -1)
                        break;
                    code = static_cast<char16_t>((code << (hex ? 4 : 3)) + digit);
                }
                item += QChar(code);
                chopLimit = item.size();
                continue;
            }
            if ((escaped == '\n' || escaped == '\r') && i < size) {
                const char next = value[i];
                if ((next == '\n' || next == '\r') && next != escaped)
                    ++i;
            }
            chopLimit = item.size();
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = item.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!itemQuoted)
                ChopTrailingBlanks(item, chopLimit);
            isList = true;
            items.append(std::exchange(item, QString()));
            itemQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = item.size();
        } else {
            qsizetype end = i + 1;
            while (end < size && value[end] != '\\' && value[end] != '"' && value[end] != ',')
                ++end;
            item += fromUtf8(value.sliced(i, end - i));
            i = end;
        }
    }
    if (!endedInEscape && !itemQuoted)
        ChopTrailingBlanks(item, chopLimit);
    if (!isList)
        items.clear();
    items.append(item);
    return items;
}

// The stream of a decoded value as the settings class reads it: big-endian;
// a read past the end gives nothing (and every read after it zeros), while
// damage found in a value (a text of an odd length) only marks the stream:
// the reading goes on from there, and a list or map stops after the item
// being read.
class ValueStream
{
public:
    explicit ValueStream(const QByteArray& bytes) : mBytes(bytes) {}

    bool Ended() const { return mEnded; }
    bool Damaged() const { return mDamaged || mEnded; }
    void MarkDamaged() { mDamaged = true; }
    qint64 Left() const { return mEnded ? 0 : mBytes.size() - mPosition; }

    quint32 Read32()
    {
        if (!Skip(4))
            return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(mBytes.constData()) + mPosition - 4;
        return (quint32{p[0]} << 24) | (quint32{p[1]} << 16) | (quint32{p[2]} << 8) | p[3];
    }

    bool Skip(qint64 count)
    {
        if (mEnded || count > mBytes.size() - mPosition) {
            mEnded = true;
            return false;
        }
        mPosition += count;
        return true;
    }

private:
    const QByteArray& mBytes;
    qsizetype mPosition = 0;
    bool mDamaged = false;
    bool mEnded = false;
};

constexpr quint32 kNullLength = 0xffffffff;

// A text or a byte array: its length, then its bytes. The bytes of a text of
// an odd length are not read.
void SkipLengthAndBytes(ValueStream& in, bool isText)
{
    const quint32 length = in.Read32();
    if (in.Ended() || length == kNullLength)
        return;
    if (isText && length % 2 != 0) {
        in.MarkDamaged();
        return;
    }
    in.Skip(length);
}

// Lists and maps in one another, as deep as this.
constexpr int kMaxDepth = 8;

// True when the value takes memory in proportion to its bytes. The type
// numbers are those of the stream versions the settings class uses, which do
// not differ for these kinds.
bool ReadsOnlyWhatIsThere(ValueStream& in, bool hasNullFlag, int depth)
{
    // Past the end every count and type reads as zero.
    const quint32 type = in.Read32();
    if (hasNullFlag)
        in.Skip(1);
    if (in.Ended())
        return true;
    switch (type) {
    case 0: // no value; the older stream has a text after it
        if (!hasNullFlag)
            SkipLengthAndBytes(in, true);
        return true;
    case 1: // bool
        in.Skip(1);
        return true;
    case 2: // int
    case 3: // unsigned int
        in.Skip(4);
        return true;
    case 4: // long long
    case 5: // unsigned long long
    case 6: // double
        in.Skip(8);
        return true;
    case 7: // character
        in.Skip(2);
        return true;
    case 10: // text
        SkipLengthAndBytes(in, true);
        return true;
    case 12: // byte array
        SkipLengthAndBytes(in, false);
        return true;
    case 9:    // list of values
    case 11: { // list of texts
        // The list's memory is reserved for its count at once: the count
        // must be one the bytes left can hold, each item at least its length
        // or type.
        if (depth >= kMaxDepth)
            return false;
        const quint32 count = in.Read32();
        if (qint64{count} * 4 > in.Left())
            return false;
        for (quint32 item = 0; item < count; ++item) {
            if (type == 11)
                SkipLengthAndBytes(in, true);
            else if (!ReadsOnlyWhatIsThere(in, hasNullFlag, depth + 1))
                return false;
            if (in.Damaged())
                break;
        }
        return true;
    }
    case 8: { // map of texts to values
        if (depth >= kMaxDepth)
            return false;
        const quint32 count = in.Read32();
        for (quint32 entry = 0; entry < count; ++entry) {
            // The value is read even after a damaged key.
            SkipLengthAndBytes(in, true);
            if (!ReadsOnlyWhatIsThere(in, hasNullFlag, depth + 1))
                return false;
            if (in.Damaged())
                break;
        }
        return true;
    }
    default:
        return false;
    }
}

bool MayBeDecoded(const QString& text)
{
    if (!text.startsWith(u'@') || !text.endsWith(u')'))
        return true;
    const bool variant = text.startsWith(QLatin1String("@Variant("));
    const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
    if (!variant && !dateTime)
        return true;
    // Characters beyond Latin-1 come to the stream as '?'.
    const QByteArray bytes = QStringView(text).sliced(variant ? 9 : 10).toLatin1();
    ValueStream in(bytes);
    return ReadsOnlyWhatIsThere(in, dateTime, 0);
}

} // namespace

QByteArray OMSettingsFileCheck::WithoutUnsafeValues(const QByteArray& file, int* removed)
{
    QByteArrayView data(file);
    qsizetype offset = 0;
    if (data.startsWith("\xef\xbb\xbf")) {
        offset = 3;
        data = data.sliced(3);
    }
    std::vector<std::pair<qsizetype, qsizetype>> unsafe;
    qsizetype position = 0;
    IniLine line;
    while (NextIniLine(data, position, line)) {
        const QByteArrayView text = data.sliced(line.mStart, line.mLength);
        if (text.startsWith('[') || line.mEquals == -1)
            continue;
        const QByteArrayView value =
            data.sliced(line.mEquals + 1, line.mStart + line.mLength - line.mEquals - 1);
        // Only '@' and the numeric escapes can start a decoded form.
        if (!value.contains('@') && !value.contains('\\'))
            continue;
        for (const QString& item : UnescapedValue(value)) {
            if (!MayBeDecoded(item)) {
                unsafe.emplace_back(offset + line.mStart, line.mLength);
                break;
            }
        }
    }
    if (removed)
        *removed = static_cast<int>(unsafe.size());
    if (unsafe.empty())
        return file;
    QByteArray kept;
    kept.reserve(file.size());
    qsizetype from = 0;
    for (const auto& [start, length] : unsafe) {
        kept.append(file.constData() + from, start - from);
        from = start + length;
    }
    kept.append(file.constData() + from, file.size() - from);
    return kept;
}
