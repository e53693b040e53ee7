/*
 * Checks a filter that takes the raw bytes of an INI settings file and blanks the lines whose
 * encoded values could make QSettings read beyond the bytes they carry. Small builders assemble
 * big-endian value streams, which are escaped and wrapped as text the way they would stand in the
 * file. Each case is then placed between two harmless entries, filtered, compared byte for byte,
 * and finally read through a real QSettings. The last test covers files with nothing to remove and
 * files that open with a byte order mark.
 */
#include "OMSettingsFileCheck.h"

#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bytes of a value's stream, as the settings class writes it (big-endian).
QByteArray Number(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A text is its length in bytes, not characters, followed by two bytes per character, high byte
// first. "k" becomes 00 00 00 02 00 6b.
QByteArray Text(const char* latin1)
{
    const QString text = QString::fromLatin1(latin1);
    QByteArray bytes = Number(static_cast<quint32>(text.size() * 2));
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() >> 8);
        bytes += static_cast<char>(c.unicode() & 0xff);
    }
    return bytes;
}

constexpr quint32 kMap = 8;
constexpr quint32 kText = 10;
constexpr quint32 kTextList = 11;
constexpr quint32 kVariantList = 9;

// The key stands without a type number because map keys are always texts; the value needs one in
// front.
QByteArray MapOfOneText(const char* key, const char* value)
{
    return Number(kMap) + Number(1) + Text(key) + Number(kText) + Text(value);
}

// Maps each holding the next, the innermost holding a text.
QByteArray NestedMaps(int depth)
{
    QByteArray bytes = Number(kText) + Text("x");
    for (int level = 0; level < depth; ++level)
        bytes = Number(kMap) + Number(1) + Text("k") + bytes;
    return bytes;
}

// A text list that claims four thousand million texts.
const QByteArray kHugeList = Number(kTextList) + Number(0xffffffff);

// Every byte as a hexadecimal escape: nothing in it is a comma, quote or
// line end.
QByteArray Escaped(const QByteArray& bytes)
{
    // The hexadecimal digits aren't padded, so byte 8 becomes \x8. That stays unambiguous because
    // the next character is another backslash, a closing parenthesis or a quote, never a further
    // digit.
    QByteArray escaped;
    for (const char byte : bytes)
        escaped += "\\x" + QByteArray::number(static_cast<unsigned char>(byte), 16);
    return escaped;
}

QByteArray VariantValue(const QByteArray& payload)
{
    return "@Variant(" + Escaped(payload) + ")";
}

// What the settings class reads back from the file's bytes.
QVariant ReadBack(const QByteArray& file, const QString& key)
{
    // The folder is deleted when this function returns, so the value has to be fetched before
    // then. A failed write returns the text "unwritten", which matches neither neighbour's
    // expected value and so fails the test.
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.conf");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return QStringLiteral("unwritten");
    // Closing flushes buffered bytes; QSettings opens the path separately and could otherwise see
    // a short file.
    out.close();
    return QSettings(path, QSettings::IniFormat).value(key);
}

} // namespace

