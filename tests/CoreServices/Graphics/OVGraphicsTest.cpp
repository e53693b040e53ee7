/*
 * Tests the drawing front end: desktop and screen geometry, text measuring, case styles, handle
 * sharing, offscreen creation and the default drawing operations. Each graphics test runs against
 * a fake factory held by the fixture. Geometry tests first push screens into that factory and then
 * call static functions that read them. Drawing tests make a graphics object, call it, and compare
 * the strings that the fake implementation logged, so both the arguments and the order of calls
 * matter. Lifetimes are checked through a counter of destroyed implementations in the same log.
 */
#include "OVGraphics.h"

#include "OVAssert.h"
#include "OVBrush.h"
#include "OVFontSpec.h"
#include "OVGraphicsFactory.h"
#include "OVParagraphSpec.h"
#include "OVPen.h"
#include "OVRegion.h"
#include "OVShape.h"
#include "StFakeGraphicsFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rect = OVGenericRect<int>;

// Tests vary the style alone; the font, size 12 and the colours stay fixed, so a difference in the
// text that reaches the log comes from the style bits.
OVFontSpec MakeSpec(std::int32_t style = 0)
{
    return OVFontSpec("Courier Orvane", 12, style, kColorBlack, kColorWhite, 0, 0);
}

} // namespace

// Gtest builds a new fixture for each test, so screens, logged calls and the destroyed count do
// not carry over from one test to the next.
class OVGraphicsTest : public testing::Test
{
protected:
    // Screens whose visible frames differ from their whole frames, so that a
    // test sees which one an operation used.
    void AddScreen(const Rect& frame, int menuBar = 0)
    {
        // The top moves down by as much as the height shrinks, which keeps the bottom edge in
        // place: a frame of (0, 0, 100, 100) with a menu bar of 10 becomes (0, 10, 100, 90).
        Rect visible = frame;
        visible.mY += menuBar;
        visible.mHeight -= menuBar;
        mFactory->mScreens.push_back({frame, visible});
    }

    // Returns a reference into the shared log, so a test can clear it halfway and check just the
    // calls that follow.
    std::vector<std::string>& Calls() { return mFactory->mLog.mCalls; }

    // Tests that make an OVGraphics without an argument get their implementation from this
    // factory, so it has to be in place before the test body runs.
    StFakeGraphicsFactory mFactory;
};

TEST_F(OVGraphicsTest, CenterRectOnDesktopLeavesTheMenuBarOutAndUsesAThirdForUpper)
{
    AddScreen(Rect(0, 0, 1280, 800));
    // The 22 comes off the height even though this screen was added without a menu bar, and the
    // top stays at 0.
    EXPECT_EQ(OVGraphics::GetDesktopBounds(true), Rect(0, 0, 1280, 778));
    // Only the size of the given rectangle matters, not its position (7, 9). Across, (1280 - 100)
    // / 2 = 590; down, the upper placement gives (778 - 60) / 3 = 239.
    EXPECT_EQ(OVGraphics::CenterRectOnDesktop(Rect(7, 9, 100, 60), true), Rect(590, 239, 100, 60));
    // Without the upper placement the free height is halved: (778 - 60) / 2 = 359.
    EXPECT_EQ(OVGraphics::CenterRectOnDesktop(Rect(7, 9, 100, 60), false), Rect(590, 359, 100, 60));
    // Larger than the desktop: the offsets turn negative, truncated toward 0.
    EXPECT_EQ(OVGraphics::CenterRectOnDesktop(Rect(0, 0, 1285, 60), false),
              Rect(-2, 359, 1285, 60));
}

