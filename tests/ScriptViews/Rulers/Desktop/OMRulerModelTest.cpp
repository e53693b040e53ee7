/*
 * Drives the ruler with mouse events in ruler pixels and compares what it shows, and what it asks
 * of its client, with values worked out by hand. A test sets fields of the client, calls
 * mBench.SetUp() so that the ruler takes them over, drags, and then reads the markers or the
 * client's records. Positions cross three units on the way: pixels from the mouse, inches in the
 * markers, points in the client. Table tests keep one bench for the whole loop, so records that
 * matter are emptied by hand before the next case.
 */
#include "OVMarginMarkers.h"
#include "OVNotificationCenter.h"
#include "OVRulerTab.h"
#include "OVRulerTabWell.h"
#include "OVTextNotifications.h"
#include "RulerTestClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ruler pixels at 100 %: the marker area runs from 5 to 20; tabs stand on
// rows 14 to 19, the left marker's triangle on rows 12 to 19 and its box
// below, the first-line marker on rows 2 to 9; a press on row 17 with
// nothing under it pulls a new tab.
constexpr int kRulerPullRow = 17;
constexpr int kRulerTabRow = 16;
// Row 14 belongs to the triangle and to the tabs alike, so what a press there hits depends on its
// x.
constexpr int kRulerTriangleRow = 14;
constexpr int kRulerBoxRow = 22;
constexpr int kRulerFirstLineRow = 5;

// Google Test builds a new fixture for each test, so the bench, the client and its undo history
// start fresh there, but not between the cases of a loop.
class RulerModelTest : public ::testing::Test
{
protected:
    RulerTestBench mBench;
    RulerTestClient& Client() { return mBench.Client(); }
    OMRuler& Ruler() { return mBench.Ruler(); }
    OVMarginMarkers& Markers() { return *Ruler().GetMarkers(); }
};

// Markers hold inches whatever the zoom; only their rects scale. The first indent counts from the
// left one: 72 + 36 points is 108, or 1.5 in.
TEST_F(RulerModelTest, MarkersStandAtTheParagraphsIndentsAtEveryZoom)
{
    struct Case
    {
        int mScale;
        int mLeft, mFirst, mRight;
        double mLeftInches, mFirstInches, mRightInches;
        // The rect starts 4 pixels left of the marker's position. At 1500 an inch is 108 pixels,
        // so 0.5 in stands at 54 and the rect at 50; an indent of 0 gives -4.
        int mLeftRectX;
    };
    const Case cases[] = {
        {1000, 72, 36, 432, 1.0, 1.5, 6.0, 68},
        {2000, 72, 36, 432, 1.0, 1.5, 6.0, 140},
        {1500, 36, -36, 396, 0.5, 0.0, 5.5, 50},
        {1000, 0, 0, 468, 0.0, 0.0, 6.5, -4},
    };
    for (const Case& c : cases) {
        Client().mScale = c.mScale;
        Client().SetIndents(c.mLeft, c.mFirst, c.mRight);
        // Comes after the scale and the indents are set, because the markers are checked straight
        // away with no notification in between.
        mBench.SetUp(true);
        EXPECT_DOUBLE_EQ(Markers().GetLeftMarker().GetPosition(), c.mLeftInches) << c.mScale;
        EXPECT_DOUBLE_EQ(Markers().GetFirstLineMarker().GetPosition(), c.mFirstInches);
        EXPECT_DOUBLE_EQ(Markers().GetRightMarker().GetPosition(), c.mRightInches);
        EXPECT_EQ(Markers().GetLeftMarker().GetRect().mX, c.mLeftRectX) << c.mScale;
        EXPECT_DOUBLE_EQ(Ruler().GetPixelsPerInch(), c.mScale * 72.0 / 1000.0);
    }
}

