#include "OMPdfDevice.h"
#include "PDFReadersTestSupport.h"
#include "PrintingTestSupport.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kDevicePageWidth = 300;
constexpr int kDevicePageHeight = 200;

// The text's glyphs in the font, each at the advance of those before it.
QGlyphRun GlyphRunOf(const QRawFont& raw, const QString& text)
{
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    QList<QPointF> positions;
    QPointF at;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
        positions.append(at);
        at += advance;
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

// Pixels that differ by more than antialiasing and hinting do, against
// those inked, each pixel the mean of three by three of the page: the
// outlines Qt's writer converts are hinted a pixel apart from the font's.
std::pair<int, int> DeviceDiffering(const QImage& a, const QImage& b)
{
    const QSize size(kDevicePageWidth / 3, kDevicePageHeight / 3);
    const QImage left = a.convertToFormat(QImage::Format_RGB32)
                            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage right = b.convertToFormat(QImage::Format_RGB32)
                             .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (a.size() != b.size())
        return {kDevicePageWidth * kDevicePageHeight, 0};
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (l[x] != qRgb(255, 255, 255) || r[x] != qRgb(255, 255, 255))
                ++inked;
            const int d =
                std::max({std::abs(qRed(l[x]) - qRed(r[x])), std::abs(qGreen(l[x]) - qGreen(r[x])),
                          std::abs(qBlue(l[x]) - qBlue(r[x]))});
            if (d > 64)
                ++differing;
        }
    }
    return {differing, inked};
}

