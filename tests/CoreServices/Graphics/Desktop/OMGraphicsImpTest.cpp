#include "OMGraphicsImp.h"

#include "OMGraphicsText.h"
#include "OMScreenplayFont.h"
#include "OVBrush.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVParagraphSpec.h"
#include "OVPen.h"
#include "OVRegion.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rect = OVGenericRect<int>;
using Point = OVGenericPoint<int>;
using Size = OVGenericDimension<int>;

OVFontSpec Courier(std::int32_t size = 12, const OVColor& back = kColorWhite,
                   std::int32_t style = 0)
{
    return OVFontSpec("Courier Orvane", size, style, kColorBlack, back, 0, 0);
}

// The bounding box of the pixels that differ from white; empty when none.
QRect InkBounds(const QImage& image, const QRect& area)
{
    QRect ink;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Clearly dark pixels: the middle of black text, not its faint antialiased
// edges, and not blue lines.
bool IsDark(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 128;
}

// The bounding box of the dark pixels; empty when none.

QRect DarkBounds(const QImage& image, const QRect& area)
{
    QRect dark;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (IsDark(image.pixel(x, y)))
                dark |= QRect(x, y, 1, 1);
    return dark;
}

// How many separate runs of columns holding dark pixels the area has.
int DarkRuns(const QImage& image, const QRect& area)
{
    const QRect within = area.intersected(image.rect());
    int runs = 0;
    bool inRun = false;
    for (int x = within.left(); x <= within.right(); ++x) {
        bool dark = false;
        for (int y = within.top(); y <= within.bottom() && !dark; ++y)
            dark = IsDark(image.pixel(x, y));
        if (dark && !inRun)
            ++runs;
        inRun = dark;
    }
    return runs;
}

QImage WhiteImage()
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

// A white image with a painter on it and a graphics implementation over the
// painter. Antialiasing is off unless a test turns it on, so that edges are
// exact pixels.
class OMGraphicsImpTest : public testing::Test
{
protected:
    OMGraphicsImpTest()
        : mImage(WhiteImage()), mPainter(&mImage), mImp(&mPainter, QRectF(0, 0, 200, 200))
    {
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
    }
    ~OMGraphicsImpTest() override
    {
        OMGraphicsImp::UnlockOrigin();
        OMGraphicsImp::SetStockImageSource({});
    }

    // Ends the painting so that the image can be read.
    const QImage& Finish()
    {
        if (mPainter.isActive())
            mPainter.end();
        return mImage;
    }
    QRgb Pixel(int x, int y) { return Finish().pixel(x, y); }
    QRect Ink(const QRect& area = QRect(0, 0, 200, 200)) { return InkBounds(Finish(), area); }

    QImage mImage;
    QPainter mPainter;
    OMGraphicsImp mImp;
};

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

} // namespace

TEST(OMGraphicsImpScaleTest, TheScaleIsKeptInThousandthsAndReadBackTruncated)
{
    OMGraphicsImp imp;
    EXPECT_EQ(imp.GetScale(), 1000);
    const struct
    {
        int set;
        int expected;
    } cases[] = {{1250, 1250}, {1001, 1000}, {1500, 1500}, {250, 250}};
    for (const auto& c : cases) {
        imp.SetScale(c.set);
        EXPECT_EQ(imp.GetScale(), c.expected) << c.set;
    }
    // No scale folds everything onto the origin: those are refused.
    imp.SetScale(0);
    imp.SetScale(-1000);
    EXPECT_EQ(imp.GetScale(), 250);
}

TEST(OMGraphicsImpScaleTest, ScaleRectRoundsTheEdgesAndNormalisesNegativeSizes)
{
    const struct
    {
        Rect rect;
        double scale;
        Rect expected;
    } cases[] = {
        {Rect(0, 0, -10, 5), 1.0, Rect(-10, 0, 10, 5)},
        {Rect(1, 1, 1, 1), 1.5, Rect(2, 2, 1, 1)},
        // Neighbours stay neighbours: 0..1 and 1..2 become 0..2 and 2..3.
        {Rect(0, 0, 1, 1), 1.5, Rect(0, 0, 2, 2)},
        {Rect(1, 0, 1, 1), 1.5, Rect(2, 0, 1, 2)},
        // Halves round upward, also below zero.
        {Rect(-1, -3, 2, 2), 2.5, Rect(-2, -7, 5, 5)},
        {Rect(10, 20, 30, 40), 1.0, Rect(10, 20, 30, 40)},
    };
    for (const auto& c : cases) {
        const Rect scaled = OMGraphicsImp::ScaleRect(c.rect, c.scale);
        EXPECT_EQ(scaled, c.expected) << c.rect.mX << " " << c.rect.mY << " at " << c.scale;
    }
    EXPECT_EQ(OMGraphicsImp::UnscaleRect(Rect(3, 3, 3, 3), 1.5), Rect(2, 2, 2, 2));
    EXPECT_EQ(OMGraphicsImp::UnscaleRect(Rect(0, 0, -20, 10), 2.0), Rect(-10, 0, 10, 5));
}