TEST_F(RulerModelTest, TheClientsNotificationsMoveTheMarkersOnlyWhileTheRulerShows)
{
    mBench.SetUp(true);
    // The sender travels as a bare address. The client has two bases, so the cast to OVRulerClient
    // settles which base's address is posted.
    const void* sender = static_cast<const void*>(static_cast<OVRulerClient*>(&Client()));
    const char* names[] = {kSelectionChangedNotification, kScrollPositionChangedNotification,
                           kAppearanceChangedNotification, kParagraphStyleChangedNotification};
    int left = 0;
    for (const char* name : names) {
        // Another indent for each notice (9, 18, 27, 36 points), so a notice that went unheard
        // would leave the marker on the previous value.
        left += 9;
        Client().SetIndents(left, 0, 432);
        OVNotificationCenter::Instance()->Post(name, sender);
        EXPECT_DOUBLE_EQ(Markers().GetLeftMarker().GetPosition(), left / 72.0) << name;
    }
    // Another text's notice, and any notice while hidden, change nothing.
    Client().SetIndents(144, 0, 432);
    // The address of a local variable serves as a sender that is not the ruler's client.
    OVNotificationCenter::Instance()->Post(kSelectionChangedNotification,
                                           static_cast<const void*>(&left));
    mBench.View().setVisible(false);
    OVNotificationCenter::Instance()->Post(kSelectionChangedNotification, sender);
    // Still 36 points, 0.5 in; had either notice been taken, the marker would stand at 144 / 72 =
    // 2 in.
    EXPECT_DOUBLE_EQ(Markers().GetLeftMarker().GetPosition(), left / 72.0);
}

// A sixteenth of an inch is 4.5 points, so a snapped position may need rounding to whole points.
TEST_F(RulerModelTest, APulledTabLandsOnTheNearestSixteenthInsideTheEndZones)
{
    struct Case
    {
        int mX;
        // 102 px is 1.4167 in, nearer to 1.4375 than to 1.375; that is 103.5 points, kept as 104.
        // The end zones are half an inch: the lowest stop is 36 and the highest 468 - 36 = 432.
        int mPoints;
    };
    // 101 px = 1.4028 in: 0.0278 past 1.375, below half a sixteenth.
    const Case cases[] = {{101, 99}, {102, 104}, {0, 36}, {-50, 36}, {10000, 432}, {144, 144}};
    for (const Case& c : cases) {
        Client().mStops.clear();
        Client().mUndo.Clear();
        mBench.SetUp(true);
        mBench.Drag(150, kRulerPullRow, c.mX, kRulerPullRow);
        EXPECT_EQ(Client().StopPositions(), std::vector<int>{c.mPoints}) << c.mX;
        // Also proves that the drag made a single step, since several steps would give -1.
        EXPECT_EQ(Client().OnlyUndoAction(), 23) << c.mX;
    }
}