TEST_F(OVGraphicsTest, DesktopBoundsAreTheUnionOfTheWholeFramesAndTheStartRect)
{
    // With no screens only the start rectangle (0, 0, 10, 10) is left. Taking 22 off its height
    // gives -12, which is not clamped to zero.
    EXPECT_EQ(OVGraphics::GetDesktopBounds(false), Rect(0, 0, 10, 10));
    EXPECT_EQ(OVGraphics::GetDesktopBounds(true), Rect(0, 0, 10, -12));

    AddScreen(Rect(0, 0, 1280, 800), 22);
    // The second screen lies to the left and lower down, so the union runs from x -1024 to 1280
    // and from y 0 to 868. The menu bars of 22 and 30 given here do not enter into it; the reduced
    // height is again 868 - 22 = 846.
    AddScreen(Rect(-1024, 100, 1024, 768), 30);
    EXPECT_EQ(OVGraphics::GetDesktopBounds(false), Rect(-1024, 0, 2304, 868));
    EXPECT_EQ(OVGraphics::GetDesktopBounds(true), Rect(-1024, 0, 2304, 846));
    // The start rect counts even where no screen is.
    mFactory->mScreens = {{Rect(100, 100, 50, 50), Rect(100, 100, 50, 50)}};
    EXPECT_EQ(OVGraphics::GetDesktopBounds(false), Rect(0, 0, 150, 150));
}

TEST_F(OVGraphicsTest, PinRectInsideMovesARectWithoutResizingIt)
{
    // A rectangle that sticks out is shifted by the overhang. For example (80, 90, 50, 50) ends at
    // 130 and 140, so it moves back by 30 and 40 to (50, 50).
    const Rect bounds(0, 0, 100, 100);
    const struct
    {
        Rect rect;
        Rect expected;
    } cases[] = {
        {Rect(-10, -10, 50, 50), Rect(0, 0, 50, 50)},
        {Rect(80, 90, 50, 50), Rect(50, 50, 50, 50)},
        {Rect(10, 20, 30, 40), Rect(10, 20, 30, 40)},
        // Larger than the bounds: a top or left edge outside is moved in
        // first; otherwise the far edge is brought onto the bounds'.
        {Rect(-5, -5, 200, 200), Rect(0, 0, 200, 200)},
        {Rect(5, 5, 200, 200), Rect(-100, -100, 200, 200)},
        // Negative sizes describe the same area from the other corner.
        {Rect(130, 140, -50, -50), Rect(50, 50, 50, 50)},
    };
    // For the oversized (5, 5, 200, 200) the left edge is already inside, so the right edge at 205
    // is pulled back to 100, which puts the left edge at -100. The negative-sized case is first
    // turned into (80, 90, 50, 50) and then pinned like the second one.
    for (const auto& c : cases)
        EXPECT_EQ(OVGraphics::PinRectInside(c.rect, bounds), c.expected) << DescribeRect(c.rect);
    // The bounds may have negative sizes too; these describe the same area as (0, 0, 100, 100).
    EXPECT_EQ(OVGraphics::PinRectInside(Rect(-10, -10, 50, 50), Rect(100, 100, -100, -100)),
              Rect(0, 0, 50, 50));
}

TEST_F(OVGraphicsTest, PinRectToDesktopKeepsWindowsBelowTheMenuBarBottom)
{
    AddScreen(Rect(0, 0, 1280, 800));
    // The limits are the desktop bounds with the 22 taken off, so the far corner lands on (1280,
    // 778): 1280 - 200 = 1080 and 778 - 100 = 678.
    EXPECT_EQ(OVGraphics::PinRectToDesktop(Rect(1200, 750, 200, 100)), Rect(1080, 678, 200, 100));
}

TEST_F(OVGraphicsTest, AWindowBelongsToTheScreenItOverlapsMostAndATieGoesToTheLowerIndex)
{
    AddScreen(Rect(0, 0, 100, 100), 10);
    AddScreen(Rect(100, 0, 100, 100), 20);
    const Rect first(0, 10, 100, 90);
    const Rect second(100, 20, 100, 80);
    // Compares overlap areas with the visible frames. At x 50 both screens get 50 * 10 = 500, a
    // tie that screen 0 wins; at x 40 it is 600 to 400, and at x 60 it is 400 to 600.
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(50, 30, 100, 10)), first);
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(40, 30, 100, 10)), first);
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(60, 30, 100, 10)), second);
    // The visible frames count: in screen 1's menu bar is outside every
    // screen, nearest to screen 1 in line.
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(150, 0, 10, 15)), second);
    EXPECT_EQ(OVGraphics::GetScreenVisibleFrame(1), second);
}