TEST_F(OMGraphicsImpTest, FillRectAtOneAndAHalfFillsTheRoundedDevicePixels)
{
    mImp.SetScale(1500);
    mImp.FillRect(Rect(1, 1, 1, 1), kColorRed);
    EXPECT_EQ(Pixel(2, 2), kRed);
    EXPECT_EQ(Ink(), QRect(2, 2, 1, 1));
}

TEST_F(OMGraphicsImpTest, DrawRectFillsInsideAndFramesWithThePen)
{
    mImp.SetScale(2000);
    mImp.DrawRect(Rect(10, 10, 20, 10), OVPen(kColorBlue), OVBrush(kColorRed));
    EXPECT_EQ(Pixel(30, 25), kRed);
    EXPECT_EQ(Pixel(40, 30), kRed);
    EXPECT_EQ(Pixel(20, 20), kBlue);
    EXPECT_EQ(Pixel(60, 40), kBlue);
    EXPECT_EQ(Pixel(40, 40), kBlue);
    // The pen is one device pixel wide at any scale.
    EXPECT_EQ(Pixel(40, 39), kRed);
    EXPECT_EQ(Ink(), QRect(20, 20, 41, 21));
}

TEST_F(OMGraphicsImpTest, DrawRoundCapRectKeepsThePaintersAntialiasing)
{
    // On an antialiasing painter the one-pixel frame on device x 20 covers
    // half of the pixel columns 19 and 20: both blend. DrawRect, drawn for
    // comparison below it, turns antialiasing off for crisp edges.
    mPainter.setRenderHint(QPainter::Antialiasing, true);
    mImp.SetScale(2000);
    mImp.DrawRoundCapRect(Rect(10, 10, 20, 10), 0, OVPen(kColorBlue), OVBrush(kColorRed));
    mImp.DrawRect(Rect(10, 50, 20, 10), OVPen(kColorBlue), OVBrush(kColorRed));
    EXPECT_TRUE(mPainter.testRenderHint(QPainter::Antialiasing));

    EXPECT_EQ(Pixel(40, 30), kRed);
    EXPECT_EQ(Ink(QRect(0, 0, 200, 80)), QRect(19, 19, 42, 22));
    const struct
    {
        int x;
        int y;
        QRgb beside;
    } edges[] = {{40, 19, kWhite}, {40, 20, kRed},   {19, 30, kWhite}, {20, 30, kRed},
                 {40, 39, kRed},   {40, 40, kWhite}, {59, 30, kRed},   {60, 30, kWhite}};
    for (const auto& edge : edges) {
        const QRgb pixel = Pixel(edge.x, edge.y);
        // Half the pen's blue over what lies beside the line.
        EXPECT_NEAR(qBlue(pixel), (qBlue(edge.beside) + 255) / 2, 2) << edge.x << " " << edge.y;
        EXPECT_NEAR(qRed(pixel), qRed(edge.beside) / 2, 2) << edge.x << " " << edge.y;
    }

    EXPECT_EQ(Pixel(40, 100), kBlue);
    EXPECT_EQ(Pixel(40, 99), kWhite);
    EXPECT_EQ(Pixel(40, 101), kRed);
    EXPECT_EQ(Ink(QRect(0, 80, 200, 120)), QRect(20, 100, 41, 21));
}

TEST_F(OMGraphicsImpTest, AHollowBrushOnlyOutlines)
{
    mImp.DrawRect(Rect(10, 10, 20, 20), OVPen(kColorBlue), kHollowBrush);
    mImp.DrawEllipse(Rect(100, 100, 40, 40), OVPen(kColorBlue), kHollowBrush);
    EXPECT_EQ(Pixel(10, 20), kBlue);
    EXPECT_EQ(Pixel(20, 20), kWhite);
    EXPECT_EQ(Pixel(120, 120), kWhite);
    EXPECT_FALSE(Ink(QRect(100, 100, 41, 41)).isEmpty());
}