// The box of what is inked on the page.
QRect InkBounds(const QImage& page)
{
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    QRect bounds;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (line[x] < 128)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

QImage HalfSeeThroughImage()
{
    QImage image(20, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, x < 10 ? qRgba(200, 0, 0, 255) : qRgba(0, 160, 0, 0));
    return image;
}

// 94 printable ASCII characters, 94 of Latin-1 and 126 of Latin
// Extended-A, 40 to a line: 314 different glyphs of one font on one page.
std::vector<QString> ManyGlyphLines()
{
    std::vector<QString> lines;
    QString line;
    for (char32_t c = 0x21; c <= 0x17E; ++c) {
        if ((c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x149)
            continue;
        line += QString::fromUcs4(&c, 1);
        if (line.size() == 40) {
            lines.push_back(line);
            line.clear();
        }
    }
    lines.push_back(line);
    return lines;
}

} // namespace

class OMPdfDeviceTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        if (!HasTool("pdftoppm") || !HasTool("pdftotext") || !HasTool("pdfinfo"))
            GTEST_SKIP() << "poppler's tools are not installed";
    }

    // The drawing written to a PDF file of one page.
    std::string WritePDF(const std::function<void(QPainter&)>& draw, const std::string& name,
                         int* outlined = nullptr)
    {
        OMPdfDevice device(QSizeF(kDevicePageWidth, kDevicePageHeight));
        QPainter painter;
        EXPECT_TRUE(painter.begin(&device));
        draw(painter);
        painter.end();
        const std::string path = mFolder / name;
        std::ofstream(path, std::ios::binary) << device.Finish();
        if (outlined)
            *outlined = device.OutlinedRuns();
        return path;
    }

    // The page as poppler draws it at one pixel a point.
    QImage Rendered(const std::string& pdf)
    {
        const std::string stem = pdf + "-page";
        RunTool("pdftoppm -png -r 72 -singlefile '" + pdf + "' '" + stem + "'");
        return QImage(QString::fromStdString(stem + ".png"));
    }

    // The drawing as Qt's PDF writer writes it, drawn by poppler alike: the
    // fonts' outlines are hinted the same way on both pages.
    QImage Reference(const std::function<void(QPainter&)>& draw)
    {
        const std::string path = mFolder / "reference.pdf";
        {
            QPdfWriter writer(QString::fromStdString(path));
            writer.setResolution(72);
            writer.setPageLayout(QPageLayout(
                QPageSize(QSizeF(kDevicePageWidth, kDevicePageHeight), QPageSize::Point),
                QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
            QPainter painter(&writer);
            draw(painter);
        }
        return Rendered(path);
    }
};

// What a page can be drawn with comes out of the PDF as out of Qt's PDF
// writer: colours, clips that replace and clips given back, see-through
// fills and images, pens, shapes and turned text.
TEST_F(OMPdfDeviceTest, EachDrawingLooksAsOnTheScreen)
{
    struct Case
    {
        const char* name;
        std::function<void(QPainter&)> draw;
        // The share of inked pixels that may differ: glyph edges are
        // antialiased a little differently, shapes' hardly.
        int percent = 4;
    };
    const QRect all(0, 0, kDevicePageWidth, kDevicePageHeight);
    const std::vector<Case> cases = {
        {"a clip replaced, then none",
         [all](QPainter& p) {
             p.setClipRect(QRect(10, 10, 100, 80));
             p.fillRect(all, Qt::red);
             p.setClipRect(QRect(150, 20, 100, 100), Qt::ReplaceClip);
             p.fillRect(all, Qt::blue);
             p.setClipping(false);
             p.fillRect(QRect(20, 150, 260, 20), Qt::darkGreen);
         }},
        {"a clip given back by restore",
         [all](QPainter& p) {
             p.save();
             p.setClipRect(QRect(50, 50, 50, 50), Qt::IntersectClip);
             p.fillRect(all, Qt::black);
             p.restore();
             p.fillRect(QRect(200, 100, 50, 50), Qt::magenta);
         }},
        {"see-through fill, a thick pen, an ellipse and a triangle",
         [](QPainter& p) {
             p.fillRect(QRect(20, 20, 200, 100), QColor(0, 0, 255, 128));
             p.setPen(QPen(Qt::black, 4));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRect(30, 30, 120, 60));
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::darkRed);
             p.drawEllipse(QRect(180, 100, 80, 60));
             const QPointF triangle[3] = {QPointF(20, 190), QPointF(120, 190), QPointF(70, 130)};
             p.drawPolygon(triangle, 3);
         }},
        {"an image with see-through pixels, scaled",
         [](QPainter& p) { p.drawImage(QRectF(40, 40, 160, 80), HalfSeeThroughImage()); }},
        {"text, straight and turned",
         [](QPainter& p) {
             p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
             p.setPen(Qt::darkBlue);
             p.drawText(QPointF(20, 50), QStringLiteral("Straight"));
             p.translate(100, 180);
             p.rotate(-30);
             p.drawText(QPointF(0, 0), QStringLiteral("Turned"));
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage page = Rendered(WritePDF(c.draw, "case.pdf"));
        ASSERT_FALSE(page.isNull());
        const auto [differing, inked] = DeviceDiffering(page, Reference(c.draw));
        EXPECT_GT(inked, 30);
        EXPECT_LE(differing, inked * c.percent / 100 + 5) << differing << " of " << inked;
    }
}

// Glyph runs in a TrueType font and in a font of CFF outlines go in as text
// that reads back; a font with no outlines to embed is drawn as shapes, and
// counted.
TEST_F(OMPdfDeviceTest, GlyphRunsReadBackInEveryFontThatCanBeEmbedded)
{
    struct Case
    {
        const char* file;
        bool embedded;
    };
    const std::vector<Case> cases = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true},
        {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", true},
        {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", false},
    };
    const QString text = QStringLiteral("Who left it on?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!std::filesystem::exists(c.file)) {
            ADD_FAILURE() << "font missing";
            continue;
        }
        const QRawFont raw(QString::fromLatin1(c.file), 36);
        ASSERT_TRUE(raw.isValid());
        const QGlyphRun run = GlyphRunOf(raw, text);
        int outlined = -1;
        const std::string pdf = WritePDF(
            [&](QPainter& p) {
                EXPECT_TRUE(OMGlyphDevice::ShowGlyphs(p, QPointF(10, 100), run, text));
            },
            "run.pdf", &outlined);
        EXPECT_EQ(RunTool("pdfinfo '" + pdf + "' 2>&1 >/dev/null"), "");
        const std::string read = RunTool("pdftotext '" + pdf + "' - 2>&1");
        EXPECT_EQ(read.find(text.toStdString()) != std::string::npos, c.embedded) << read;
        EXPECT_EQ(outlined, c.embedded ? 0 : 1);
        const QImage page = Rendered(pdf);
        const QImage reference =
            Reference([&](QPainter& p) { p.drawGlyphRun(QPointF(10, 100), run); });
        // Where the glyphs stand and how large they are; inside, the CFF
        // outlines Qt's writer turns into others are drawn a little apart.
        const QRect bounds = InkBounds(page);
        const QRect expected = InkBounds(reference);
        for (const int side :
             {bounds.left() - expected.left(), bounds.top() - expected.top(),
              bounds.right() - expected.right(), bounds.bottom() - expected.bottom()})
            EXPECT_LE(std::abs(side), 2) << bounds.x() << "," << bounds.y() << " " << bounds.width()
                                         << "x" << bounds.height();
        const auto [differing, inked] = DeviceDiffering(page, reference);
        EXPECT_GT(inked, 30);
        EXPECT_LE(differing, inked * 3 / 10 + 5) << differing << " of " << inked;
    }
}