TEST_F(OVGraphicsTest, AWindowOutsideEveryScreenPrefersAScreenInLineOverANearerCorner)
{
    AddScreen(Rect(0, 0, 100, 100));
    AddScreen(Rect(200, 150, 100, 100));
    // Below screen 0 (300 away); screen 1's corner is only 150 away.
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(20, 400, 10, 10)), Rect(0, 0, 100, 100));
    // Beside screen 1 in its y range.
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(500, 160, 10, 10)), Rect(200, 150, 100, 100));
    // In line with neither: the nearest gap in any direction.
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(500, 500, 10, 10)), Rect(200, 150, 100, 100));
    // Above and to the left of both screens, so it is in line with neither, and screen 0 has the
    // smaller gaps in both directions.
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(-300, -200, 10, 10)), Rect(0, 0, 100, 100));
}

TEST_F(OVGraphicsTest, WithoutAnyScreenTheWindowGetsScreenZerosFrame)
{
    // The result is an empty rectangle rather than a failure, so callers must be ready for a
    // screen of zero size.
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(0, 0, 10, 10)), Rect());
}

TEST_F(OVGraphicsTest, MeasuringAnEmptyTextAnswersZeroWithoutAskingTheImplementation)
{
    OVGraphics graphics;
    EXPECT_EQ(graphics.MeasureText("", MakeSpec()), OVGenericDimension<int>());
    EXPECT_EQ(graphics.MeasureTextInWidth("", MakeSpec(), Rect(0, 0, 100, 100)),
              OVGenericDimension<int>());
    // Has to come before the next measurement, which does reach the implementation and is logged.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(graphics.MeasureText("ab", MakeSpec()), OVGenericDimension<int>(20, 12));
    EXPECT_EQ(Calls(), std::vector<std::string>{"MeasureText ab"});
}

TEST_F(OVGraphicsTest, ApplyCaseStyleUsesTheMacRomanCasePairsAndUpperWins)
{
    // "Caf\x8E" is "Café"; 0x83 is "É".
    const std::string text = "Caf\x8E Ab";
    // Upper case wins when both case bits are set, and bits that have nothing to do with case
    // leave the text alone. The space after each hex escape also ends the escape; a letter from A
    // to F directly behind it would be read as another hex digit.
    const struct
    {
        std::int32_t style;
        std::string expected;
    } cases[] = {
        {0, text},
        {kBoldStyle | kUnderlineStyle, text},
        {kAllCapsStyle, "CAF\x83 AB"},
        {kAllLowerStyle, "caf\x8E ab"},
        {kAllCapsStyle | kAllLowerStyle, "CAF\x83 AB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVGraphics::ApplyCaseStyle(text, MakeSpec(c.style)), c.expected) << c.style;
}

TEST_F(OVGraphicsTest, MeasuringAndTruncatingSeeTheTextWithItsCaseStyleApplied)
{
    OVGraphics graphics;
    // The log shows the text as the implementation received it, so a capital there proves that the
    // style was applied before the call was passed on.
    graphics.MeasureText("abc", MakeSpec(kAllCapsStyle));
    graphics.MeasureTextInWidth("ABC", MakeSpec(kAllLowerStyle), Rect(0, 0, 100, 100));
    // The fake measures ten units a character, as "ab" being 20 wide shows above, so a width of 30
    // leaves three, and the result comes back in capitals.
    EXPECT_EQ(graphics.TruncateText("abcdef", 30, MakeSpec(kAllCapsStyle), false), "ABC");
    // Drawing leaves the case to the caller.
    graphics.DrawTextAt("abc", OVGenericPoint<int>(), MakeSpec(kAllCapsStyle));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"MeasureText ABC", "MeasureTextInWidth abc",
                                                 "TruncateText ABCDEF", "DrawTextAt abc"}));
}

TEST_F(OVGraphicsTest, CopiesShareOneImplementationThatGoesWithTheLastHandle)
{
    {
        OVGraphics original;
        original.SetScale(1250);
        OVGraphics copy(original);
        EXPECT_EQ(copy.GetImp(), original.GetImp());
        // This handle starts with an implementation of its own, so the assignment has something to
        // release. That must happen at once, which is why the count is already 1 inside the block.
        OVGraphics assigned(new OVFakeGraphicsImp(mFactory->mLog));
        assigned = copy;
        EXPECT_EQ(mFactory->mLog.mDestroyed, 1);
        // The scale was set through the first handle before copying and is read through the third,
        // which works because it is kept in the shared implementation.
        EXPECT_EQ(assigned.GetScale(), 1250);
    }
    // Three handles went out of scope but just one more implementation was destroyed, so it was
    // deleted once and not once per handle.
    EXPECT_EQ(mFactory->mLog.mDestroyed, 2);
}