TEST_F(OMGraphicsImpTest, DrawEllipseFillsTheEllipseInscribedInTheRect)
{
    mImp.DrawEllipse(Rect(100, 100, 40, 40), OVPen(kColorBlue), OVBrush(kColorRed));
    EXPECT_EQ(Pixel(120, 120), kRed);
    EXPECT_EQ(Pixel(101, 101), kWhite);
    EXPECT_EQ(Ink(), QRect(100, 100, 41, 41));
}

TEST_F(OMGraphicsImpTest, DrawLineAndDrawPolygonStrokeWithThePensWidthAtScaledPoints)
{
    mImp.SetScale(2000);
    mImp.DrawLine(Point(5, 5), Point(50, 5), OVPen(kColorBlue));
    EXPECT_EQ(Ink(), QRect(10, 10, 91, 1));

    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
    mImp.SetScale(1000);
    mImp.DrawPolygon({{{10, 100}, {50, 100}}, {{50, 100}, {50, 140}}}, OVPen(3, 3, kColorRed));
    // One closed path through the four points: the diagonal back closes it.
    EXPECT_EQ(Pixel(30, 100), kRed);
    EXPECT_EQ(Pixel(50, 120), kRed);
    EXPECT_EQ(Pixel(30, 120), kRed);
    EXPECT_EQ(Pixel(40, 110), kWhite);
}

TEST_F(OMGraphicsImpTest, DrawRegionFillsEveryRectangleAtTheScale)
{
    OVRegion region(Rect(0, 0, 10, 10));
    region.AddRect(Rect(10, 0, 10, 10));
    region.AddRect(Rect(0, 30, 5, 5));
    mImp.SetScale(2000);
    mImp.DrawRegion(region, OVPen(kColorRed), OVBrush(kColorRed));
    EXPECT_EQ(Pixel(5, 5), kRed);
    EXPECT_EQ(Pixel(35, 15), kRed);
    EXPECT_EQ(Pixel(5, 65), kRed);
    EXPECT_EQ(Pixel(5, 45), kWhite);
    EXPECT_EQ(Ink(QRect(0, 0, 200, 50)), QRect(0, 0, 41, 21));
}

TEST_F(OMGraphicsImpTest, TheBevelIsGreyWithADarkTopEdge)
{
    mImp.SetScale(2000);
    mImp.DrawBevel(Rect(20, 20, 100, 50), false);
    // Not scaled: the frame lies on the given rect.
    EXPECT_EQ(qRed(Pixel(70, 20)), 138);
    EXPECT_EQ(qRed(Pixel(70, 70)), 171);
    EXPECT_EQ(qRed(Pixel(70, 21)), 219);
    EXPECT_EQ(qRed(Pixel(70, 22)), 242);
    // The sides lighten downwards.
    EXPECT_LT(qRed(Pixel(20, 25)), qRed(Pixel(20, 65)));
    EXPECT_LT(qRed(Pixel(119, 25)), qRed(Pixel(119, 65)));
    EXPECT_EQ(Pixel(70, 45), kWhite);
}

TEST_F(OMGraphicsImpTest, ASmallTextRectGrowsByAQuarterUpwards)
{
    // The background shows the rect that the text is drawn in.
    mImp.DrawTextInRect("MMMM", Rect(10, 20, 100, 12), kAlignLeft, Courier(12, kColorRed));
    EXPECT_EQ(Pixel(20, 16), kWhite);
    EXPECT_EQ(Pixel(20, 17), kRed);
    EXPECT_EQ(Pixel(20, 31), kRed);
    EXPECT_EQ(Pixel(20, 32), kWhite);
    // As wide as the text (4 x 7.2 points), not as the rect.
    EXPECT_EQ(Pixel(37, 18), kRed);
    EXPECT_EQ(Pixel(38, 18), kWhite);

    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
    mImp.DrawTextInRect("MMMM", Rect(10, 20, 100, 16), kAlignLeft, Courier(12, kColorRed));
    EXPECT_EQ(Pixel(20, 19), kWhite);
    EXPECT_EQ(Pixel(20, 20), kRed);
    EXPECT_EQ(Pixel(20, 35), kRed);
    EXPECT_EQ(Pixel(20, 36), kWhite);
}