TEST_F(RulerModelTest, MarkerDragsKeepTheirLimitsAndSetOnlyTheirIndent)
{
    // Marks an indent the drag must not set; it lies outside the values expected below.
    constexpr int kUnset = -9999;
    // The limits, in points: the right marker stays 72 beyond the first line (108 + 72 = 180) and
    // 36 inside the text's end (468 - 36 = 432). The left marker stops 72 short of the right one
    // (432 - 72 = 360) and at the end zone, 36.
    struct Case
    {
        const char* mName;
        int mPressX, mPressY, mToX;
        // Dragging the left triangle keeps the first line at 108 points, so the first indent is
        // rewritten: at 360 it becomes 108 - 360 = -252, at 99 it becomes 9, at 36 it becomes 72.
        // Dragging the box keeps the first indent at 36, and the first line then meets the limit:
        // 360 - 36 = 324 for the left indent.
        int mLeft, mFirst, mRight;
    };
    // Left 1 in, first line at 1.5 in, right 6 in (5 in for the right-hand
    // cases, so that it can move right).
    const Case cases[] = {
        {"right, far left: an inch past the first line", 432, kRulerTriangleRow, 0, kUnset, kUnset,
         180},
        {"right, far right: half an inch from the end", 360, kRulerTriangleRow, 10000, kUnset,
         kUnset, 432},
        {"left, far right: the first line stays", 72, kRulerTriangleRow, 10000, 360, -252, kUnset},
        {"left to 101 px", 72, kRulerTriangleRow, 101, 99, 9, kUnset},
        {"left, far left: the end zone", 72, kRulerTriangleRow, -40, 36, 72, kUnset},
        {"left box, far right: first line along", 72, kRulerBoxRow, 10000, 324, 36, kUnset},
        {"first line, far right", 108, kRulerFirstLineRow, 10000, kUnset, 288, kUnset},
        {"first line, far left", 108, kRulerFirstLineRow, 0, kUnset, -36, kUnset},
    };
    // The first-line marker has the same limits but writes its distance from the left indent at
    // 72: 360 - 72 = 288 on the right, 36 - 72 = -36 on the left.
    for (const Case& c : cases) {
        // The right marker has to stand where the press lands; only the far-right case presses at
        // 360.
        Client().SetIndents(72, 36, c.mPressX == 360 ? 360 : 432);
        Client().mSetSpecs.clear();
        Client().mUndo.Clear();
        mBench.SetUp(true);
        mBench.Drag(c.mPressX, c.mPressY, c.mToX, c.mPressY);
        // Stops the test here if nothing was set, because front() on an empty vector is undefined.
        ASSERT_EQ(Client().mSetSpecs.size(), 1u) << c.mName;
        const OVParagraphDesc& set = Client().mSetSpecs.front();
        // The validity flags say which indents the client should change. A flag set for an
        // untouched indent would overwrite that indent throughout the selection.
        EXPECT_EQ(set.IsLeftIndentValid(), c.mLeft != kUnset) << c.mName;
        EXPECT_EQ(set.IsFirstIndentValid(), c.mFirst != kUnset) << c.mName;
        EXPECT_EQ(set.IsRightIndentValid(), c.mRight != kUnset) << c.mName;
        EXPECT_FALSE(set.IsSpaceBeforeValid() || set.IsAlignmentValid()) << c.mName;
        if (c.mLeft != kUnset) {
            EXPECT_EQ(set.GetLeftIndent(), c.mLeft) << c.mName;
        }
        if (c.mFirst != kUnset) {
            EXPECT_EQ(set.GetFirstIndent(), c.mFirst) << c.mName;
        }
        if (c.mRight != kUnset) {
            EXPECT_EQ(set.GetRightIndent(), c.mRight) << c.mName;
        }
        EXPECT_EQ(Client().OnlyUndoAction(), 17) << c.mName;
        EXPECT_FALSE(Ruler().IsTracking()) << c.mName;
    }
}

// 433 px is 6.014 in and snaps back to 6 in, the old place. A drag that ends there must not leave
// an undo step that undoes nothing.
TEST_F(RulerModelTest, AMarkerLeftWhereItWasChangesNothing)
{
    Client().SetIndents(72, 0, 432);
    mBench.SetUp(true);
    mBench.Drag(432, kRulerTriangleRow, 433, kRulerTriangleRow);
    EXPECT_TRUE(Client().mSetSpecs.empty());
    EXPECT_FALSE(Client().mUndo.CanUndo());
}

// A tab let go above or below the ruler is removed, whatever its x; one let go on the ruler moves.
TEST_F(RulerModelTest, TabsMoveAndLeaveAsOneUndoStepEach)
{
    struct Case
    {
        const char* mName;
        int mToX, mToY;
        std::vector<int> mStops;
        int mAction;
    };
    const Case cases[] = {
        {"moved", 216, kRulerTabRow, {216}, 25},
        {"above the ruler", 144, -5, {}, 24},
        {"below the ruler", 300, 40, {}, 24},
    };
    for (const Case& c : cases) {
        Client().mStops = {OVTabstop(144, 1, 1)};
        Client().mSetStops.clear();
        Client().mUndo.Clear();
        mBench.SetUp(true);
        mBench.Drag(144, kRulerTabRow, c.mToX, c.mToY);
        EXPECT_EQ(Client().StopPositions(), c.mStops) << c.mName;
        ASSERT_FALSE(Client().mSetStops.empty()) << c.mName;
        // The old stop is cleared first.
        EXPECT_EQ(Client().mSetStops.front().GetPosition(), 144) << c.mName;
        // Type 0 asks the client to clear the position. A move therefore makes two calls, clearing
        // 144 and then setting 216, and the check below shows that both share one step.
        EXPECT_EQ(Client().mSetStops.front().GetType(), 0) << c.mName;
        EXPECT_EQ(Client().OnlyUndoAction(), c.mAction) << c.mName;
    }
}

