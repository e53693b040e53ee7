#include "OMGraphicsText.h"
#include "OMScreenplayFont.h"
#include "OVColor.h"
#include "OVFontSpec.h"
#include "OVMacRoman.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

const QString kCellsFontFamily = QStringLiteral("Courier Orvane");
constexpr int kUnitsPerEm = 1000;
constexpr int kCell = 600;

const struct
{
    const char* file;
    bool bold;
    bool italic;
} kFaces[] = {
    {"CourierOrvane-Regular.otf", false, false},
    {"CourierOrvane-Bold.otf", true, false},
    {"CourierOrvane-Italic.otf", false, true},
    {"CourierOrvane-BoldItalic.otf", true, true},
};

// Every byte of Mac OS Roman that is a character. 0x7F is DEL, a control
// character like those below 0x20.
std::string PrintableMacRoman()
{
    std::string text;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != 0x7F)
            text += static_cast<char>(c);
    return text;
}

std::string HexByteName(unsigned char c)
{
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[c >> 4] + kDigits[c & 0xF];
}

} // namespace

// The built fonts, registered.
class OMScreenplayFontCellsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
        qunsetenv("ORVANE_FONTS_DIR");
    }
};

TEST_F(OMScreenplayFontCellsTest, EveryCharacterIsAGlyphOfTheFileOneCellWide)
{
    const std::string text = PrintableMacRoman();
    for (const auto& face : kFaces) {
        SCOPED_TRACE(face.file);
        // At one pixel per unit, pixels are the font's own units.
        const QRawFont raw(QStringLiteral(ORVANE_BUILT_FONTS_DIR "/") + QLatin1String(face.file),
                           kUnitsPerEm, QFont::PreferNoHinting);
        ASSERT_TRUE(raw.isValid());
        ASSERT_EQ(raw.unitsPerEm(), kUnitsPerEm);
        for (const char byte : text) {
            const auto c = static_cast<unsigned char>(byte);
            SCOPED_TRACE(HexByteName(c));
            const char32_t code = OVMacRoman::ToUnicode(c);
            const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
            ASSERT_EQ(glyphs.size(), 1);
            // Glyph 0 is the font's "missing" glyph: Qt would draw the
            // character from another font, at that font's width.
            EXPECT_NE(glyphs[0], 0u);
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(
                glyphs, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
            ASSERT_EQ(advances.size(), 1);
            EXPECT_EQ(advances[0].x(), kCell);
            EXPECT_EQ(advances[0].y(), 0);
            // Drawn, and not over the middle of a neighbour's cell: a
            // two-cell glyph given a one-cell advance would be.
            const QRectF ink = raw.pathForGlyph(glyphs[0]).boundingRect();
            if (OVMacRoman::IsSpace(c)) {
                EXPECT_TRUE(ink.isEmpty());
            } else {
                EXPECT_FALSE(ink.isEmpty());
                EXPECT_GE(ink.left(), -kCell / 2);
                EXPECT_LE(ink.right(), kCell + kCell / 2);
            }
        }
    }
}

TEST_F(OMScreenplayFontCellsTest, ALineOfEveryCharacterIsThatManyCellsAtTwelvePoints)
{
    const std::string text = PrintableMacRoman();
    const QString line = ToLayoutText(text);
    ASSERT_EQ(line.size(), static_cast<qsizetype>(text.size()));
    for (const auto& face : kFaces) {
        SCOPED_TRACE(face.file);
        const std::int32_t style = (face.bold ? kBoldStyle : 0) | (face.italic ? kItalicStyle : 0);
        const auto font = GetGraphicsFont(
            OVFontSpec("Courier Orvane", 12, style, kColorBlack, kColorWhite, 0, 0), 1.0);
        const QFontInfo info(font->mFont);
        ASSERT_EQ(info.family(), kCellsFontFamily);
        ASSERT_EQ(info.bold(), face.bold);
        ASSERT_EQ(info.italic(), face.italic);
        // The program's layout on its 72-dpi device, where a point is a
        // pixel: 7.2 points a character, exactly.
        EXPECT_DOUBLE_EQ(MeasureLineWidth(line, *font), text.size() * 7.2);

        // Qt at 12 points itself keeps advances in 64ths of a pixel, 7.1875
        // for 7.2; still every character takes one cell of the font.
        QFont twelve = font->mFont;
        twelve.setPointSizeF(12);
        const QFontMetricsF metrics(twelve, GetTextLayoutDevice());
        const double cell = metrics.horizontalAdvance(QLatin1Char('M'));
        EXPECT_NEAR(cell, 7.2, 1.0 / 64);
        EXPECT_EQ(metrics.horizontalAdvance(line), text.size() * cell);
    }
}