// A page's MORE is drawn in the box of its line: its top the baseline less
// the font's ascent, as tall as the font's line, lower than the rect that
// text in a rect is given more room above. The text stands on that
// baseline, not a quarter of the box higher.
TEST_F(OMGraphicsImpTest, ALineOfTextStandsOnTheBaselineOfItsBox)
{
    constexpr int kBaseline = 60;
    for (const std::int32_t size : {10, 12, 13}) {
        SCOPED_TRACE(size);
        mImage.fill(Qt::white);
        if (!mPainter.isActive())
            mPainter.begin(&mImage);
        const OVFontSpec font = Courier(size, kColorRed);
        const OVFontMetrics metrics = mImp.GetFontMetrics(font);
        ASSERT_LT(metrics.GetHeight(), 16);
        const int top = kBaseline - metrics.mAscent;
        mImp.DrawTextLine("MMMM", Rect(10, top, 100, metrics.GetHeight()), kAlignLeft, font);
        EXPECT_EQ(Pixel(12, top - 1), kWhite);
        EXPECT_EQ(Pixel(12, top), kRed);
        // Capitals stand on the baseline.
        const QRect dark = DarkBounds(Finish(), QRect(0, 0, 200, 200));
        ASSERT_FALSE(dark.isEmpty());
        EXPECT_NEAR(dark.bottom(), kBaseline - 1, 1);
    }
}

TEST_F(OMGraphicsImpTest, TextInARectFollowsTheAlignmentAndWrapsAtItsWidth)
{
    const struct
    {
        int alignment;
        int left;
        int right;
    } cases[] = {{kAlignLeft, 0, 40}, {kAlignCenter, 80, 120}, {kAlignRight, 160, 200}};
    for (const auto& c : cases) {
        mImage.fill(Qt::white);
        if (!mPainter.isActive())
            mPainter.begin(&mImage);
        mImp.DrawTextInRect("MMMM", Rect(0, 0, 200, 20), c.alignment, Courier());
        const QRect ink = Ink();
        EXPECT_GE(ink.left(), c.left) << c.alignment;
        EXPECT_LE(ink.right(), c.right) << c.alignment;
    }
    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
    mImp.DrawTextInRect("MMMM MMMM MMMM", Rect(0, 0, 40, 100), kAlignLeft, Courier());
    const QRect ink = Ink();
    EXPECT_LT(ink.right(), 40);
    EXPECT_GT(ink.bottom(), 24);
    EXPECT_LT(ink.bottom(), 36);
}

// A page decoration draws the same text on every page: it is laid out once
// and then drawn as the first time; another width or alignment lays it out
// again.
TEST_F(OMGraphicsImpTest, TextDrawnAgainIsLaidOutOnceAndDrawnAlike)
{
    const auto drawn = [&](const Rect& rect, int alignment) {
        mImage.fill(Qt::white);
        if (!mPainter.isActive())
            mPainter.begin(&mImage);
        mImp.DrawTextInRect("(MORE) AGAIN", rect, alignment, Courier());
        return Finish().copy();
    };
    const QImage first = drawn(Rect(0, 0, 150, 20), kAlignCenter);
    const std::int64_t made = TextLayoutsMade();
    for (int page = 0; page < 10; ++page)
        EXPECT_EQ(drawn(Rect(0, 0, 150, 20), kAlignCenter), first);
    EXPECT_EQ(TextLayoutsMade(), made);
    EXPECT_NE(drawn(Rect(0, 0, 150, 20), kAlignLeft), first);
    EXPECT_NE(drawn(Rect(0, 0, 60, 40), kAlignCenter), first);
    EXPECT_EQ(TextLayoutsMade(), made + 2);
}

TEST_F(OMGraphicsImpTest, TextDrawnAtAPointHangsBelowIt)
{
    mImp.SetScale(1500);
    mImp.DrawTextAt("MMMMMMMMMM", Point(20, 40), Courier());
    const QRect ink = Ink();
    // Device point (30, 60); ten 10.8-unit characters; capitals below the
    // ascent line, on the baseline 15 units down.
    EXPECT_GE(ink.left(), 30);
    EXPECT_LE(ink.right(), 30 + 108);
    EXPECT_GT(ink.right(), 30 + 100);
    EXPECT_GT(ink.top(), 60);
    EXPECT_LE(ink.bottom(), 60 + 15);
}

TEST_F(OMGraphicsImpTest, RotatedTextTurnsAboutTheBottomLeftCorner)
{
    mImp.DrawRotatedText("MMMMMMMMMM", Rect(100, 50, 100, 20), kAlignLeft, Courier(), 90);
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    // Reading upwards from (100, 70), the letters standing to the left.
    EXPECT_LE(ink.right(), 100);
    EXPECT_GE(ink.left(), 80);
    EXPECT_LE(ink.bottom(), 70);
    EXPECT_GE(ink.top(), 70 - 72);
    EXPECT_GT(ink.height(), 3 * ink.width());
}

