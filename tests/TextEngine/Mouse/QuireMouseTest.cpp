/*
 * Tests mouse tracking over a document: selecting by click and drag, auto-scroll pacing, link
 * callbacks and the classification of points. Simulated down, still-down and up events go through
 * the fixture's Drag and Click, and the resulting selection is compared as a pair of offsets. Time
 * comes from a global that the tests move by hand, and callbacks append their verbs to global
 * lists. The fixture clears these globals before each of its tests and takes the fake clock out
 * afterwards.
 */
#include "QuireMouse.h"

#include "QuireAutoScrollPacing.h"
#include "QuireLinks.h"
#include "QuirePagination.h"
#include "QuireScrolling.h"
#include "QuireTrackingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::int64_t gMouseNow = 0;

std::int64_t FakeClock()
{
    return gMouseNow;
}

struct AutoScrollCall
{
    std::int16_t h_verb;
    std::int16_t v_verb;
};
std::vector<AutoScrollCall> gAutoScrolls;

// Only notes the verbs and scrolls nothing itself, so a test can send the same point again and
// again.
void RecordAutoScroll(quire_document_ref, std::int16_t h_verb, std::int16_t v_verb, quire_point*,
                      std::int16_t)
{
    gAutoScrolls.push_back({h_verb, v_verb});
}

std::vector<std::int16_t> gLinkVerbs;

void RecordLink(quire_document_ref, quire_link*, std::int16_t verb, std::int32_t, const char*)
{
    gLinkVerbs.push_back(verb);
}

class QuireMouseTest : public QuireTrackingFixture
{
protected:
    QuireMouseTest()
    {
        gMouseNow = 0;
        gAutoScrolls.clear();
        gLinkVerbs.clear();
        quire_set_auto_scroll_clock(FakeClock);
    }
    ~QuireMouseTest() override { quire_set_auto_scroll_clock(nullptr); }
};

// Runs without the fixture, so it installs and removes the clock itself. Each wait is probed on
// both sides of its limit, and a refused call must not restart the wait: after 50000 is refused,
// one more unit is enough.
TEST(QuireAutoScrollPacingTest, StepsSlowDownThenSpeedUpOnTheInjectedClock)
{
    quire_set_auto_scroll_clock(FakeClock);
    gMouseNow = 1000000;
    quire_reset_auto_scroll();
    // The first step is due at once; the next eight wait more than 50000.
    EXPECT_TRUE(quire_take_auto_scroll_step());
    for (int step = 2; step <= 8; ++step) {
        gMouseNow += 50000;
        EXPECT_FALSE(quire_take_auto_scroll_step()) << step;
        gMouseNow += 1;
        EXPECT_TRUE(quire_take_auto_scroll_step()) << step;
    }
    EXPECT_EQ(quire_auto_scroll_steps(), 8);
    // Steps 9 to 24 wait more than 16666.
    for (int step = 9; step <= 24; ++step) {
        gMouseNow += 16666;
        EXPECT_FALSE(quire_take_auto_scroll_step()) << step;
        gMouseNow += 1;
        EXPECT_TRUE(quire_take_auto_scroll_step()) << step;
    }
    // Then every call on which the clock moved on; two at one time step once.
    gMouseNow += 1;
    EXPECT_TRUE(quire_take_auto_scroll_step());
    EXPECT_FALSE(quire_take_auto_scroll_step());
    // One step at once, seven in the first loop, sixteen in the second and one more make 25.
    EXPECT_EQ(quire_auto_scroll_steps(), 25);
    quire_reset_auto_scroll();
    EXPECT_EQ(quire_auto_scroll_steps(), 0);
    EXPECT_TRUE(quire_take_auto_scroll_step());
    quire_set_auto_scroll_clock(nullptr);
}