TEST_F(OVGraphicsTest, AGraphicsWithoutAnImplementationCannotBeMade)
{
    EXPECT_THROW(OVGraphics(nullptr), OVAssert);
    // Without a factory the default constructor asserts, while CreateOffscreen reports the same
    // lack by a null result that callers have to test for.
    OVGraphicsFactory::DeleteInstance();
    EXPECT_THROW(OVGraphics(), OVAssert);
    EXPECT_EQ(OVGraphics::CreateOffscreen(), nullptr);
}

TEST_F(OVGraphicsTest, CreateOffscreenTellsTheImplementationItsBoundsOrAnswersNull)
{
    auto graphics = OVGraphics::CreateOffscreen();
    ASSERT_NE(graphics, nullptr);
    // The default bounds are (0, 0, 10, 10). The device bounds are set after the offscreen was
    // created, and in the failing case below that second call is left out.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"CreateOffscreen 0 0 10 10", "SetDeviceBounds 0 0 10 10"}));

    Calls().clear();
    mFactory->mOffscreenWorks = false;
    EXPECT_EQ(OVGraphics::CreateOffscreen(Rect(0, 0, 300, 200)), nullptr);
    // The first graphics is still alive here, so the single destruction counted next can only be
    // that of the failed attempt.
    EXPECT_EQ(Calls(), std::vector<std::string>{"CreateOffscreen 0 0 300 200"});
    // The half-made implementation is gone.
    EXPECT_EQ(mFactory->mLog.mDestroyed, 1);
}

TEST_F(OVGraphicsTest, DrawShapeDrawsTheShapesRectanglesAsOneRegion)
{
    OVShape shape;
    shape.AddRect(Rect(0, 0, 100, 12));
    shape.AddRect(Rect(0, 20, 80, 12));
    OVGraphics graphics;
    graphics.DrawShape(shape, OVPen(kColorBlack), kHollowBrush);
    EXPECT_EQ(Calls(), std::vector<std::string>{"DrawRegion hollow"});
    // The first rectangle ends at 12 and the second starts at 20. The region closes that gap by
    // stretching the first down to 20, so the heights differ from those added to the shape.
    EXPECT_EQ(mFactory->mLog.mRegionRects,
              (std::vector<Rect>{Rect(0, 0, 100, 20), Rect(0, 20, 80, 12)}));
}

TEST_F(OVGraphicsTest, TheInterfaceDefaultsBuildOnTheRequiredOperations)
{
    OVGraphics graphics;
    // The polygon is given as a list of segments, each drawn as a line of its own, and the rotated
    // text falls back to plain text in the rectangle, with the angle of 90 dropped.
    graphics.DrawPolygon({{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}, OVPen(kColorBlack));
    graphics.DrawRotatedText("up", Rect(1, 2, 3, 4), kAlignRight, MakeSpec(), 90);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DrawLine 0 0 10 0", "DrawLine 10 0 10 10",
                                                 "DrawTextInRect up 1 2 3 4 2"}));
    // The arguments are two corners, not a corner and a size: 5 - 10 = -5 and 50 - 20 = 30. The
    // negative width is kept and not turned round.
    EXPECT_EQ(graphics.MakeRect(10, 20, 5, 50), Rect(10, 20, -5, 30));
}

// The hollow brush still carries a colour, so code must ask IsHollow and not judge by the colour
// whether to fill.
TEST(OVPenBrushTest, PensAreOneByOneAndTheHollowBrushIsBlack)
{
    const OVPen pen(kColorRed);
    EXPECT_EQ(pen.GetSize(), OVGenericDimension<int>(1, 1));
    EXPECT_EQ(pen.GetStyle(), 0);
    EXPECT_TRUE(kHollowBrush.IsHollow());
    EXPECT_EQ(kHollowBrush.GetColor(), kColorBlack);
    EXPECT_FALSE(OVBrush(kColorRed).IsHollow());
}