TEST_F(OMGraphicsImpTest, MeasuringGivesTheWidthInDeviceUnitsAndTheHeightInPoints)
{
    // The screenplay font's characters are 7.2 points wide, exactly: ten
    // make an inch and sixty six inches, at every scale.
    EXPECT_EQ(mImp.MeasureText("MMMMMMMMMM", Courier()), Size(72, 12));
    EXPECT_EQ(mImp.MeasureText(std::string(60, 'M'), Courier()), Size(432, 12));
    EXPECT_EQ(mImp.MeasureText(std::string(600, 'i'), Courier()), Size(4320, 12));
    EXPECT_EQ(mImp.MeasureText("MMMMM\rMMMMMMMMMM\rMM", Courier()), Size(72, 12));
    // 28.8, cut.
    EXPECT_EQ(mImp.MeasureText("M M ", Courier()), Size(28, 12));
    EXPECT_EQ(mImp.MeasureText(std::string(5, 'M'), Courier(24)), Size(72, 24));
    mImp.SetScale(1500);
    EXPECT_EQ(mImp.MeasureText("MMMMMMMMMM", Courier()), Size(108, 12));
    EXPECT_EQ(mImp.MeasureText(std::string(60, 'M'), Courier()), Size(648, 12));
    mImp.SetScale(1250);
    EXPECT_EQ(mImp.MeasureText(std::string(60, 'M'), Courier()), Size(540, 12));
    // Metrics are at 100 %, each rounded: ascent 9.6, descent 2.4 at 12
    // points, 19.2 and 4.8 at 24.
    EXPECT_EQ(mImp.GetFontMetrics(Courier()), (OVFontMetrics{10, 2, 0}));
    EXPECT_EQ(mImp.GetFontMetrics(Courier(24)), (OVFontMetrics{19, 5, 0}));
}

TEST_F(OMGraphicsImpTest, MeasuringInAWidthWrapsAndKeepsToTheRectsHeight)
{
    // Two lines of four characters.
    EXPECT_EQ(mImp.MeasureTextInWidth("MMMM MMMM", Courier(), Rect(0, 0, 40, 100)), Size(28, 24));
    EXPECT_EQ(mImp.MeasureTextInWidth("MMMM MMMM", Courier(), Rect(0, 0, 40, 20)), Size(28, 20));
    // A word longer than the line breaks inside it.
    EXPECT_EQ(mImp.MeasureTextInWidth("MMMMMMMM", Courier(), Rect(0, 0, 30, 100)), Size(28, 24));
    EXPECT_EQ(mImp.MeasureTextInWidth("MM", Courier(), Rect(0, 0, 300, 100)), Size(14, 12));
    // Exactly ten characters to 72 points: a line of 72 holds ten, one
    // of 71 nine.
    EXPECT_EQ(mImp.MeasureTextInWidth(std::string(20, 'M'), Courier(), Rect(0, 0, 72, 100)),
              Size(72, 24));
    EXPECT_EQ(mImp.MeasureTextInWidth(std::string(20, 'M'), Courier(), Rect(0, 0, 71, 100)),
              Size(64, 36));
    // A rect of negative size is the rect it spans.
    EXPECT_EQ(mImp.MeasureTextInWidth("MMMM MMMM", Courier(), Rect(0, 0, -40, -100)),
              mImp.MeasureTextInWidth("MMMM MMMM", Courier(), Rect(-40, -100, 40, 100)));
    EXPECT_EQ(mImp.MeasureTextInWidth("MMMM MMMM", Courier(), Rect(0, 0, -40, -20)), Size(28, 20));
}

TEST_F(OMGraphicsImpTest, TruncateTextDropsOneMoreCharacterForTheEllipsis)
{
    const struct
    {
        int width;
        std::string expected;
    } cases[] = {
        {72, "ABCDEFGHIJ"},
        {200, "ABCDEFGHIJ"},
        // Eight characters fit in 58 points: seven are kept.
        {58, "ABCDEFG\xC9"},
        {7, "\xC9"},
        {0, "\xC9"},
    };
    mImp.SetScale(2000);
    for (const auto& c : cases)
        EXPECT_EQ(mImp.TruncateText("ABCDEFGHIJ", c.width, Courier(), false), c.expected)
            << c.width;
    EXPECT_EQ(mImp.TruncateText("", 10, Courier(), true), "");
}

TEST_F(OMGraphicsImpTest, TheUnderlineBitUnderlinesInTheTextColour)
{
    OVFontSpec spec = Courier(12, kColorWhite, kUnderlineStyle);
    spec.SetTextColor(kColorRed);
    mImp.DrawTextAt("MMMM", Point(10, 10), Courier());
    const int plainBottom = Ink().bottom();
    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
    mImp.DrawTextAt("MMMM", Point(10, 10), spec);
    const QRect ink = Ink();
    EXPECT_GT(ink.bottom(), plainBottom);
    // The line runs under the whole text.
    for (int x = ink.left() + 2; x < ink.right() - 2; x += 4)
        EXPECT_EQ(Pixel(x, ink.bottom()), kRed) << x;
}