TEST(OMSettingsFileCheck, LeavesOutOnlyTheLinesOfValuesThatWouldReadMoreThanTheirBytes)
{
    struct Case
    {
        std::string name;
        QByteArray line;
        bool kept;
    };
    // Kept and removed cases are paired to mark the border. Eight nested maps stay and nine go; a
    // list of values claiming 1 and holding 1 stays, while one claiming 3 and holding 1 goes. A
    // huge count in a map alone is no reason for removal, but the same count in a text list is.
    // Other cases spell the marker differently, by an escape or a joined line, since QSettings
    // decodes those to the same value.
    const std::vector<Case> cases{
        {"a map of texts, as the store writes a colour",
         "Value=" + VariantValue(MapOfOneText("red", "1")), true},
        {"maps nested eight deep", "Value=" + VariantValue(NestedMaps(8)), true},
        {"a map claiming more entries than it holds",
         "Value=" + VariantValue(Number(kMap) + Number(0xffffffff) + Text("k") + Number(kText) +
                                 Text("v")),
         true},
        {"a byte array", "Value=@ByteArray(\\xff\\xff\\xff\\xff)", true},
        {"no closing parenthesis: a text", "Value=@Variant(" + Escaped(kHugeList), true},
        {"a doubled at sign: a text", "Value=@" + VariantValue(kHugeList), true},
        {"in quotes behind a comma: one text", "Value=\"x, " + VariantValue(kHugeList) + "\"",
         true},
        {"a comment line", ";Value=" + VariantValue(kHugeList), true},
        {"a text list claiming 2^32 - 1 texts", "Value=" + VariantValue(kHugeList), false},
        {"a list of values its bytes hold",
         "Value=" + VariantValue(Number(kVariantList) + Number(1) + Number(kText) + Text("a")),
         true},
        {"a list of values claiming more than its bytes hold",
         "Value=" + VariantValue(Number(kVariantList) + Number(3) + Number(kText) + Text("a")),
         false},
        {"a type the store never writes (a date)",
         "Value=" + VariantValue(Number(14) + Number(2451545)), false},
        {"a map holding a text list",
         "Value=" + VariantValue(Number(kMap) + Number(1) + Text("k") + kHugeList), false},
        {"a key of an odd length: the value is read from right after its length",
         "Value=" + VariantValue(Number(kMap) + Number(1) + Number(3) + kHugeList), false},
        {"maps nested nine deep", "Value=" + VariantValue(NestedMaps(9)), false},
        {"the second item of a list", "Value=a, " + VariantValue(kHugeList), false},
        {"the at sign as an escape", "Value=\\x40Variant(" + Escaped(kHugeList) + ")", false},
        {"a line joined by a backslash", "Value=@Var\\\niant(" + Escaped(kHugeList) + ")", false},
        {"a date stream holding a text list",
         "Value=@DateTime(" +
             Escaped(Number(kTextList) + QByteArray(1, '\0') + Number(0xffffffff)) + ")",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = "[General]\nBefore=1\n";
        const QByteArray after = "\nAfter=2\n";
        // Starts at -1 so that a count the filter never sets fails both the kept and the removed
        // cases.
        int removed = -1;
        const QByteArray checked =
            OMSettingsFileCheck::WithoutUnsafeValues(before + c.line + after, &removed);
        EXPECT_EQ(removed, c.kept ? 0 : 1);
        // Only the line's content goes, not its line end: a removed value leaves "Before=1", an
        // empty line, then "After=2". For the joined line both halves must disappear.
        EXPECT_EQ(checked, before + (c.kept ? c.line : QByteArray()) + after);
        // What is kept the settings class reads without asking for more
        // memory than the file holds (the sanitizers would stop it), and the
        // values around a line left out stay.
        ReadBack(checked, "Value");
        EXPECT_EQ(ReadBack(checked, "Before").toString(), "1");
        EXPECT_EQ(ReadBack(checked, "After").toString(), "2");
    }
}

TEST(OMSettingsFileCheck, AFileWithoutDecodedValuesComesBackUnchangedAndAByteOrderMarkStays)
{
    const QByteArray mark = "\xef\xbb\xbf";
    // Has a quoted comma, a path and a second section, so any rewriting of ordinary content would
    // break the equality.
    const QByteArray file = mark + "[General]\nName=\"a, b\"\nPath=/home/x\n[Other]\nFlag=true\n";
    int removed = -1;
    EXPECT_EQ(OMSettingsFileCheck::WithoutUnsafeValues(file, &removed), file);
    EXPECT_EQ(removed, 0);

    // Sits in a section other than General and under another key, showing that removal depends on
    // neither.
    const QByteArray damaged = "Names=" + VariantValue(kHugeList);
    EXPECT_EQ(OMSettingsFileCheck::WithoutUnsafeValues(
                  mark + "[Other]\n" + damaged + "\nFlag=true\n", &removed),
              mark + "[Other]\n\nFlag=true\n");
    EXPECT_EQ(removed, 1);
}
