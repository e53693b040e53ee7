#include "OMGlyphDevice.h"
#include "OMPdfDevice.h"
#include "PDFReadersTestSupport.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The text's glyphs in the font, each at the advance of those before it.
QGlyphRun TextLayerRun(const QRawFont& raw, const QString& text)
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
                                                      TextLayerRun(raw, line.text), line.text));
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