TEST_F(RulerModelTest, ANewTabReleasedOffTheRulerOrAPressHighUpLeavesNoStop)
{
    mBench.SetUp(true);
    mBench.Drag(150, kRulerPullRow, 150, -5);
    // Row 8 is above the rows that pull a tab, so this press starts nothing.
    mBench.Drag(150, 8, 200, 8);
    EXPECT_TRUE(Client().mSetStops.empty());
    EXPECT_FALSE(Client().mUndo.CanUndo());
    // The unplaced tab goes at the next update.
    Ruler().Update();
    // The update takes the tabs from the client's stops again, and there are none.
    EXPECT_TRUE(Ruler().GetTabs().empty());
}

// The kind starts at 1 and runs through 2, 3 and 4 back to 1, so four clicks show the whole cycle
// and its wrap.
TEST_F(RulerModelTest, TheWellCyclesItsKindAndNewTabsTakeIt)
{
    mBench.SetUp(true);
    OVRulerTabWell* well = Ruler().GetTabWell();
    ASSERT_NE(well, nullptr);
    std::vector<int> kinds;
    for (int click = 0; click < 4; ++click) {
        // Press and release on the same point inside the well make a click.
        mBench.Drag(8, 10, 8, 10);
        kinds.push_back(well->GetTabType());
    }
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 1}));
    // A double click on the well is one more click.
    Ruler().MouseDown(mBench.At(8, 10, 2));
    Ruler().MouseUp(mBench.At(8, 10, 2));
    EXPECT_EQ(well->GetTabType(), 2);
    // Unlike a double click elsewhere on the ruler, one on the well is not passed on to the
    // client.
    EXPECT_TRUE(Client().mDoubleClicks.empty());
    mBench.Drag(150, kRulerPullRow, 216, kRulerPullRow);
    ASSERT_EQ(Client().mStops.size(), 1u);
    EXPECT_EQ(Client().mStops.front().GetType(), 2);
}

// The limit is tested on both sides: with 30 stops a 31st may still be pulled, with 31 no more.
TEST_F(RulerModelTest, TheWellGivesNoNewTabOnceMoreThanThirtyStopsExist)
{
    for (const int count : {30, 31}) {
        Client().mStops.clear();
        // The stops run from 300 to 358 or 360 points, clear of the pixels 101 to 150 used by the
        // drag, so the press cannot land on one of them.
        for (int i = 0; i < count; ++i)
            Client().mStops.emplace_back(300 + 2 * i, 1, 1);
        Client().mSetStops.clear();
        mBench.SetUp(true);
        mBench.Drag(150, kRulerPullRow, 101, kRulerPullRow);
        EXPECT_EQ(Client().mSetStops.size(), count == 30 ? 1u : 0u) << count;
    }
}

TEST_F(RulerModelTest, ScriptRulersHaveNoWellAndPullNoTabs)
{
    mBench.SetUp(false);
    EXPECT_EQ(Ruler().GetTabWell(), nullptr);
    mBench.Drag(150, kRulerPullRow, 101, kRulerPullRow);
    EXPECT_TRUE(Client().mSetStops.empty());
}

