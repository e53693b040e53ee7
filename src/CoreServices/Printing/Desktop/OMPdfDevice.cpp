/*
 * Writes what a QPainter draws into a PDF held in memory. Engine receives the painter's calls and
 * passes them, with the painter, to Writer, which maps shapes to page coordinates and appends
 * operators to the current page's content. Images go into the file when first drawn and pages when
 * they end; fonts, resources, the page tree and the cross-reference table wait for Finish, when
 * the glyphs and transparencies in use are known. Writer also remembers the colour, pen and clip
 * in force to avoid writing them again, so code that adds operators must keep those records true.
 */
#include "OMPdfDevice.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include <zlib.h>

namespace {

// Numbers fixed in advance, because these objects are referred to before they are written. Pages
// and the trailer spell them out as text ("2 0 R", "3 0 R" and so on), so a changed constant needs
// those strings changed too.
constexpr int kCatalogObject = 1;
constexpr int kPagesObject = 2;
constexpr int kResourcesObject = 3;
constexpr int kInfoObject = 4;
// zlib's fastest level: a page of text shrinks about as much at it as at
// the default, for a fraction of the work.
constexpr int kCompressionLevel = 1;
// A small hash table: a page's few kilobytes compress as well with it, and
// clearing it for each page costs an eighth of the default's.
constexpr int kMemoryLevel = 5;
// Marks a glyph whose advance was not asked for yet; 0 cannot serve, being a possible width.
constexpr double kUnknownWidth = -1;
// Marks a glyph that was looked up and that no character names, unlike 0, which means not looked
// up yet.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// Numbers with at most three decimals, the precision of a thousandth of a
// point.
void AppendNumber(std::string& out, double value)
{
    // PDF has no form for infinity or NaN, and converting them to an integer would be undefined.
    // The clamp below likewise keeps the value times 1000 well inside a long long.
    if (!std::isfinite(value))
        value = 0;
    value = std::clamp(value, -1e9, 1e9);
    // Rounds half away from zero: 12.3456 becomes 12346 and is written 12.346. Since the sign is
    // taken from the scaled integer, -0.0004 gives 0 and not -0.
    long long scaled = static_cast<long long>(value * 1000 + (value < 0 ? -0.5 : 0.5));
    char buffer[32];
    char* end = buffer;
    if (scaled < 0) {
        *end++ = '-';
        scaled = -scaled;
    }
    end = std::to_chars(end, buffer + sizeof buffer, scaled / 1000).ptr;
    int fraction = static_cast<int>(scaled % 1000);
    if (fraction != 0) {
        *end++ = '.';
        // Zeros at the end are dropped but those after the point must stay: 5.05 leaves a fraction
        // of 50, which shrinks to 5 with two digits and is filled in from the right as 05.
        int digits = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int i = digits - 1; i >= 0; --i) {
            end[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end += digits;
    }
    out.append(buffer, end - buffer);
}

// Rounds as AppendNumber does, so that a value kept for later sums equals the one the file holds:
// 0.12345 becomes 0.123 in both.
double Rounded(double value)
{
    return static_cast<double>(static_cast<long long>(value * 1000 + (value < 0 ? -0.5 : 0.5))) /
           1000;
}

void AppendInt(std::string& out, long long value)
{
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

void AppendNumbers(std::string& out, std::initializer_list<double> values)
{
    for (double value : values) {
        AppendNumber(out, value);
        out += ' ';
    }
}

// Qt and PDF both multiply a row vector by the matrix, so the six entries go over in this order
// without transposing. Perspective entries have no place in a PDF matrix.
void AppendMatrix(std::string& out, const QTransform& m)
{
    AppendNumbers(out, {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
}

// Writes the low 16 bits and drops higher ones, so callers split larger values first: 0x41 gives
// 0041.
void AppendHex4(std::string& out, unsigned value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char hex[4] = {kDigits[(value >> 12) & 15], kDigits[(value >> 8) & 15],
                         kDigits[(value >> 4) & 15], kDigits[value & 15]};
    out.append(hex, 4);
}

// A byte of a literal string: the delimiters and backslash escaped, and the
// line ends, which a reader would change; every other byte stands as it is.
void AppendStringByte(std::string& out, unsigned char byte)
{
    if (byte == '(' || byte == ')' || byte == '\\') {
        out += '\\';
        out += static_cast<char>(byte);
    } else if (byte == '\n') {
        out += "\\n";
    } else if (byte == '\r') {
        out += "\\r";
    } else {
        out += static_cast<char>(byte);
    }
}

// A text string as UTF-16 with its byte order mark, in hex.
std::string TextString(const QString& text)
{
    std::string out = "<FEFF";
    for (QChar c : text)
        AppendHex4(out, c.unicode());
    out += '>';
    return out;
}

// Writes the path in the coordinates it comes in; callers map it to the page first. An empty path
// adds nothing, which Paint relies on to skip the drawing.
void AppendPath(std::string& out, const QPainterPath& path)
{
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            AppendNumbers(out, {element.x, element.y});
            out += "m\n";
            break;
        case QPainterPath::LineToElement:
            AppendNumbers(out, {element.x, element.y});
            out += "l\n";
            break;
        case QPainterPath::CurveToElement: {
            // A curve spans three elements: this one holds the first control point, the next two
            // the second control point and the end. A path that stops within a curve is cut off
            // before it.
            if (i + 2 >= count)
                return;
            const QPainterPath::Element& second = path.elementAt(i + 1);
            const QPainterPath::Element& third = path.elementAt(i + 2);
            AppendNumbers(out, {element.x, element.y, second.x, second.y, third.x, third.y});
            out += "c\n";
            // Steps over the two data elements just used; the loop's own step then reaches the
            // next command.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

// Reduces any brush to one flat colour. The stops count alike wherever they lie: black at 0 and
// white at 0.1 still give a middle grey.
QColor BrushColor(const QBrush& brush)
{
    const QGradient* gradient = brush.gradient();
    if (!gradient || gradient->stops().isEmpty())
        return brush.color();
    // A gradient is drawn in the mean of its stops.
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    for (const QGradientStop& stop : gradient->stops()) {
        red += stop.second.redF();
        green += stop.second.greenF();
        blue += stop.second.blueF();
        alpha += stop.second.alphaF();
    }
    const auto count = static_cast<double>(gradient->stops().size());
    return QColor::fromRgbF(static_cast<float>(red / count), static_cast<float>(green / count),
                            static_cast<float>(blue / count), static_cast<float>(alpha / count));
}

// An empty file means the font cannot be embedded, and the text is then drawn as outlines.
struct FontTables
{
    // The sfnt the font was made from, rebuilt from its tables.
    std::string file;
    // Settled before the required tables are checked, so it can be true while file is empty; test
    // file first.
    bool cff = false;
};

// Adds the table up as big-endian 32-bit words, modulo 2 to the 32nd, with zeros filling the last
// word. The five bytes 00 00 00 01 02 add 0x00000001 and 0x02000000, which makes 0x02000001.
std::uint32_t TableChecksum(const QByteArray& table)
{
    std::uint32_t sum = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(table.constData());
    const qsizetype size = table.size();
    for (qsizetype i = 0; i < size; i += 4) {
        std::uint32_t word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < size ? bytes[i + j] : 0);
        sum += word;
    }
    return sum;
}

void AppendBig(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The font's own file from the tables Qt reads it through: the whole font,
// with TrueType or CFF outlines. Empty when there are no outlines to embed,
// or the font's licence forbids embedding.
FontTables TablesOf(const QRawFont& raw)
{
    FontTables out;
    const QByteArray os2 = raw.fontTable("OS/2");
    // The embedding flags lie in bytes 8 and 9; a font whose table is absent or shorter goes on as
    // if nothing were forbidden.
    if (os2.size() >= 10) {
        // The low four bits must be exactly 2 to forbid embedding; a value of 6, which sets
        // another permission as well, passes.
        const unsigned fsType =
            (static_cast<unsigned char>(os2[8]) << 8) | static_cast<unsigned char>(os2[9]);
        // Restricted licence, or bitmaps only.
        if ((fsType & 0x000F) == 0x0002 || (fsType & 0x0200) != 0)
            return out;
    }
    out.cff = !raw.fontTable("CFF ").isEmpty();
    // Both lists are in byte order of the tags, capitals first. The directory is written in the
    // same order and sfnt wants it sorted, so a new tag must go in at its sorted place.
    static constexpr std::array<const char*, 9> kCffTags = {"CFF ", "OS/2", "cmap", "head", "hhea",
                                                            "hmtx", "maxp", "name", "post"};
    static constexpr std::array<const char*, 13> kTrueTypeTags = {
        "OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
        "hmtx", "loca", "maxp", "name", "post", "prep"};
    std::vector<std::pair<const char*, QByteArray>> tables;
    auto take = [&](const char* tag) {
        QByteArray table = raw.fontTable(tag);
        if (!table.isEmpty())
            tables.emplace_back(tag, std::move(table));
    };
    if (out.cff)
        for (const char* tag : kCffTags)
            take(tag);
    else
        for (const char* tag : kTrueTypeTags)
            take(tag);
    auto has = [&](const char* tag) {
        return std::any_of(tables.begin(), tables.end(),
                           [&](const auto& table) { return qstrcmp(table.first, tag) == 0; });
    };
    // A font without these tables is of no use to a reader, nor is a TrueType one without glyf and
    // loca. Returning now leaves file empty, the sign to draw outlines; the other tables may be
    // absent.
    for (const char* tag : {"head", "hhea", "hmtx", "maxp"})
        if (!has(tag))
            return out;
    if (!out.cff && (!has("glyf") || !has("loca")))
        return out;

    const auto count = static_cast<std::uint32_t>(tables.size());
    // Finds the largest power of two not above the count, and its exponent, for the directory's
    // search fields. Nine tables give 8 and 3, so the fields become 128, 3 and 144 - 128 = 16.
    std::uint32_t power = 1;
    std::uint32_t selector = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    std::string& file = out.file;
    AppendBig(file, out.cff ? 0x4F54544F : 0x00010000, 4);
    AppendBig(file, count, 2);
    AppendBig(file, power * 16, 2);
    AppendBig(file, selector, 2);
    AppendBig(file, count * 16 - power * 16, 2);
    // The first table follows the 12-byte header and 16 bytes for each directory entry, so at 156
    // for nine tables. An entry records the true size, while the offset moves on by the size
    // rounded up to four: 10 bytes advance it by 12.
    std::uint32_t offset = 12 + 16 * count;
    for (const auto& [tag, table] : tables) {
        file.append(tag, 4);
        AppendBig(file, TableChecksum(table), 4);
        AppendBig(file, offset, 4);
        AppendBig(file, static_cast<std::uint32_t>(table.size()), 4);
        offset += static_cast<std::uint32_t>((table.size() + 3) & ~qsizetype(3));
    }
    for (const auto& entry : tables) {
        file.append(entry.second.constData(), static_cast<std::size_t>(entry.second.size()));
        // Must agree with the rounding of the offsets above: 10 bytes get two zeros, 12 get none.
        file.append(static_cast<std::size_t>((4 - entry.second.size() % 4) % 4), '\0');
    }
    return out;
}

// Keeps printable ASCII without PDF's delimiters and the number sign, so the result can stand
// unescaped after a slash. The family "Old Serif" with the style "Bold" gives OldSerif-Bold.
std::string PostScriptName(const QRawFont& raw)
{
    std::string name;
    for (QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName()) {
        const char16_t u = c.unicode();
        if (u > 32 && u < 127 && u != '(' && u != ')' && u != '<' && u != '>' && u != '[' &&
            u != ']' && u != '{' && u != '}' && u != '/' && u != '%' && u != '#')
            name += static_cast<char>(u);
    }
    return name.empty() ? std::string("Font") : name;
}

} // namespace

// The file being made and the page being drawn.
class OMPdfDevice::Writer
{
    // zlib's stream, as FlateDecode reads it. One compressor serves the whole
    // file: made for each page, its tables would cost more than the page.
    class Deflater
    {
    public:
        Deflater()
        {
            // A window of 15 bits also asks for the zlib header and trailer; a negative value
            // would leave them out, and FlateDecode expects them.
            mReady = deflateInit2(&mStream, kCompressionLevel, Z_DEFLATED, 15, kMemoryLevel,
                                  Z_DEFAULT_STRATEGY) == Z_OK;
        }
        ~Deflater()
        {
            if (mReady)
                deflateEnd(&mStream);
        }
        // zlib's inner state points back to its stream, so a copied stream would not work and its
        // tables would be freed twice.
        Deflater(const Deflater&) = delete;
        Deflater& operator=(const Deflater&) = delete;

        // False when zlib failed: the bytes then go in as they are.
        bool Compress(const std::string& bytes, std::string& out)
        {
            // The reset makes each result a complete stream of its own while the tables stay
            // allocated.
            if (!mReady || deflateReset(&mStream) != Z_OK)
                return false;
            // With deflateBound's room, one call with Z_FINISH reaches the end of the stream, so
            // no loop is needed. The unused tail is cut off afterwards.
            out.resize(deflateBound(&mStream, static_cast<uLong>(bytes.size())));
            mStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            mStream.avail_in = static_cast<uInt>(bytes.size());
            mStream.next_out = reinterpret_cast<Bytef*>(out.data());
            mStream.avail_out = static_cast<uInt>(out.size());
            if (deflate(&mStream, Z_FINISH) != Z_STREAM_END)
                return false;
            out.resize(out.size() - mStream.avail_out);
            return true;
        }

    private:
        z_stream mStream{};
        bool mReady = false;
    };

public:
    explicit Writer(const QSizeF& pageSize)
    {
        // The second line is a comment whose bytes above 127 make transfer programs treat the file
        // as binary.
        mFile = "%PDF-1.6\n%\xE2\xE3\xCF\xD3\n";
        // Slot 0 stands for the head of the free list and slots 1 to 4 for the reserved objects,
        // so the first number NewObject gives is 5.
        mOffsets.assign(kInfoObject + 1, 0);
        StartPage(pageSize);
    }

    QSizeF PageSize() const { return mPageSize; }
    int OutlinedRuns() const { return mOutlinedRuns; }
    void SetTitle(const QString& title) { mTitle = title; }
    void SetCreator(const QString& creator) { mCreator = creator; }

    void NewPage(const QSizeF& pageSize)
    {
        // A finished file already has its table and end mark; a page added now would lie outside
        // both.
        if (mFinished)
            return;
        FinishPage();
        StartPage(pageSize);
    }

    // Only notes the change. The clip is read at the next drawing, so several changes in between
    // write one clip.
    void ClipChanged() { mClipDirty = true; }

    void DrawPath(QPainter& painter, const QPainterPath& path)
    {
        // Points are mapped here and not by a matrix in the content, so SetStroke has to scale the
        // pen's width itself.
        const QTransform transform = painter.combinedTransform();
        std::string shape;
        AppendPath(shape, transform.map(path));
        Paint(painter, shape, path.fillRule() == Qt::OddEvenFill, true, transform);
    }

    void DrawRects(QPainter& painter, const QRectF* rects, int count)
    {
        const QTransform transform = painter.combinedTransform();
        // The re operator can only describe an upright rectangle, which moving and scaling keep.
        // Rotated, sheared or projected ones are drawn as paths, one by one.
        if (transform.type() > QTransform::TxScale) {
            for (int i = 0; i < count; ++i) {
                QPainterPath path;
                path.addRect(rects[i]);
                DrawPath(painter, path);
            }
            return;
        }
        std::string shape;
        for (int i = 0; i < count; ++i) {
            const QRectF area = transform.mapRect(rects[i]);
            AppendNumbers(shape, {area.x(), area.y(), area.width(), area.height()});
            shape += "re\n";
        }
        Paint(painter, shape, false, true, transform);
    }

    void DrawPolygon(QPainter& painter, const QPointF* points, int count, bool closed, bool oddEven)
    {
        if (count < 1)
            return;
        const QTransform transform = painter.combinedTransform();
        std::string shape;
        for (int i = 0; i < count; ++i) {
            const QPointF point = transform.map(points[i]);
            AppendNumbers(shape, {point.x(), point.y()});
            shape += i == 0 ? "m\n" : "l\n";
        }
        if (closed)
            shape += "h\n";
        // The closed flag also decides whether the shape may be filled, so an open polyline is
        // stroked even when the painter has a brush.
        Paint(painter, shape, oddEven, closed, transform);
    }

    void DrawImage(QPainter& painter, const QRectF& rect, const QImage& image, const QRectF& source)
    {
        if (image.isNull() || rect.isEmpty())
            return;
        // Widens the source to whole pixels and cuts it to the image: one reaching from 0.5 to 2.5
        // takes pixels 0 to 2.
        const QRect part = source.toAlignedRect() & image.rect();
        if (part.isEmpty())
            return;
        // The reference points into mImages and holds only until another image is added, so use it
        // before the next ImageName call.
        const std::string& name = ImageName(image, part);
        PrepareClip(painter);
        // PDF paints an image into the unit square with its top row at y = 1. For a rect at 10, 20
        // of 100 by 50, the corner 0, 1 goes to 10, 20 and the corner 0, 0 to 10, 70, which is
        // upright where y grows downward.
        const QTransform placed =
            QTransform(rect.width(), 0, 0, -rect.height(), rect.x(), rect.y() + rect.height()) *
            painter.combinedTransform();
        // The saved state confines the matrix to this image; later drawing would otherwise be
        // placed by it too.
        mContent += "q ";
        AppendMatrix(mContent, placed);
        mContent += "cm /" + name + " Do Q\n";
    }

    // Text the painter laid out itself: laid out again here alike, kerning
    // and all, at the device's resolution, from its baseline.
    void DrawText(QPainter& painter, const QPointF& point, const QString& text, const QFont& font)
    {
        QTextLayout layout(text, font, painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return;
        }
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // The layout counts from the top of the line, but the point is on the baseline. With a
        // baseline at 100 and an ascent of 12 the origin is 88, and glyphs placed at 12 land on
        // 100 again.
        const QPointF origin = point - QPointF(0, line.ascent());
        // A text may need several fonts and so several runs. Each gets the whole text, which
        // serves only to find the characters of its glyphs.
        for (const QGlyphRun& run : layout.glyphRuns())
            DrawGlyphs(painter, origin, run, text);
    }

    void DrawGlyphs(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                    const QString& text)
    {
        if (mFinished)
            return;
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Only glyphs that have both an index and a position can be placed.
        const qsizetype count = std::min(glyphs.size(), positions.size());
        if (!raw.isValid() || count == 0)
            return;
        const QColor color = painter.pen().color();
        const QTransform transform = painter.combinedTransform();
        Font& font = FontOf(raw);
        // The font could not be embedded, so its glyph shapes are filled as one path. The text
        // looks the same but cannot be searched or copied.
        if (font.file.empty()) {
            ++mOutlinedRuns;
            QPainterPath outlines;
            for (qsizetype i = 0; i < count; ++i)
                outlines.addPath(raw.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
            std::string shape;
            AppendPath(shape, transform.map(outlines));
            // The clip comes before the colour: closing an old clip restores the earlier graphics
            // state, and a colour set before that would be lost.
            PrepareClip(painter);
            if (!SetFill(color, painter.opacity()))
                return;
            mContent += shape;
            mContent += "f\n";
            return;
        }
        // Must run before the widths are read below; it makes the lists long enough for each glyph
        // of the run.
        LearnGlyphs(font, glyphs, text);
        const double size = raw.pixelSize();
        if (size <= 0)
            return;
        PrepareClip(painter);
        if (!SetFill(color, painter.opacity()))
            return;
        qsizetype first = 0;
        while (first < count) {
            // One show command a stretch of glyphs on one baseline.
            qsizetype last = first + 1;
            while (last < count && positions[last].y() == positions[first].y())
                ++last;
            const QPointF start = origin + positions[first];
            // Text drawn on a page whose y grows downward would stand on its head; the -1 turns
            // the glyphs upright before the painter's transform applies.
            const QTransform matrix = QTransform(1, 0, 0, -1, start.x(), start.y()) * transform;
            // Glyphs set closer or wider than their advances (whole points
            // on a monospaced font) by the same amount take it as character
            // spacing: one number a run, not one a glyph.
            double spacing = 0;
            // The first gap sets the spacing for the whole stretch. At size 10 a width of 600
            // advances 6, so a next glyph 7 away gives a spacing of 1; glyphs it does not suit are
            // moved by the numbers in the array below.
            if (last - first > 1)
                spacing = Rounded(positions[first + 1].x() - positions[first].x() -
                                  font.widths[glyphs[first]] * size / 1000);
            if (spacing != mCharSpacing) {
                AppendNumber(mContent, spacing);
                mContent += " Tc\n";
                mCharSpacing = spacing;
            }
            // Two bytes a glyph, its index in the font: the codes every
            // reader takes through the font's one encoding to its glyphs
            // and through its Unicode map to the characters.
            mContent += "BT /";
            mContent += font.name;
            mContent += ' ';
            AppendNumber(mContent, size);
            mContent += " Tf ";
            AppendMatrix(mContent, matrix);
            mContent += "Tm [(";
            // Follows where the reader will stand, measured from the first glyph, so that it can
            // be compared with the place the layout wants.
            double pen = 0;
            for (qsizetype i = first; i < last; ++i) {
                const quint32 glyph = glyphs[i];
                if (i > first) {
                    const double wanted = positions[i].x() - positions[first].x();
                    // A hundredth of a point off is not seen.
                    if (std::abs(pen - wanted) > 0.01) {
                        // Numbers in the array are thousandths of the size and move backward. At
                        // size 10, a pen at 6 and a wanted 5.5 give 50. The rounded number is then
                        // taken off the pen, so rounding errors do not add up along the line.
                        const double adjustment = Rounded((pen - wanted) * 1000 / size);
                        if (adjustment != 0) {
                            mContent += ") ";
                            AppendNumber(mContent, adjustment);
                            mContent += " (";
                            pen -= adjustment * size / 1000;
                        }
                    }
                }
                // Glyph 0x0128 becomes the bytes 01 and 28; the second is an opening parenthesis
                // and gets its backslash in AppendStringByte.
                AppendStringByte(mContent, static_cast<unsigned char>((glyph >> 8) & 0xFF));
                AppendStringByte(mContent, static_cast<unsigned char>(glyph & 0xFF));
                pen += font.widths[glyph] * size / 1000 + spacing;
            }
            mContent += ")] TJ ET\n";
            // The stretch ended at the first glyph with another y, so the next one starts there.
            first = last;
        }
    }

    std::string Finish()
    {
        // A second call gives the same bytes and appends nothing.
        if (mFinished)
            return mFile;
        FinishPage();
        mFinished = true;
        // Comes before the resources, since writing a font is what gives it the object number they
        // refer to.
        WriteFonts();

        BeginObject(kResourcesObject);
        mFile += "<< /ProcSet [/PDF /Text /ImageB /ImageC]\n/Font <<";
        // A font that was only ever outlined has no object and must not be listed.
        for (const auto& font : mFonts)
            if (font->used) {
                mFile += " /" + font->name + ' ';
                AppendReference(font->object);
            }
        mFile += " >>\n/XObject <<";
        for (const Image& image : mImages) {
            mFile += " /" + image.name + ' ';
            AppendReference(image.object);
        }
        mFile += " >>\n/ExtGState <<";
        // Takes the key apart as SetAlpha built it: 0x80FF is a fill of 128 / 255, written 0.502,
        // and a stroke of 1.
        for (const auto& [key, name] : mAlphas) {
            mFile += " /" + name + " << /ca ";
            AppendNumber(mFile, (key >> 8) / 255.0);
            mFile += " /CA ";
            AppendNumber(mFile, (key & 0xFF) / 255.0);
            mFile += " >>";
        }
        mFile += " >>\n>>\n";
        EndObject();

        BeginObject(kPagesObject);
        mFile += "<< /Type /Pages /Kids [";
        for (int page : mPages) {
            AppendReference(page);
            mFile += ' ';
        }
        mFile += "] /Count ";
        AppendInt(mFile, static_cast<long long>(mPages.size()));
        mFile += " >>\n";
        EndObject();

        BeginObject(kCatalogObject);
        mFile += "<< /Type /Catalog /Pages 2 0 R >>\n";
        EndObject();

        BeginObject(kInfoObject);
        mFile += "<< /Title " + TextString(mTitle) + " /Creator " + TextString(mCreator) +
                 " /Producer " + TextString(mCreator) + " >>\n";
        EndObject();

        // Taken before the word xref is appended, since startxref must give the position of that
        // word. All objects must be written by now, or their offsets would be missing from the
        // table.
        const std::size_t xref = mFile.size();
        mFile += "xref\n0 ";
        AppendInt(mFile, static_cast<long long>(mOffsets.size()));
        mFile += "\n0000000000 65535 f \n";
        for (std::size_t i = 1; i < mOffsets.size(); ++i) {
            char entry[32];
            // Each entry must be exactly 20 bytes, line end included, because readers find an
            // entry by multiplying its number: 10 digits, a space, 5 digits, a space, the letter,
            // a space and the newline.
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                          static_cast<long long>(mOffsets[i]));
            mFile += entry;
        }
        mFile += "trailer\n<< /Size ";
        AppendInt(mFile, static_cast<long long>(mOffsets.size()));
        mFile += " /Root 1 0 R /Info 4 0 R >>\nstartxref\n";
        AppendInt(mFile, static_cast<long long>(xref));
        mFile += "\n%%EOF\n";
        return mFile;
    }

private:
    // One font for all the sizes it is used in. Family, style, weight and slant together are what
    // FontOf recognises it by.
    struct Font
    {
        QString family;
        QString style;
        int weight = 0;
        QFont::Style slant = QFont::StyleNormal;
        // At its units per em, where advances are the font's own.
        QRawFont design;
        std::string name;
        std::string postScriptName;
        std::string file;
        bool cff = false;
        // Set once glyphs are shown as text; fonts without it are passed over when the fonts and
        // resources are written.
        bool used = false;
        // Stays 0 until WriteFont has numbered the font.
        int object = 0;
        // By glyph: the advance in thousandths of an em, and the character
        // it shows.
        std::vector<double> widths;
        // Holds 0 for a glyph not looked up yet and kNoCharacter for one looked up in vain. It
        // grows together with widths, so one bounds check covers both.
        std::vector<char32_t> characters;
    };

    // A piece of an image that is already in the file. The key is Qt's number for the image's
    // contents, so the same picture drawn repeatedly is written once.
    struct Image
    {
        qint64 key;
        QRect part;
        std::string name;
        int object;
    };

    int NewObject()
    {
        // Only reserves the number, so an object can be named before it is written. BeginObject
        // must follow for it at some point, or its table entry keeps offset 0.
        mOffsets.push_back(0);
        return static_cast<int>(mOffsets.size() - 1);
    }

    void BeginObject(int object)
    {
        // The offset is recorded before the first byte of the object. Objects cannot be nested:
        // finish one with EndObject before beginning another, as both append to the same string.
        mOffsets[static_cast<std::size_t>(object)] = static_cast<qint64>(mFile.size());
        AppendInt(mFile, object);
        mFile += " 0 obj\n";
    }

    void EndObject() { mFile += "endobj\n"; }

    void AppendReference(int object)
    {
        AppendInt(mFile, object);
        mFile += " 0 R";
    }

    void WriteStream(int object, const std::string& dictionary, const std::string& bytes,
                     bool compress)
    {
        // If zlib fails, the flag turns false and the plain bytes are written without a filter
        // entry, so dictionary and data still agree. The output buffer is a member, to reuse its
        // memory from stream to stream.
        compress = compress && mDeflater.Compress(bytes, mCompressed);
        const std::string& data = compress ? mCompressed : bytes;
        BeginObject(object);
        mFile += "<< " + dictionary;
        if (compress)
            mFile += " /Filter /FlateDecode";
        mFile += " /Length ";
        // Counts the data alone, not the newline placed before endstream.
        AppendInt(mFile, static_cast<long long>(data.size()));
        mFile += " >>\nstream\n";
        mFile += data;
        mFile += "\nendstream\n";
        EndObject();
    }

    void StartPage(const QSizeF& pageSize)
    {
        mPageSize = pageSize;
        mContent.clear();
        mContent.reserve(16 * 1024);
        // Drawing comes in with y growing down the page.
        mContent += "1 0 0 -1 0 ";
        // On a page 842 high, a point at y = 100 lands at 842 - 100 = 742 above the bottom edge.
        AppendNumber(mContent, mPageSize.height());
        mContent += " cm\n";
        mClipOpen = false;
        // A page's content starts without any clip, so one the painter still holds must be written
        // again.
        mClipDirty = true;
        ForgetGraphicsState();
    }

    void FinishPage()
    {
        // Each q needs its Q within the same content stream.
        if (mClipOpen)
            mContent += "Q\n";
        mClipOpen = false;
        const int contents = NewObject();
        WriteStream(contents, std::string(), mContent, true);
        const int page = NewObject();
        BeginObject(page);
        mFile += "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ";
        AppendNumbers(mFile, {mPageSize.width(), mPageSize.height()});
        mFile += "] /Contents ";
        AppendReference(contents);
        mFile += " >>\n";
        EndObject();
        mPages.push_back(page);
        mContent.clear();
    }

    void ForgetGraphicsState()
    {
        // An invalid colour, an empty pen and a key of -1 match no real setting, so the next
        // drawing writes its own again.
        mFill = QColor();
        mStroke.clear();
        mAlpha = -1;
        mCharSpacing = 0;
    }

    // The painter's clip, where it changed since the last drawing: a clip
    // only narrows in PDF, so the last one is put back before the next.
    void PrepareClip(QPainter& painter)
    {
        if (!mClipDirty)
            return;
        mClipDirty = false;
        if (mClipOpen) {
            mContent += "Q\n";
            mClipOpen = false;
            // Q also took back the colours and the pen set since the matching q, so the records of
            // them no longer hold.
            ForgetGraphicsState();
        }
        if (!painter.hasClipping())
            return;
        // The clip path comes in the painter's present coordinates and must be mapped like the
        // shapes are.
        const QPainterPath clip = painter.combinedTransform().map(painter.clipPath());
        mContent += "q\n";
        mClipOpen = true;
        // An empty clip must hide everything, but the clip operator needs a path to work on; a
        // rectangle without area serves.
        if (clip.isEmpty())
            mContent += "0 0 0 0 re\n";
        else
            AppendPath(mContent, clip);
        // The n ends the path without painting it; the clip then applies to what follows.
        mContent += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    }

    // False when nothing would show.
    bool SetFill(const QColor& color, double opacity)
    {
        const QColor opaque = color.toRgb();
        // The colour's own alpha and the painter's opacity multiply: 0.5 and 0.5 give 63.75,
        // rounded to 64.
        const int alpha =
            std::clamp(static_cast<int>(std::lround(opaque.alphaF() * opacity * 255)), 0, 255);
        if (alpha == 0)
            return false;
        // One gs operator sets both alphas, so the stroke's present value is passed along to keep
        // it.
        SetAlpha(alpha, mStrokeAlpha);
        // Compares in steps of 255ths, the precision mFill is kept in; the validity test makes the
        // first colour after a reset go out even when it is black.
        if (opaque.red() != mFill.red() || opaque.green() != mFill.green() ||
            opaque.blue() != mFill.blue() || !mFill.isValid()) {
            AppendNumbers(mContent, {opaque.redF(), opaque.greenF(), opaque.blueF()});
            mContent += "rg\n";
            mFill = QColor(opaque.red(), opaque.green(), opaque.blue());
        }
        return true;
    }

    void SetAlpha(int fill, int stroke)
    {
        // Both values fit in eight bits, so the pair makes one number: fill 128 and stroke 255
        // give 33023. Each distinct pair gets one named state, shared by all pages and listed in
        // Finish.
        const int key = (fill << 8) | stroke;
        if (key == mAlpha)
            return;
        mAlpha = key;
        mFillAlpha = fill;
        mStrokeAlpha = stroke;
        auto found = mAlphas.find(key);
        if (found == mAlphas.end()) {
            std::string name = "GS";
            AppendInt(name, static_cast<long long>(mAlphas.size() + 1));
            found = mAlphas.emplace(key, name).first;
        }
        mContent += "/" + found->second + " gs\n";
    }

    // False when the pen draws nothing.
    bool SetStroke(const QPen& pen, const QTransform& transform, double opacity)
    {
        if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush)
            return false;
        const QColor color = BrushColor(pen.brush()).toRgb();
        const int alpha =
            std::clamp(static_cast<int>(std::lround(color.alphaF() * opacity * 255)), 0, 255);
        if (alpha == 0)
            return false;
        // With no state known yet the fill counts as opaque; otherwise its present alpha is kept.
        SetAlpha(mAlpha < 0 ? 255 : mFillAlpha, alpha);
        // The root of the determinant is the mean scale of the two directions: scales of 2 and 8
        // give 4, so a pen 1.5 wide becomes 6. A cosmetic pen ignores the scale and is at least 1
        // wide.
        const double scale = std::sqrt(std::abs(transform.determinant()));
        const double width =
            pen.isCosmetic() ? std::max(pen.widthF(), 1.0) : pen.widthF() * (scale > 0 ? scale : 1);
        std::string state;
        AppendNumbers(state, {color.redF(), color.greenF(), color.blueF()});
        state += "RG ";
        AppendNumber(state, width);
        state += " w ";
        state += pen.capStyle() == Qt::RoundCap    ? "1 J "
                 : pen.capStyle() == Qt::SquareCap ? "2 J "
                                                   : "0 J ";
        state += pen.joinStyle() == Qt::RoundJoin   ? "1 j "
                 : pen.joinStyle() == Qt::BevelJoin ? "2 j "
                                                    : "0 j ";
        state += '[';
        if (pen.style() != Qt::SolidLine)
            for (qreal dash : pen.dashPattern()) {
                // Qt counts dashes in pen widths, PDF in units of the page: a dash of 3 with a pen
                // 2 wide becomes 6.
                AppendNumber(state, dash * width);
                state += ' ';
            }
        state += "] 0 d\n";
        // Comparing the written text covers colour, width, ends, joins and dashes at once; a
        // difference in one of them writes them all again.
        if (state != mStroke) {
            mContent += state;
            mStroke = state;
        }
        return true;
    }

    void Paint(QPainter& painter, const std::string& shape, bool oddEven, bool fillable,
               const QTransform& transform)
    {
        if (shape.empty())
            return;
        PrepareClip(painter);
        const QBrush& brush = painter.brush();
        // Colour and pen go out before the shape, because PDF allows no such operators between
        // building a path and painting it.
        const bool fill = fillable && brush.style() != Qt::NoBrush &&
                          SetFill(BrushColor(brush), painter.opacity());
        const bool stroke = SetStroke(painter.pen(), transform, painter.opacity());
        if (!fill && !stroke)
            return;
        mContent += shape;
        // Fills and strokes with a single operator, so the shape is written once; the star selects
        // the even-odd rule.
        if (fill && stroke)
            mContent += oddEven ? "B*\n" : "B\n";
        else if (fill)
            mContent += oddEven ? "f*\n" : "f\n";
        else
            mContent += "S\n";
    }

    Font& FontOf(const QRawFont& raw)
    {
        // Searches in three steps, cheapest first: the font used last, the sized fonts met lately,
        // then all fonts by family, style, weight and slant. The last step lets different sizes
        // share one embedded file.
        if (mLastFont && raw == mLastRaw)
            return *mLastFont;
        Font* found = nullptr;
        for (auto& [sized, font] : mSizedFonts)
            if (sized == raw) {
                found = font;
                break;
            }
        if (!found) {
            const QString family = raw.familyName();
            const QString style = raw.styleName();
            for (const auto& font : mFonts)
                if (font->family == family && font->style == style &&
                    font->weight == raw.weight() && font->slant == raw.style()) {
                    found = font.get();
                    break;
                }
            if (!found)
                found = NewFont(raw);
            // This list only shortens the search, so emptying it loses nothing; the fonts
            // themselves belong to mFonts.
            if (mSizedFonts.size() >= 64)
                mSizedFonts.clear();
            mSizedFonts.emplace_back(raw, found);
        }
        mLastRaw = raw;
        mLastFont = found;
        return *found;
    }

    Font* NewFont(const QRawFont& raw)
    {
        auto font = std::make_unique<Font>();
        font->family = raw.familyName();
        font->style = raw.styleName();
        font->weight = raw.weight();
        font->slant = raw.style();
        font->design = raw;
        // At this size an advance comes out in the font's own units. The floor of 16 keeps a font
        // that reports no units from getting size 0, by which the metrics are later divided.
        font->design.setPixelSize(std::max(raw.unitsPerEm(), 16.0));
        font->name = "F";
        AppendInt(font->name, static_cast<long long>(mFonts.size() + 1));
        font->postScriptName = PostScriptName(raw);
        FontTables tables = TablesOf(raw);
        font->file = std::move(tables.file);
        font->cff = tables.cff;
        mFonts.push_back(std::move(font));
        return mFonts.back().get();
    }

    // Widths and characters of glyphs not met before.
    void LearnGlyphs(Font& font, const QList<quint32>& glyphs, const QString& text)
    {
        font.used = true;
        QList<quint32> unknown;
        bool unmapped = false;
        for (quint32 glyph : glyphs) {
            // Indexes can come in any order: glyph 700 in a new font makes 701 entries, and those
            // below it stay marked as unknown.
            if (glyph >= font.widths.size()) {
                font.widths.resize(glyph + 1, kUnknownWidth);
                font.characters.resize(glyph + 1, 0);
            }
            if (font.widths[glyph] == kUnknownWidth) {
                unknown.append(glyph);
                // Set at once, so that a glyph repeated in the run is asked for only once. It
                // stays 0 if no advance comes back.
                font.widths[glyph] = 0;
            }
            if (font.characters[glyph] == 0)
                unmapped = true;
        }
        if (!unknown.isEmpty()) {
            const QList<QPointF> advances =
                font.design.advancesForGlyphIndexes(unknown, QRawFont::UseDesignMetrics);
            const double em = font.design.pixelSize();
            // Turns font units into thousandths of an em: 1229 units in an em of 2048 become
            // 600.098. The value is rounded as in the file, so DrawGlyphs places glyphs by the
            // widths a reader sees.
            for (qsizetype i = 0; i < unknown.size() && i < advances.size(); ++i)
                font.widths[unknown[i]] = Rounded(advances[i].x() * 1000 / em);
        }
        if (unmapped)
            MapCharacters(font, glyphs, text);
    }

    void MapCharacters(Font& font, const QList<quint32>& glyphs, const QString& text)
    {
        // Each character of the text names its glyph; glyphs no character
        // names are not looked for again.
        const QList<uint> characters = text.toUcs4();
        for (uint character : characters) {
            // A control character (a tab) may name the space's glyph; it is
            // never what the glyph reads as.
            if (character < 0x20 || character == 0x7F)
                continue;
            // Asked one character at a time, so the answer surely belongs to that character; a
            // whole string would not show which glyph came from which.
            const QList<quint32> found = font.design.glyphIndexesForString(
                QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1));
            if (found.isEmpty())
                continue;
            const quint32 glyph = found.front();
            // The glyph may belong to another run and lie beyond the list. The first character to
            // claim a glyph keeps it, but one marked as having none can still receive a character
            // from a later text.
            if (glyph < font.characters.size() &&
                (font.characters[glyph] == 0 || font.characters[glyph] == kNoCharacter))
                font.characters[glyph] = character;
        }
        // Glyphs such as ligatures, which no single character names, are marked so that
        // LearnGlyphs does not search for them on each run.
        for (quint32 glyph : glyphs)
            if (font.characters[glyph] == 0)
                font.characters[glyph] = kNoCharacter;
    }

    void WriteFonts()
    {
        for (const auto& font : mFonts) {
            if (!font->used)
                continue;
            // The numbers are taken first because the objects refer to each other: the descendant
            // names the descriptor, and the descriptor names the font file.
            const int descendant = NewObject();
            const int descriptor = NewObject();
            const int fontFile = NewObject();

            std::string dictionary;
            if (font->cff)
                dictionary = "/Subtype /OpenType";
            else {
                dictionary = "/Length1 ";
                // This is the length before compression, unlike the /Length that WriteStream adds.
                AppendInt(dictionary, static_cast<long long>(font->file.size()));
            }
            WriteStream(fontFile, dictionary, font->file, true);

            const QRawFont& design = font->design;
            const double em = design.pixelSize();
            // The design font's size is its em, so a descent of 400 in an em of 2000 gives 200; it
            // is written as -200, since it lies below the baseline.
            auto thousandths = [em](double value) { return value * 1000 / em; };
            BeginObject(descriptor);
            mFile += "<< /Type /FontDescriptor /FontName /" + font->postScriptName +
                     " /Flags 4 /FontBBox [0 ";
            // The box is built from the font-wide ascent, descent and widest character, not from
            // the outlines of the glyphs used.
            AppendNumbers(mFile,
                          {-thousandths(design.descent()), thousandths(design.maxCharWidth()),
                           thousandths(design.ascent())});
            mFile += "] /ItalicAngle 0 /Ascent ";
            AppendNumber(mFile, thousandths(design.ascent()));
            mFile += " /Descent ";
            AppendNumber(mFile, -thousandths(design.descent()));
            mFile += " /CapHeight ";
            AppendNumber(mFile, thousandths(design.capHeight()));
            mFile += " /StemV 80 ";
            mFile += font->cff ? "/FontFile3 " : "/FontFile2 ";
            AppendReference(fontFile);
            mFile += " >>\n";
            EndObject();

            BeginObject(descendant);
            mFile += font->cff ? "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /"
                               : "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /";
            mFile += font->postScriptName;
            mFile += " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 "
                     ">> /FontDescriptor ";
            AppendReference(descriptor);
            // Says that the codes are the glyph indexes themselves; the entry belongs to TrueType
            // descendants only.
            if (!font->cff)
                mFile += " /CIDToGIDMap /Identity";
            mFile += "\n/W [";
            // Groups neighbouring known widths under the first index. Glyphs 3, 4 and 7 with
            // widths 500, 600 and 250 are written as 3 [500 600 ] and 7 [250 ].
            for (std::size_t glyph = 0; glyph < font->widths.size(); ++glyph) {
                if (font->widths[glyph] == kUnknownWidth)
                    continue;
                AppendInt(mFile, static_cast<long long>(glyph));
                mFile += " [";
                std::size_t next = glyph;
                while (next < font->widths.size() && font->widths[next] != kUnknownWidth) {
                    AppendNumber(mFile, font->widths[next]);
                    mFile += ' ';
                    ++next;
                }
                mFile += "]\n";
                // This entry is unknown or past the end, so the loop's own step over it skips no
                // width.
                glyph = next;
            }
            mFile += "] >>\n";
            EndObject();

            WriteFont(*font, descendant);
        }
    }

    // The font as the content shows it, by two-byte glyph indexes (the
    // CIDs, as the font's are its glyph indexes), with the map from those
    // codes back to the characters, left plain: a few kilobytes, readable
    // as they stand.
    void WriteFont(Font& font, int descendant)
    {
        std::string unicode =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << "
            "/Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n/CMapName "
            "/Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> "
            "<FFFF>\nendcodespacerange\n";
        std::vector<std::pair<quint32, char32_t>> mapped;
        // The content names glyphs by two bytes, so an index above FFFF has no code to map.
        for (std::size_t glyph = 0; glyph < font.characters.size() && glyph <= 0xFFFF; ++glyph) {
            const char32_t character = font.characters[glyph];
            if (character != 0 && character != kNoCharacter)
                mapped.emplace_back(static_cast<quint32>(glyph), character);
        }
        // A bfchar block may hold at most 100 entries, so 250 glyphs make blocks of 100, 100 and
        // 50.
        for (std::size_t from = 0; from < mapped.size(); from += 100) {
            const std::size_t to = std::min(mapped.size(), from + 100);
            AppendInt(unicode, static_cast<long long>(to - from));
            unicode += " beginbfchar\n";
            for (std::size_t i = from; i < to; ++i) {
                unicode += '<';
                AppendHex4(unicode, mapped[i].first);
                unicode += "> <";
                const char32_t character = mapped[i].second;
                if (character > 0xFFFF) {
                    // Characters beyond FFFF are written as a surrogate pair. For 1F600 the
                    // remainder is F600, whose upper bits give D83D and whose lower ten give DE00.
                    const char32_t value = character - 0x10000;
                    AppendHex4(unicode, 0xD800 + (value >> 10));
                    AppendHex4(unicode, 0xDC00 + (value & 0x3FF));
                } else {
                    AppendHex4(unicode, character);
                }
                unicode += ">\n";
            }
            unicode += "endbfchar\n";
        }
        unicode += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        const int toUnicode = NewObject();
        WriteStream(toUnicode, std::string(), unicode, false);
        // Kept in the font, as Finish names this object in the resources.
        font.object = NewObject();
        BeginObject(font.object);
        mFile += "<< /Type /Font /Subtype /Type0 /BaseFont /" + font.postScriptName +
                 " /Encoding /Identity-H /DescendantFonts [";
        AppendReference(descendant);
        mFile += "] /ToUnicode ";
        AppendReference(toUnicode);
        mFile += " >>\n";
        EndObject();
    }

    const std::string& ImageName(const QImage& image, const QRect& part)
    {
        // Writing an image in the middle of a page is possible because the page's content gathers
        // in mContent and enters the file only when the page ends.
        const qint64 key = image.cacheKey();
        for (const Image& written : mImages)
            if (written.key == key && written.part == part)
                return written.name;
        const QImage cut = part == image.rect() ? image : image.copy(part);
        const bool alpha = cut.hasAlphaChannel();
        // These formats hold colours not multiplied by alpha, which is what a separate soft mask
        // needs; multiplied ones would be darkened twice.
        const QImage colours =
            cut.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const int width = colours.width();
        const int height = colours.height();
        std::string rgb;
        std::string mask;
        // The first factor is widened, so the product is not computed in int and cannot overflow
        // there.
        rgb.reserve(std::size_t(width) * height * 3);
        if (alpha)
            mask.reserve(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                rgb += static_cast<char>(qRed(line[x]));
                rgb += static_cast<char>(qGreen(line[x]));
                rgb += static_cast<char>(qBlue(line[x]));
                if (alpha)
                    mask += static_cast<char>(qAlpha(line[x]));
            }
        }
        std::string size = "/Width ";
        AppendInt(size, width);
        size += " /Height ";
        AppendInt(size, height);
        size += " /BitsPerComponent 8";
        int maskObject = 0;
        if (alpha) {
            // The mask is an image object of its own and is completed before the picture that
            // refers to it is begun.
            maskObject = NewObject();
            WriteStream(maskObject,
                        "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray", mask,
                        true);
        }
        const int object = NewObject();
        std::string dictionary =
            "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceRGB";
        if (alpha) {
            dictionary += " /SMask ";
            AppendInt(dictionary, maskObject);
            dictionary += " 0 R";
        }
        WriteStream(object, dictionary, rgb, true);
        std::string name = "Im";
        AppendInt(name, static_cast<long long>(mImages.size() + 1));
        // Stores the key of the whole image with the part, as the search above compares them; a
        // cut piece is a new image with a key of its own.
        mImages.push_back({key, part, name, object});
        return mImages.back().name;
    }

    std::string mFile;
    // Indexed by object number: where each object begins in mFile.
    std::vector<qint64> mOffsets;
    std::vector<int> mPages;
    QSizeF mPageSize;
    // The current page's operators, written as one stream when the page ends.
    std::string mContent;
    bool mFinished = false;
    bool mClipOpen = false;
    bool mClipDirty = true;
    QColor mFill;
    std::string mStroke;
    int mAlpha = -1;
    double mCharSpacing = 0;
    int mFillAlpha = 255;
    int mStrokeAlpha = 255;
    std::map<int, std::string> mAlphas;
    std::vector<std::unique_ptr<Font>> mFonts;
    // The pointers stay good as mFonts grows, since each font is allocated on its own and none is
    // removed.
    std::vector<std::pair<QRawFont, Font*>> mSizedFonts;
    QRawFont mLastRaw;
    Font* mLastFont = nullptr;
    std::vector<Image> mImages;
    int mOutlinedRuns = 0;
    QString mTitle;
    QString mCreator;
    Deflater mDeflater;
    std::string mCompressed;
};

// Hands each drawing to the writer, in the painter's state.
class OMPdfDevice::Engine : public QPaintEngine
{
public:
    // Claiming every feature makes QPainter pass brushes, transforms and clips through instead of
    // emulating them with simpler drawing.
    explicit Engine(Writer& writer) : QPaintEngine(QPaintEngine::AllFeatures), mWriter(writer) {}

    bool begin(QPaintDevice*) override
    {
        // A painter that starts anew has its own clip, whatever the last one left in force.
        mWriter.ClipChanged();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the clip needs notice; pen, brush, transform and opacity are read from the painter
        // at each drawing.
        if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            mWriter.ClipChanged();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        mWriter.DrawRects(*painter(), rects, count);
    }
    void drawRects(const QRect* rects, int count) override
    {
        std::vector<QRectF> areas(rects, rects + count);
        mWriter.DrawRects(*painter(), areas.data(), count);
    }
    void drawPath(const QPainterPath& path) override { mWriter.DrawPath(*painter(), path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // The convex and winding modes both fill by the nonzero rule; a polyline is neither closed
        // nor filled.
        mWriter.DrawPolygon(*painter(), points, count, mode != PolylineMode, mode == OddEvenMode);
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        mWriter.DrawImage(*painter(), rect, pixmap.toImage(), source);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override
    {
        mWriter.DrawImage(*painter(), rect, image, source);
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty()) {
            // Glyphs without their text: their shapes.
            QPaintEngine::drawTextItem(point, item);
            return;
        }
        mWriter.DrawText(*painter(), point, text, item.font());
    }

private:
    Writer& mWriter;
};

// The engine keeps a reference to the writer, so the writer must exist first and outlive it.
OMPdfDevice::OMPdfDevice(const QSizeF& pageSize)
    : mWriter(std::make_unique<Writer>(pageSize)), mEngine(std::make_unique<Engine>(*mWriter))
{}

// Defined here, where Writer and Engine are complete types, as their owning pointers need in order
// to delete them.
OMPdfDevice::~OMPdfDevice() = default;

void OMPdfDevice::SetTitle(const QString& title)
{
    mWriter->SetTitle(title);
}

void OMPdfDevice::SetCreator(const QString& creator)
{
    mWriter->SetCreator(creator);
}

void OMPdfDevice::NewPage(const QSizeF& pageSize)
{
    mWriter->NewPage(pageSize);
}

std::string OMPdfDevice::Finish()
{
    return mWriter->Finish();
}

int OMPdfDevice::OutlinedRuns() const
{
    return mWriter->OutlinedRuns();
}

QPaintEngine* OMPdfDevice::paintEngine() const
{
    return mEngine.get();
}

void OMPdfDevice::DrawGlyphs(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                             const QString& text)
{
    // Goes past the painter's text calls, so no second layout is made and the glyphs keep the
    // positions of the run. The painter still supplies pen, transform, clip and opacity.
    mWriter->DrawGlyphs(painter, origin, run, text);
}

int OMPdfDevice::metric(PaintDeviceMetric metric) const
{
    // The size of the current page, so the answers change with NewPage.
    const QSizeF size = mWriter->PageSize();
    switch (metric) {
    case PdmWidth:
        return qRound(size.width());
    case PdmHeight:
        return qRound(size.height());
    case PdmWidthMM:
        // A width of 595 points is 209.9 millimetres and is reported as 210.
        return qRound(size.width() * 25.4 / 72);
    case PdmHeightMM:
        return qRound(size.height() * 25.4 / 72);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // At 72 dots to the inch one device unit is one point, which lets the writer use painter
        // coordinates as page coordinates.
        return 72;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