// Text reads back as drawn whatever its characters: accented letters, the
// string delimiters and the backslash, and more different glyphs of one font
// than one byte can name, in a TrueType font and in a font of CFF outlines.
TEST_F(OMPdfDeviceTest, TextReadsBackExactlyWhateverItsCharacters)
{
    struct Case
    {
        const char* file;
        std::vector<QString> lines;
    };
    const QString accented = QString::fromUtf8(
        "Caf\u00e9 na\u00efve \u00c5ngstr\u00f6m \u00ab\u00e7a\u00bb x) (y \\ \u00f1 \u00fc "
        "\u00df \u00b1 \u00e6 \u00f8 \u00c9t\u00e9");
    // 94 printable ASCII characters and 224 more of Latin-1 and Latin
    // Extended-A: 318 different glyphs.
    std::vector<QString> many;
    QString line;
    for (char32_t c = 0x21; c <= 0x17F; ++c) {
        if (c >= 0x7F && c <= 0xA0)
            continue;
        line += QString::fromUcs4(&c, 1);
        if (line.size() == 40) {
            many.push_back(line);
            line.clear();
        }
    }
    many.push_back(line);
    const std::vector<Case> cases = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", many},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", {accented}},
        {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", {accented}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!std::filesystem::exists(c.file)) {
            ADD_FAILURE() << "font missing";
            continue;
        }
        const QRawFont raw(QString::fromLatin1(c.file), 10);
        ASSERT_TRUE(raw.isValid());
        const std::string pdf = WritePDF(
            [&](QPainter& p) {
                double y = 40;
                for (const QString& text : c.lines) {
                    EXPECT_TRUE(
                        OMGlyphDevice::ShowGlyphs(p, QPointF(10, y), GlyphRunOf(raw, text), text));
                    y += 20;
                }
            },
            "characters.pdf");
        EXPECT_EQ(RunTool("pdfinfo '" + pdf + "' 2>&1 >/dev/null"), "");
        const std::string read = RunTool("pdftotext -layout '" + pdf + "' - 2>&1");
        for (const QString& text : c.lines)
            EXPECT_NE(read.find(text.toStdString()), std::string::npos)
                << text.toStdString() << "\n"
                << read;
    }
}

// Pages of their own sizes, one after another.
TEST_F(OMPdfDeviceTest, EachPageHasItsOwnSize)
{
    OMPdfDevice device(QSizeF(612, 792));
    {
        QPainter painter(&device);
        painter.fillRect(QRect(10, 10, 50, 50), Qt::black);
        device.NewPage(QSizeF(792, 612));
        painter.fillRect(QRect(10, 10, 50, 50), Qt::black);
    }
    const std::string path = mFolder / "sizes.pdf";
    std::ofstream(path, std::ios::binary) << device.Finish();
    const std::string info = RunTool("pdfinfo -f 1 -l 2 '" + path + "' 2>&1");
    EXPECT_NE(info.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  792 x 612 pts"), std::string::npos) << info;
    EXPECT_EQ(info.find("rror"), std::string::npos) << info;
}

// Text drawn on the PDF device in the machine's fonts, read back by every
// common reader line for line; a font with no outlines to embed is drawn as
// shapes, and the file still opens everywhere without a complaint.
class PDFTextLayerFontsTest : public DesktopFileTest
{
};

TEST_F(PDFTextLayerFontsTest, EveryReaderReadsEachLineInEveryFont)
{
    if (!PDFReadersInstalled())
        return;
    const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const char* const nimbusCff = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
    const char* const nimbusType1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
    const QString accented =
        QString::fromUtf8("Caf\u00e9 na\u00efve \u00c5ngstr\u00f6m \u00ab\u00e7a\u00bb x) (y \\ "
                          "\u00f1 \u00fc \u00df \u00b1 \u00e6 \u00f8 \u00c9t\u00e9");
    struct Line
    {
        const char* font;
        QString text;
        // Where the font has no outlines to embed: not in the text layer.
        bool read = true;
    };
    struct Case
    {
        const char* name;
        std::vector<Line> lines;
    };
    std::vector<Line> many;
    for (const QString& text : ManyGlyphLines())
        many.push_back({dejaVu, text});
    const std::vector<Case> cases = {
        {"more glyphs of one TrueType font than a byte names", many},
        {"TrueType and CFF outlines, accents and delimiters",
         {{dejaVu, accented}, {nimbusCff, accented}, {dejaVu, QStringLiteral("((\\))")}}},
        {"a font with no outlines to embed between two that have",
         {{dejaVu, QStringLiteral("Before the shapes.")},
          {nimbusType1, QStringLiteral("Drawn as shapes"), false},
          {dejaVu, QStringLiteral("After the shapes.")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OMPdfDevice device(QSizeF(612, 792));
        std::vector<std::string> expected;
        {
            QPainter painter(&device);
            double y = 60;
            for (const Line& line : c.lines) {
                ASSERT_TRUE(std::filesystem::exists(line.font)) << line.font;
                const QRawFont raw(QString::fromLatin1(line.font), 11);
                ASSERT_TRUE(raw.isValid());
                EXPECT_TRUE(OMGlyphDevice::ShowGlyphs(painter, QPointF(40, y),
                                                      GlyphRunOf(raw, line.text), line.text));
                if (line.read)
                    expected.push_back(line.text.toStdString());
                y += 24;
            }
        }
        const std::string pdf = mFolder / "fonts.pdf";
        std::ofstream(pdf, std::ios::binary) << device.Finish();
        EXPECT_EQ(QpdfFindings(pdf), "");
        int fonts = 0;
        EXPECT_EQ(FontsNotEmbedded(pdf, fonts), std::vector<std::string>());
        EXPECT_GE(fonts, 1);
        for (const PDFTextReader& reader : PDFTextReaders()) {
            SCOPED_TRACE(reader.name);
            const PDFReading reading = ReadPDFPage(reader, pdf, 1);
            EXPECT_EQ(reading.complaints, "");
            EXPECT_EQ(ReadLines(reading.text), expected) << reading.text;
        }
    }
}