TEST_F(OMGraphicsImpTest, TheClipRegionIsKeptButDoesNotClip)
{
    OVRegion region(Rect(0, 0, 10, 10));
    mImp.SetClipRegion(region);
    EXPECT_EQ(mImp.GetClipRegion().GetRegionArray(), region.GetRegionArray());
    EXPECT_FALSE(mPainter.hasClipping());
    mImp.FillRect(Rect(50, 50, 5, 5), kColorRed);
    EXPECT_EQ(Pixel(52, 52), kRed);
}

TEST_F(OMGraphicsImpTest, AntialiasingIsThePaintersToSwitch)
{
    mImp.SetAntialiasing(true);
    EXPECT_TRUE(mPainter.testRenderHint(QPainter::Antialiasing));
    EXPECT_TRUE(mPainter.testRenderHint(QPainter::TextAntialiasing));
    mImp.SetAntialiasing(false);
    EXPECT_FALSE(mPainter.testRenderHint(QPainter::Antialiasing));
}

TEST_F(OMGraphicsImpTest, TheOriginLockKeepsSetOriginFromMovingThePage)
{
    mImp.ForceOrigin(Point(5, 6));
    EXPECT_TRUE(OMGraphicsImp::IsOriginLocked());
    mImp.SetOrigin(Point(50, 60));
    EXPECT_EQ(mImp.GetOrigin(), Point(5, 6));
    EXPECT_EQ(mPainter.worldTransform().dx(), 5);
    EXPECT_EQ(mPainter.worldTransform().dy(), 6);

    OMGraphicsImp::UnlockOrigin();
    mImp.SetOrigin(Point(50, 60));
    EXPECT_EQ(mImp.GetOrigin(), Point(50, 60));
    EXPECT_EQ(mPainter.worldTransform().dx(), 50);
    EXPECT_EQ(mPainter.worldTransform().dy(), 60);
}

TEST_F(OMGraphicsImpTest, SetOriginInAnUpsideDownContextCountsYTheOtherWay)
{
    mPainter.setWorldTransform(QTransform(1, 0, 0, -1, 0, 100));
    mImp.SetOrigin(Point(10, 20));
    EXPECT_EQ(mPainter.worldTransform(), QTransform(1, 0, 0, -1, 10, 20));
}

TEST_F(OMGraphicsImpTest, RestoreStateNeverPopsThePainterOwnersState)
{
    mPainter.save();
    mPainter.translate(7, 7);
    mImp.SaveState();
    mPainter.translate(1, 1);
    mImp.RestoreState();
    EXPECT_EQ(mPainter.worldTransform().dx(), 7);
    mImp.RestoreState();
    EXPECT_EQ(mPainter.worldTransform().dx(), 7);
    mPainter.restore();
    EXPECT_EQ(mPainter.worldTransform().dx(), 0);
}

TEST_F(OMGraphicsImpTest, PrimitivesLeaveThePaintersStateAsTheyFoundIt)
{
    mPainter.setPen(Qt::green);
    mImp.SetScale(1500);
    mImp.DrawRect(Rect(1, 1, 10, 10), OVPen(kColorRed), OVBrush(kColorBlue));
    mImp.DrawTextInRect("A", Rect(0, 0, 50, 10), kAlignLeft, Courier(12, kColorRed));
    mImp.DrawRotatedText("A", Rect(0, 0, 50, 10), kAlignLeft, Courier(), 45);
    EXPECT_EQ(mPainter.pen().color(), QColor(Qt::green));
    EXPECT_TRUE(mPainter.worldTransform().isIdentity());
    EXPECT_FALSE(mPainter.hasClipping());
}

TEST_F(OMGraphicsImpTest, TheClipRectIsThePaintersClipInTheCallersUnits)
{
    mImp.SetScale(2000);
    EXPECT_EQ(mImp.GetClipRect(), Rect(0, 0, 100, 100));
    mPainter.setClipRect(QRect(10, 20, 60, 40));
    EXPECT_EQ(mImp.GetClipRect(), Rect(5, 10, 30, 20));
}