// The numbers are the codes handed to RulerDoubleClicked(): 2 for a tab, 3 for a margin marker, 0
// for neither.
TEST_F(RulerModelTest, ADoubleClickReportsWhatItHitAndStartsNoDrag)
{
    struct Case
    {
        const char* mName;
        int mX, mY;
        int mWhat;
    };
    const Case cases[] = {
        {"tab", 144, kRulerTabRow, 2},
        {"right marker", 432, kRulerTriangleRow, 3},
        {"left marker's box", 72, kRulerBoxRow, 3},
        {"first-line marker", 72, kRulerFirstLineRow, 3},
        {"nothing, low", 300, kRulerPullRow, 0},
        {"nothing, high", 300, 8, 0},
    };
    for (const Case& c : cases) {
        // A first indent of 0 puts the first-line marker at the same x as the left marker, 72, so
        // only the row tells them apart.
        Client().SetIndents(72, 0, 432);
        Client().mStops = {OVTabstop(144, 1, 1)};
        Client().mDoubleClicks.clear();
        Client().mGuides.clear();
        mBench.SetUp(true);
        Ruler().MouseDown(mBench.At(c.mX, c.mY, 2));
        EXPECT_FALSE(Ruler().IsTracking()) << c.mName;
        // A movement and a release follow the double click to show that they find no drag to
        // continue.
        Ruler().MouseDragged(mBench.At(c.mX + 60, c.mY));
        Ruler().MouseUp(mBench.At(c.mX + 60, c.mY));
        EXPECT_EQ(Client().mDoubleClicks, std::vector<int>{c.mWhat}) << c.mName;
        EXPECT_TRUE(Client().mGuides.empty()) << c.mName;
        EXPECT_TRUE(Client().mSetStops.empty() && Client().mSetSpecs.empty()) << c.mName;
    }
}

TEST_F(RulerModelTest, TheGuideFollowsTheDragInTheClientsPixelsAndGoesAtTheEnd)
{
    Client().mStops = {OVTabstop(144, 1, 1)};
    Client().mScroll = 20;
    Client().mScale = 2000;
    // 936 is the 6.5 in text width at 144 pixels an inch, the zoom set above.
    Client().mPage = OVGenericRect<int>(100, 0, 936, 1400);
    mBench.SetUp(true);
    // The origin: the text rect's left less the scroll at the zoom.
    ASSERT_EQ(Ruler().GetOrigin().mX, 60);
    Ruler().MouseDown(mBench.At(288, kRulerTabRow));
    Ruler().MouseDragged(mBench.At(432, kRulerTabRow));
    ASSERT_TRUE(Ruler().IsTracking());
    // 3 in at 144 pixels an inch, then the origin twice over, as the
    // client's view counts.
    ASSERT_FALSE(Client().mGuides.empty());
    // The press alone already shows the guide, at the tab's old place: 2 in, or 288 px.
    EXPECT_EQ(Client().mGuides.front(), 288 + 120);
    EXPECT_EQ(Client().mGuides.back(), 432 + 120);
    EXPECT_EQ(Client().mHides, 0);
    // Out through the top: the view's exit counts as a movement.
    Ruler().MouseExited(mBench.At(432, -1));
    // While the button is down the tab stays in the ruler's list even outside; the release decides
    // its fate.
    EXPECT_FALSE(Ruler().GetTabs().empty());
    Ruler().MouseUp(mBench.At(432, -1));
    EXPECT_GE(Client().mHides, 1);
    EXPECT_TRUE(Client().mStops.empty());
    EXPECT_FALSE(Ruler().IsTracking());
}

// The same gestures set an indent and add a tab when the text can be edited, so empty records show
// that the lock stopped them before any guide appeared.
TEST_F(RulerModelTest, ALockedTextOrNoTextTakesNoDrag)
{
    Client().SetIndents(72, 0, 432);
    Client().mReadOnly = true;
    mBench.SetUp(true);
    mBench.Drag(432, kRulerTriangleRow, 200, kRulerTriangleRow);
    mBench.Drag(150, kRulerPullRow, 101, kRulerPullRow);
    EXPECT_TRUE(Client().mSetSpecs.empty());
    EXPECT_TRUE(Client().mSetStops.empty());
    EXPECT_TRUE(Client().mGuides.empty());

    // Without a client the ruler falls back to 72 pixels an inch and a marker area of no width,
    // and must still survive presses.
    mBench.View().SetupWithClient(nullptr, true);
    EXPECT_DOUBLE_EQ(Ruler().GetPixelsPerInch(), 72.0);
    EXPECT_EQ(Ruler().GetMarkerArea().mWidth, 0);
    mBench.Drag(0, kRulerTriangleRow, 200, kRulerTriangleRow);
    mBench.Drag(150, kRulerPullRow, 101, kRulerPullRow);
    EXPECT_FALSE(Ruler().IsTracking());
}

