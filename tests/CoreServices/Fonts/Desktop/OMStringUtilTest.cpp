/*
 * Checks measured text sizes against Qt's own font metrics, for single lines and for text with
 * line breaks. The text goes in as Mac OS Roman bytes.
 */
#include "OMStringUtil.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

QFont TestFont(int points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    return font;
}

TEST(OMStringUtilTest, SizeIsTheTextAsTheFontDrawsIt)
{
    const QFont font = TestFont(12);
    const QFontMetricsF metrics(font);
    const QSizeF size = CalcSizeWithFont("Caf\x8E \xD2INT.\xD3", font);
    // In Mac OS Roman, 8E is an accented e and D2 and D3 are curly quotes, so the width must match
    // the same text in Unicode.
    EXPECT_DOUBLE_EQ(size.width(),
                     metrics.horizontalAdvance(QString::fromUtf8("Caf\u00E9 \u201CINT.\u201D")));
    EXPECT_DOUBLE_EQ(size.height(), metrics.height());

    // Twice the point size gives about twice the width; 1.5 leaves room for rounding.
    EXPECT_GT(CalcSizeWithFont("Caf\x8E", TestFont(24)).width(),
              1.5 * CalcSizeWithFont("Caf\x8E", font).width());
    EXPECT_DOUBLE_EQ(CalcSizeWithFont("", font).width(), 0.0);
}

TEST(OMStringUtilTest, EveryLineBreakStartsALine)
{
    const QFont font = TestFont(12);
    const QSizeF oneLine = CalcSizeWithFont("EXT. STREET - NIGHT", font);
    for (const char* text : {"INT.\rEXT. STREET - NIGHT", "INT.\nEXT. STREET - NIGHT",
                             "INT.\r\nEXT. STREET - NIGHT"}) {
        SCOPED_TRACE(text);
        const QSizeF twoLines = CalcSizeWithFont(text, font);
        EXPECT_DOUBLE_EQ(twoLines.width(), oneLine.width()) << "the widest line";
        // Two lines are about 2 times as high as one and three about 3 times, so these bounds
        // admit only two.
        EXPECT_GT(twoLines.height(), 1.5 * oneLine.height());
        EXPECT_LT(twoLines.height(), 2.5 * oneLine.height()) << "\r\n is one break";
    }
}

} // namespace