TEST_F(OMGraphicsImpTest, StockImagesComeFromTheSourceAndOnlyIndexesZeroToFifteenDraw)
{
    std::vector<int> asked;
    OMGraphicsImp::SetStockImageSource([&asked](int index) {
        asked.push_back(index);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    });
    mImp.DrawStockImage(16, Rect(0, 0, 10, 10));
    mImp.DrawStockImage(-1, Rect(0, 0, 10, 10));
    EXPECT_TRUE(Ink().isEmpty());
    mPainter.begin(&mImage);
    mImp.SetScale(2000);
    mImp.DrawStockImage(15, Rect(10, 10, 10, 10));
    EXPECT_EQ(Ink(), QRect(20, 20, 20, 20));
    EXPECT_EQ(asked, std::vector<int>{15});

    OMGraphicsImp::SetStockImageSource({});
    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
    mImp.DrawStockImage(0, Rect(10, 10, 10, 10));
    EXPECT_TRUE(Ink().isEmpty());
}

TEST_F(OMGraphicsImpTest, DrawGraphicsCopiesAnOffscreenBitmapUnscaled)
{
    std::unique_ptr<OVGraphics> offscreen = OVGraphics::CreateOffscreen(Rect(0, 0, 10, 10));
    // Without a graphics factory there is nothing to make it with.
    if (offscreen == nullptr) {
        auto* imp = new OMGraphicsImp;
        ASSERT_TRUE(imp->CreateOffscreen(Rect(0, 0, 10, 10)));
        offscreen = std::make_unique<OVGraphics>(imp);
    }
    offscreen->FillRect(Rect(0, 0, 10, 10), kColorRed);
    mImp.SetScale(2000);
    mImp.DrawGraphics(*offscreen, 0, Rect(30, 40, 10, 10));
    EXPECT_EQ(Pixel(30, 40), kRed);
    EXPECT_EQ(Ink(), QRect(30, 40, 10, 10));
}

TEST_F(OMGraphicsImpTest, AGraphicsWithoutAnOffscreenBitmapIsNotCopied)
{
    OVGraphics plain(new OMGraphicsImp);
    mImp.DrawGraphics(plain, 0, Rect(0, 0, 10, 10));
    EXPECT_TRUE(Ink().isEmpty());
}

TEST(OMGraphicsImpOffscreenTest, OffscreenBitmapsNeedASensibleSize)
{
    const struct
    {
        Rect rect;
        bool made;
    } cases[] = {
        {Rect(0, 0, 10, 10), true},      {Rect(5, 5, -10, -20), true},
        {Rect(0, 0, 0, 10), false},      {Rect(0, 0, 10, 0), false},
        {Rect(0, 0, 100000, 10), false}, {Rect(0, 0, 30000, 30000), false},
    };
    for (const auto& c : cases) {
        OMGraphicsImp imp;
        EXPECT_EQ(imp.CreateOffscreen(c.rect), c.made)
            << c.rect.mX << " " << c.rect.mY << " " << c.rect.mWidth << " " << c.rect.mHeight;
        EXPECT_EQ(imp.GetContext() != nullptr, c.made);
    }
}

TEST(OMGraphicsImpNoContextTest, WithoutAPainterNothingIsDrawnAndTextMeasuresNothing)
{
    qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
    OMScreenplayFont::Register();
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter inactive;
    OMGraphicsImp detached;
    OMGraphicsImp overNull(nullptr, QRectF());
    OMGraphicsImp overInactive(&inactive, QRectF(0, 0, 20, 20));
    for (OMGraphicsImp* imp : {&detached, &overNull, &overInactive}) {
        imp->FillRect(Rect(0, 0, 10, 10), kColorRed);
        imp->DrawRect(Rect(0, 0, 10, 10), OVPen(kColorRed), OVBrush(kColorRed));
        imp->DrawTextInRect("A", Rect(0, 0, 10, 10), kAlignLeft, Courier());
        imp->SaveState();
        imp->RestoreState();
        EXPECT_EQ(imp->MeasureText("MMM", Courier()), Size());
        EXPECT_EQ(imp->MeasureTextInWidth("MMM", Courier(), Rect(0, 0, 100, 100)), Size());
        EXPECT_EQ(imp->GetClipRect(), Rect());
        // Metrics and truncation do not need a device.
        EXPECT_EQ(imp->GetFontMetrics(Courier()).GetHeight(), 12);
        imp->SetOrigin(Point(3, 4));
        EXPECT_EQ(imp->GetOrigin(), Point(3, 4));
    }
    EXPECT_EQ(InkBounds(image, image.rect()), QRect());
}