// Indents outside the text are shown as they are and are brought within the limits only when their
// marker is dragged.
TEST_F(RulerModelTest, IndentsBeyondTheTextWidthAreClampedWhenDragged)
{
    Client().SetIndents(-144, 0, 2000);
    mBench.SetUp(true);
    EXPECT_NEAR(Markers().GetRightMarker().GetPosition(), 2000 / 72.0, 1e-9);
    // 5 pixels of movement are enough: the right indent goes from 2000 to the upper limit, 468 -
    // 36 = 432.
    mBench.Drag(2000, kRulerTriangleRow, 2005, kRulerTriangleRow);
    ASSERT_EQ(Client().mSetSpecs.size(), 1u);
    EXPECT_EQ(Client().mSetSpecs.front().GetRightIndent(), 432);
    mBench.Drag(-144, kRulerTriangleRow, -150, kRulerTriangleRow);
    ASSERT_EQ(Client().mSetSpecs.size(), 2u);
    // The records were not cleared after the first drag, hence back(); the left indent ends at the
    // lower end zone.
    EXPECT_EQ(Client().mSetSpecs.back().GetLeftIndent(), 36);
}

// An exit on the top or bottom edge is moved just outside, to -1 or 27, so that the ruler sees the
// pointer as gone; an exit between them keeps its row. A drag keeps its y even far below.
TEST_F(RulerModelTest, TheViewsMouseEventsFollowTheRulersRules)
{
    mBench.SetUp(true);
    using Kind = OMRulerView::MouseKind;
    struct Case
    {
        const char* mName;
        Kind mKind;
        int mY;
        Qt::MouseButton mButton;
        Qt::KeyboardModifiers mModifiers;
        // Exits and drags report 0 clicks whatever count comes in: "drag below" passes 2 and
        // expects 0.
        int mClicks;
        int mExpectedY;
        // A right button or the Meta modifier makes a context click; on macOS Qt reports the
        // Control key as Meta.
        bool mContext;
        int mExpectedClicks;
    };
    const Case cases[] = {
        {"exit above", Kind::kExited, -5, Qt::NoButton, Qt::NoModifier, 0, -1, false, 0},
        {"exit on the top", Kind::kExited, 0, Qt::NoButton, Qt::NoModifier, 0, -1, false, 0},
        {"exit inside", Kind::kExited, 13, Qt::NoButton, Qt::NoModifier, 0, 13, false, 0},
        {"exit on the bottom", Kind::kExited, 26, Qt::NoButton, Qt::NoModifier, 0, 27, false, 0},
        {"exit below", Kind::kExited, 40, Qt::NoButton, Qt::NoModifier, 0, 27, false, 0},
        {"drag below", Kind::kDragged, 40, Qt::NoButton, Qt::NoModifier, 2, 40, false, 0},
        {"right press", Kind::kDown, 10, Qt::RightButton, Qt::NoModifier, 1, 10, true, 1},
        {"right release", Kind::kUp, 10, Qt::RightButton, Qt::NoModifier, 1, 10, true, 1},
        {"meta press", Kind::kDown, 10, Qt::LeftButton, Qt::MetaModifier, 2, 10, true, 2},
        {"plain press", Kind::kDown, 10, Qt::LeftButton, Qt::NoModifier, 2, 10, false, 2},
    };
    for (const Case& c : cases) {
        const OVMouseEvent event = mBench.View().CreateOVMouseEvent(
            c.mKind, QPoint(50, c.mY), c.mButton, c.mModifiers, c.mClicks);
        EXPECT_EQ(event.GetLocation().mY, c.mExpectedY) << c.mName;
        EXPECT_EQ(event.GetLocation().mX, 50) << c.mName;
        EXPECT_EQ(event.IsContextClick(), c.mContext) << c.mName;
        EXPECT_EQ(event.GetClickCount(), c.mExpectedClicks) << c.mName;
    }
}

} // namespace