TEST_F(QuireMouseTest, DraggingBelowTheVisAreaScrollsAtThePacedRate)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line\r";
    Type(text);
    // The lock is a temporary and ends with this statement, before the first event is sent.
    StLockedDocument(mDocument)->hooks.auto_scroll = RecordAutoScroll;
    Drag(At(0), kQuireMouseDown);
    const quire_point below{200, 20};
    Drag(below, kQuireMouseStillDown, 0, true);
    Drag(below, kQuireMouseStillDown, 0, true); // same time: no second step
    gMouseNow = 50000;
    Drag(below, kQuireMouseStillDown, 0, true);
    gMouseNow = 50001;
    Drag(below, kQuireMouseStillDown, 0, true);
    // The calls at 0 and 50001 stepped. Those at 0 again and at 50000 came too early.
    ASSERT_EQ(gAutoScrolls.size(), 2u);
    EXPECT_EQ(gAutoScrolls[0].v_verb, -1);
    EXPECT_EQ(gAutoScrolls[0].h_verb, 0);
    // Back inside: the pacing starts again.
    Drag(At(5), kQuireMouseStillDown, 0, true);
    EXPECT_EQ(quire_auto_scroll_steps(), 0);

    // Pinned vertically, a point below the vis area does not scroll.
    StLockedDocument(mDocument)->extended_attributes |= kQuirePinVertical;
    // Far beyond any wait, so the pacing would allow a step and only the pinning can hold it back.
    gMouseNow = 900000;
    Drag(below, kQuireMouseStillDown, 0, true);
    EXPECT_EQ(gAutoScrolls.size(), 2u);
    Drag(below, kQuireMouseUp);
    EXPECT_FALSE(quire_get_extended_attributes(mDocument) & kQuireDragging);
}

// Words carry the space after them: "three " is 8 to 14. The word first clicked stays selected
// whichever way the drag goes, so the selection is the union of it and the word under the mouse.
// Over "two " that gives 4 to 14, over "four" 8 to 18.
TEST_F(QuireMouseTest, ADoubleClickSelectsAWordAndDraggingBackExtendsByWords)
{
    Type("one two three four");
    Drag(At(9), kQuireMouseDown, kQuireModWord);
    EXPECT_EQ(Selection(), std::make_pair(8, 14));
    // Back over "two": its start, with "three" kept.
    Drag(At(5), kQuireMouseStillDown, kQuireModWord | kQuireModStillDown);
    EXPECT_EQ(Selection(), std::make_pair(4, 14));
    // Forward again past the anchor word.
    Drag(At(15), kQuireMouseStillDown, kQuireModWord | kQuireModStillDown);
    EXPECT_EQ(Selection(), std::make_pair(8, 18));
    Drag(At(15), kQuireMouseUp, kQuireModWord);
    EXPECT_EQ(Count(), 1);
}

// The drag selects a range and then returns to its start. The mouse-up has to turn the empty range
// into an insertion point, which counts as no selected range.
TEST_F(QuireMouseTest, AMouseUpOnEqualEndsLeavesAnInsertionPoint)
{
    Type("one two three");
    Drag(At(2), kQuireMouseDown);
    Drag(At(6), kQuireMouseStillDown, kQuireModStillDown);
    EXPECT_EQ(Count(), 1);
    Drag(At(2), kQuireMouseStillDown, kQuireModStillDown);
    Drag(At(2), kQuireMouseUp);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
}

TEST_F(QuireMouseTest, ClicksOutsideTheTextGoToItsEnds)
{
    Type("one two\rthree four");
    struct Case
    {
        quire_point point;
        std::int32_t offset;
    };
    // Points are given vertical first. Above the text gives 0 and below it 18, whatever the
    // horizontal place. Right of the first line gives 7, before the return and not after it, and
    // left of the second gives 8.
    for (const Case c : {Case{{-30, 40}, 0}, Case{{500, 10}, 18}, Case{{5000, 400}, 18},
                         Case{{6, 2000}, 7}, Case{{18, -50}, 8}}) {
        Click(c.point);
        EXPECT_EQ(Selection(), std::make_pair(c.offset, c.offset))
            << c.point.v << ", " << c.point.h;
    }
    // The nearest boundary wins: 7 wide characters.
    Click({6, 10});
    EXPECT_EQ(Selection().first, 1);
    Click({6, 11});
    EXPECT_EQ(Selection().first, 2);
    // A shift-click extends from the insertion point.
    Click(At(5), kQuireModExtend);
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
}