TEST(OMGraphicsImpProbeTest, APageAtOneAndAHalfShowsEveryKindOfDrawing)
{
    qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
    OMScreenplayFont::Register();
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    OMGraphicsImp imp(&painter, QRectF(0, 0, 600, 400));
    imp.SetScale(1500);
    const OVFontSpec spec = Courier(12, kColorPaleYellow);

    // The bevel is drawn in device units.
    imp.DrawBevel(Rect(10, 10, 120, 60), false);
    OVRegion region(Rect(150, 10, 60, 20));
    region.AddRect(Rect(150, 30, 100, 20));
    region.AddRect(Rect(170, 50, 40, 20));
    imp.DrawRegion(region, OVPen(kColorBlue), OVBrush(kColorPaleBlue));
    const Rect textRect(10, 90, 180, 60);
    imp.DrawRect(textRect, OVPen(kColorLightGray), kHollowBrush);
    imp.DrawTextInRect("INT. HOUSE - DAY. The quick brown fox jumps over the lazy dog twice.",
                       textRect, kAlignFull, spec);
    const std::string truncated =
        imp.TruncateText("A very long scene heading that will not fit", 150, spec, false);
    imp.DrawTextAt(truncated, Point(10, 170), Courier());
    imp.DrawRotatedText("ROTATED 90", Rect(260, 90, 100, 14), kAlignLeft, Courier(), 90);
    imp.DrawRotatedText("TURNED 30", Rect(280, 220, 100, 14), kAlignLeft, Courier(), 30);
    painter.end();

    EXPECT_EQ(truncated, "A very long scene h\xC9");
    // Antialiased edges reach one pixel beyond the shapes.
    const QRect bevel = InkBounds(image, QRect(0, 0, 140, 80));
    EXPECT_TRUE(QRect(9, 9, 123, 63).contains(bevel));
    EXPECT_TRUE(bevel.contains(QRect(11, 11, 118, 58)));
    const QRect region3 = InkBounds(image, QRect(200, 0, 170, 120));
    EXPECT_TRUE(QRect(224, 14, 153, 93).contains(region3));
    EXPECT_TRUE(region3.contains(QRect(226, 16, 140, 88)));
    EXPECT_FALSE(InkBounds(image, QRect(15, 140, 270, 90)).isEmpty());
    EXPECT_FALSE(InkBounds(image, QRect(15, 250, 230, 30)).isEmpty());
    EXPECT_FALSE(InkBounds(image, QRect(370, 60, 30, 120)).isEmpty());
    EXPECT_FALSE(InkBounds(image, QRect(410, 230, 160, 110)).isEmpty());

    // The truncated line ends in an ellipsis: three dots on the baseline in
    // the last of its twenty character cells. The line starts at device
    // (15, 255); cells are 10.8 wide, the baseline 14.4 down.
    const double cellLeft = 15 + 19 * 10.8;
    const double baseline = 255 + 14.4;
    const QRect lastCell(static_cast<int>(cellLeft), 250, 11, 30);
    const QRect dots = DarkBounds(image, lastCell);
    ASSERT_FALSE(dots.isEmpty());
    EXPECT_GE(dots.left(), cellLeft);
    EXPECT_LE(dots.right(), cellLeft + 10.8);
    // Dots, not letters: nothing higher than a quarter of the cell's height.
    EXPECT_LE(dots.bottom(), baseline);
    EXPECT_GE(dots.top(), baseline - 4);
    EXPECT_EQ(DarkRuns(image, lastCell), 3);
    EXPECT_TRUE(DarkBounds(image, QRect(lastCell.right() + 1, 250, 60, 30)).isEmpty());
    // The character before it is a letter, reaching far above the baseline.
    EXPECT_LT(DarkBounds(image, QRect(static_cast<int>(cellLeft - 10.8), 250, 10, 30)).top(),
              baseline - 8);

    // The 90-degree text reads upwards from the bottom left corner of its
    // rect, device (390, 156), the letters standing to the left of it: its
    // 18-unit line lies in x 372 to 390, its ten 10.8-unit cells in y 48 to
    // 156. (Dark pixels only: the region's blue frame reaches x 375.)
    const QRect upwards = DarkBounds(image, QRect(360, 30, 60, 150));
    EXPECT_LE(upwards.right(), 390);
    EXPECT_GE(upwards.left(), 372);
    EXPECT_LE(upwards.bottom(), 156);
    EXPECT_GE(upwards.top(), 48);
    EXPECT_GT(upwards.height(), 90);
    // Set the variable to a file name to look at the page.
    const QString path = qEnvironmentVariable("ORVANE_GRAPHICS_PROBE_PNG");
    if (!path.isEmpty()) {
        EXPECT_TRUE(image.save(path, "PNG"));
    }
}