// The link covers "link", offsets 8 to 12. The verbs heard are 0 for a press, 2 for a release and
// 1 for a double-click press. A click outside the range must not reach the callback.
TEST_F(QuireMouseTest, LinksHearDownDoubleClickAndUp)
{
    Type("see the link here");
    const std::int32_t range[2] = {8, 12};
    quire_new_target_link(mDocument, range, "target", RecordLink, 0, false);
    Drag(At(9), kQuireMouseDown);
    Drag(At(9), kQuireMouseUp);
    Drag(At(10), kQuireMouseDown, kQuireModWord);
    EXPECT_NE(Drag(At(10), kQuireMouseUp, kQuireModWord), 0);
    EXPECT_EQ(gLinkVerbs, (std::vector<std::int16_t>{0, 2, 1, 2}));
    gLinkVerbs.clear();
    Click(At(2));
    EXPECT_TRUE(gLinkVerbs.empty());
}

// A negative move takes the start back and a positive one takes the end forward, so moves in turn
// widen the range on both sides: 5 to 10 becomes 4 to 10, then 4 to 12.
TEST_F(QuireMouseTest, ExtendingByCharactersMovesTheNearEnd)
{
    Type("one two three");
    quire_set_selection(mDocument, 5, 10, 0, false);
    quire_move_selection(mDocument, -1, 0, false);
    EXPECT_EQ(Selection(), std::make_pair(4, 10));
    quire_move_selection(mDocument, 2, 0, false);
    EXPECT_EQ(Selection(), std::make_pair(4, 12));
    // Far past the end: clamped.
    quire_move_selection(mDocument, 100, 0, false);
    EXPECT_EQ(Selection(), std::make_pair(4, 13));
    // From an insertion point, as a shift-click would.
    quire_set_selection(mDocument, 6, 6, 0, false);
    quire_move_selection(mDocument, -3, 0, true);
    EXPECT_EQ(Selection(), std::make_pair(3, 6));
}

// The style flag covers "prot", 4 to 8. A drag begun inside at 5 is held at 8 although the mouse
// goes on to 11.
TEST_F(QuireMouseTest, ADragFromProtectedTextStaysInIt)
{
    Type("aaa prot bbb");
    QuireEditStyles(mDocument, 4, 8, [](quire_style_info& style) { style.style_flags = 0x40; });
    Drag(At(5), kQuireMouseDown);
    Drag(At(11), kQuireMouseStillDown, kQuireModStillDown);
    Drag(At(11), kQuireMouseUp);
    EXPECT_EQ(Selection(), std::make_pair(5, 8));
}

TEST_F(QuireMouseTest, PointsAreClassifiedAgainstTheAreasAndTheText)
{
    Type("one two\rthree");
    {
        // The inner scope releases the lock before any point is classified.
        StLockedDocument d(mDocument);
        quire_bounds_from_page_area(d.Get());
    }
    // The page area ends with the text, 24 down.
    struct Case
    {
        quire_point point;
        std::int16_t bits;
    };
    for (const Case c : {Case{{5, 5}, 0x000B}, Case{{-10, 5}, 0x0080}, Case{{500, 5}, 0x0100},
                         Case{{5, 500}, 0x0040}}) {
        EXPECT_EQ(quire_classify_point(mDocument, &c.point, nullptr), c.bits)
            << c.point.v << ", " << c.point.h;
    }
    const std::int32_t range[2] = {0, 3};
    quire_new_target_link(mDocument, range, "t", RecordLink, 0, false);
    const quire_point on_link{5, 8};
    // The link adds the bit 0x0400 to the 0x000B of a point inside the text. Characters are 7
    // wide, so 8 across falls on the second one, within the range 0 to 3.
    EXPECT_EQ(quire_classify_point(mDocument, &on_link, nullptr), 0x040B);
}

} // namespace
