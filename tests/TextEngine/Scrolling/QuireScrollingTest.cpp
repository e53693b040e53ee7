#include "QuireScrolling.h"

#include "QuireDevices.h"
#include "QuireDocuments.h"
#include "QuireLineBuildingTestSupport.h"
#include "QuireSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScrollLog
{
    std::vector<quire_point> notices; // hook 16 as {v, h}
    std::vector<std::int16_t> caret_verbs;
    std::vector<std::int32_t> progress;
};

ScrollLog& ScrollingLog()
{
    static ScrollLog log;
    return log;
}

void RecordScrollingNotice(quire_document_ref, std::int32_t dh, std::int32_t dv, std::int16_t)
{
    ScrollingLog().notices.push_back({dv, dh});
}

void RecordScrollingCaret(quire_document_ref, std::int16_t verb)
{
    ScrollingLog().caret_verbs.push_back(verb);
}

void RecordScrollingProgress(quire_document_ref, std::int16_t, std::int32_t done, std::int32_t)
{
    ScrollingLog().progress.push_back(done);
}

// Lines 12 high in an area 432 wide, seen through a vis area 120 high and
// 200 wide.
class QuireScrollingTest : public QuireLineBuildingFixture
{
protected:
    QuireScrollingTest()
    {
        ScrollingLog() = {};
        StLockedDocument d(mDocument);
        d->hooks.scroll_notice = RecordScrollingNotice;
        d->hooks.caret = RecordScrollingCaret;
        d->hooks.progress = RecordScrollingProgress;
        SetVis({0, 0, 120, 200});
    }

    void SetVis(const quire_rect& vis)
    {
        StLockedDocument d(mDocument);
        quire_set_shape_rect(d->vis_area, &vis);
    }

    // n lines "line" of 12 each.
    void Lines(int n, std::vector<std::int32_t> sizes = {})
    {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "line\r";
        if (sizes.empty())
            sizes = {static_cast<std::int32_t>(text.size())};
        SetText(mDocument, text, sizes);
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }

    quire_point Position()
    {
        quire_point point{};
        quire_get_scroll_position(mDocument, &point);
        return point;
    }

    void Max(std::int32_t* h, std::int32_t* v)
    {
        StLockedDocument d(mDocument);
        quire_get_max_scroll(d.Get(), h, v);
    }

    void SetPosition(std::int32_t v, std::int32_t h = 0)
    {
        StLockedDocument d(mDocument);
        d->scroll_position = {v, h};
        d->display_offset = {v, h};
    }

    void SetBounds(const quire_rect& bounds)
    {
        StLockedDocument d(mDocument);
        d->page_bounds = bounds;
    }
};

TEST_F(QuireScrollingTest, AShortTextHasNoMaximaAndScrollsNowhere)
{
    Lines(3);
    BuildAll();
    std::int32_t h = -1;
    std::int32_t v = -1;
    Max(&h, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
    for (const quire_point distance : {quire_point{-50, 0}, {50, 0}, {0, -30}, {-5, 7}}) {
        quire_scroll(mDocument, distance.h, distance.v, 1);
        EXPECT_EQ(Position(), (quire_point{0, 0}));
    }
    EXPECT_TRUE(ScrollingLog().notices.empty());
    std::int32_t dh = 1;
    std::int32_t dv = 1;
    quire_get_scroll_change(mDocument, &dh, &dv);
    EXPECT_EQ(dh, 0);
    EXPECT_EQ(dv, 0);
}

TEST_F(QuireScrollingTest, MaximaComeFromTheExtentPlusExtrasLessTheVisArea)
{
    SetBounds({0, 0, 1000, 500});
    std::int32_t h = 0;
    std::int32_t v = 0;
    Max(&h, &v);
    EXPECT_EQ(v, 880);
    EXPECT_EQ(h, 300);
    quire_set_scroll_params(mDocument, 0, 0, 10, 20);
    Max(&h, &v);
    EXPECT_EQ(v, 900);
    EXPECT_EQ(h, 310);
    std::int16_t extra = 0;
    quire_get_scroll_params(mDocument, nullptr, nullptr, nullptr, &extra);
    EXPECT_EQ(extra, 20);
}

TEST_F(QuireScrollingTest, BarValuesFitSixteenBitsAndTheMaximumMapsExactly)
{
    struct Case
    {
        std::int32_t bottom;
        std::int32_t divisor;
    };
    for (const Case c : {Case{16367, 1}, Case{16368, 2}, Case{40000, 4}, Case{2000000, 128}}) {
        SetBounds({0, 0, c.bottom, 200});
        StLockedDocument d(mDocument);
        quire_scroll_divisors s{};
        quire_get_scroll_divisors(d.Get(), &s);
        EXPECT_EQ(s.v_divisor, c.divisor) << c.bottom;
        EXPECT_EQ(s.v_max, c.bottom - 120) << c.bottom;
        EXPECT_LE(s.v_max_value, kQuireMaxBarValue) << c.bottom;
    }

    SetBounds({0, 0, 40003, 200});
    std::int16_t value = 0;
    std::int16_t max_value = 0;
    SetPosition(39883);
    quire_get_scroll_values(mDocument, nullptr, &value, nullptr, &max_value);
    EXPECT_EQ(max_value, 39883 / 4);
    EXPECT_EQ(value, max_value);
    SetPosition(39879);
    quire_get_scroll_values(mDocument, nullptr, &value, nullptr, nullptr);
    EXPECT_EQ(value, 39879 / 4);
}

TEST_F(QuireScrollingTest, ScrollValuesReportWhetherAnythingChanged)
{
    SetBounds({0, 0, 1000, 200});
    std::int16_t h = 0;
    std::int16_t v = 0;
    std::int16_t h_max = 0;
    std::int16_t v_max = 0;
    EXPECT_TRUE(quire_get_scroll_values(mDocument, &h, &v, &h_max, &v_max));
    EXPECT_EQ(v_max, 880);
    EXPECT_FALSE(quire_get_scroll_values(mDocument, &h, &v, &h_max, &v_max));
    quire_scroll(mDocument, 0, -40, 0);
    EXPECT_TRUE(quire_get_scroll_values(mDocument, &h, &v, &h_max, &v_max));
    EXPECT_EQ(v, 40);
    EXPECT_FALSE(quire_get_scroll_values(mDocument, nullptr, &v, nullptr, nullptr));
}

TEST_F(QuireScrollingTest, AlignmentRoundsDistancesUpAndTheMaximumDown)
{
    SetBounds({0, 0, 1003, 200});
    quire_set_scroll_align(mDocument, 0, 4);
    std::int16_t h_exponent = 0;
    std::int16_t v_exponent = 0;
    quire_get_scroll_align(mDocument, &h_exponent, &v_exponent);
    EXPECT_EQ(h_exponent, 1);
    EXPECT_EQ(v_exponent, 4);
    std::int32_t v_max = 0;
    Max(nullptr, &v_max);
    EXPECT_EQ(v_max, 880); // 883 down to a multiple of 8

    quire_scroll(mDocument, 0, -5, 0);
    EXPECT_EQ(Position().v, 8);
    quire_scroll(mDocument, 0, 3, 0);
    EXPECT_EQ(Position().v, 0);

    // 0 and 1 leave the mask as it was.
    quire_set_scroll_align(mDocument, 1, 1);
    quire_set_scroll_align(mDocument, 0, 0);
    quire_get_scroll_align(mDocument, &h_exponent, &v_exponent);
    EXPECT_EQ(v_exponent, 4);
}

TEST_F(QuireScrollingTest, VerbsGoToTheEndsAndHome)
{
    SetBounds({0, 0, 1000, 500});
    struct Case
    {
        std::int16_t h_verb;
        std::int16_t v_verb;
        quire_point start;
        quire_point expected;
    };
    for (const Case c : {
             Case{0, 4, {0, 0}, {880, 0}},         // vertical 4: bottom
             Case{-4, 0, {0, 0}, {0, 300}},        // horizontal -4: right end
             Case{4, 0, {0, 100}, {0, 0}},         // horizontal 4: home
             Case{0, -4, {500, 0}, {0, 0}},        // vertical -4: home
             Case{3, 3, {500, 100}, {0, 0}},       // 3: home
             Case{-3, -3, {500, 100}, {880, 200}}, // -3: away by the position
             Case{-2, 0, {0, 0}, {0, 200}},        // page: the vis width
         }) {
        SetPosition(c.start.v, c.start.h);
        quire_scroll_by_verbs(mDocument, c.h_verb, c.v_verb, 0);
        EXPECT_EQ(Position(), c.expected) << c.h_verb << " " << c.v_verb;
    }
    // The horizontal unit is an eighth of the vis width.
    StLockedDocument d(mDocument);
    EXPECT_EQ(quire_get_h_scroll_amount(d.Get(), 1), 25);
    EXPECT_EQ(quire_get_h_scroll_amount(d.Get(), -1), -25);
}

TEST_F(QuireScrollingTest, TheVerticalUnitRevealsTheLineCutByAnEdge)
{
    Lines(40);
    BuildAll();
    StLockedDocument d(mDocument);
    // No line is cut by the top edge at 0: the default unit.
    EXPECT_EQ(quire_get_v_scroll_amount(d.Get(), 1), 16);
    // No line is cut by the bottom edge at 120 either: the next line comes
    // into view whole.
    EXPECT_EQ(quire_get_v_scroll_amount(d.Get(), -1), -12);
    d->scroll_position = d->display_offset = {33, 0};
    // The line from 24 to 36 is cut by the top edge at 33.
    EXPECT_EQ(quire_get_v_scroll_amount(d.Get(), 1), 9);
    // The line from 144 to 156 is cut by the bottom edge at 153.
    EXPECT_EQ(quire_get_v_scroll_amount(d.Get(), -1), -3);
    // A page is the vis height less the part of that line in view.
    EXPECT_EQ(quire_get_v_scroll_amount(d.Get(), -2), -(120 - 9));
    d->scroll_params[1] = 5;
    EXPECT_EQ(quire_get_v_scroll_amount(d.Get(), -1), -5);
}

TEST_F(QuireScrollingTest, TheDisplayOffsetFollowsUnlessItIsKept)
{
    SetBounds({0, 0, 1000, 500});
    quire_scroll(mDocument, -10, -40, 0);
    {
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->display_offset, (quire_point{40, 10}));
        EXPECT_TRUE(d->attributes & kQuireLayoutChanged);
        d->attributes |= kQuireFixedDisplayOffset;
    }
    quire_scroll(mDocument, 0, -40, 0);
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->scroll_position, (quire_point{80, 10}));
    EXPECT_EQ(d->display_offset, (quire_point{40, 10}));
    EXPECT_EQ(d->previous_scroll, (quire_point{40, 10}));
}

TEST_F(QuireScrollingTest, TheNoticeBracketsEachAxisVerticalFirst)
{
    SetBounds({0, 0, 1000, 500});
    quire_scroll(mDocument, -10, -40, 1);
    // Each notice gives previous less current.
    const std::vector<quire_point> expected{{-40, 0}, {0, 0}, {0, -10}, {0, 0}};
    EXPECT_EQ(ScrollingLog().notices, expected);
    // The caret comes off before the scroll and back after it.
    EXPECT_EQ(ScrollingLog().caret_verbs, (std::vector<std::int16_t>{8}));
    ScrollingLog() = {};
    StLockedDocument(mDocument)->attributes |= kQuireCaretShown;
    quire_scroll(mDocument, 0, 40, 1);
    EXPECT_EQ(ScrollingLog().caret_verbs, (std::vector<std::int16_t>{4, 8}));
}

TEST_F(QuireScrollingTest, ComputingLeavesThePositionUnlessKept)
{
    SetBounds({0, 0, 1000, 500});
    std::int32_t h = 0;
    std::int32_t v = 0;
    quire_compute_scroll(mDocument, 0, 4, false, false, &h, &v);
    EXPECT_EQ(v, -880);
    EXPECT_EQ(Position(), (quire_point{0, 0}));
    EXPECT_TRUE(ScrollingLog().notices.empty());
    quire_compute_scroll(mDocument, 0, 4, true, true, &h, &v);
    EXPECT_EQ(Position(), (quire_point{880, 0}));
    StLockedDocument d(mDocument);
    // The display offset is the caller's to move; the vis area went along.
    EXPECT_EQ(d->display_offset, (quire_point{0, 0}));
    quire_rect vis{};
    quire_get_shape_bounds(d->vis_area, &vis);
    EXPECT_EQ(vis, (quire_rect{880, 0, 1000, 200}));
}

TEST_F(QuireScrollingTest, PinningBringsAPositionPastTheMaximumBack)
{
    SetBounds({0, 0, 1000, 500});
    SetPosition(950, 400);
    Lines(200);
    BuildAll(); // 2400 high: nothing to pin vertically
    EXPECT_TRUE(quire_pin_scroll(mDocument, 0));
    EXPECT_EQ(Position(), (quire_point{950, 300}));
    EXPECT_FALSE(quire_pin_scroll(mDocument, 0));
}

TEST_F(QuireScrollingTest, ABarDragToTheMaximumLandsOnTheMaximum)
{
    // Twenty blocks of ten lines; only the first is built, so the maximum
    // grows while the drag builds the rest.
    Lines(200, std::vector<std::int32_t>(20, 50));
    {
        StLockedDocument d(mDocument);
        quire_build_block_lines(d.Get(), Block(d, 0), nullptr, false);
    }
    std::int16_t v_max_value = 0;
    quire_get_scroll_values(mDocument, nullptr, nullptr, nullptr, &v_max_value);
    EXPECT_EQ(v_max_value, 0);
    {
        StLockedDocument d(mDocument);
        d->page_bounds.bottom = 1200; // as if half the text were laid out
    }
    quire_get_scroll_values(mDocument, nullptr, nullptr, nullptr, &v_max_value);
    EXPECT_EQ(v_max_value, 1080);
    quire_set_scroll_values(mDocument, 0, v_max_value, false, 0);
    std::int32_t v_max = 0;
    Max(nullptr, &v_max);
    EXPECT_GT(v_max, 1080);
    EXPECT_EQ(Position().v, v_max);
    // Building more than one block is reported.
    ASSERT_FALSE(ScrollingLog().progress.empty());
    EXPECT_EQ(ScrollingLog().progress.back(), 20);
}

TEST_F(QuireScrollingTest, ABarDragToTheMiddleKeepsItsFraction)
{
    Lines(200, std::vector<std::int32_t>(20, 50));
    BuildAll();
    quire_set_scroll_values(mDocument, 0, 1140, false, 1);
    EXPECT_EQ(Position().v, 1140);
    // One redraw, with the notice around it.
    EXPECT_EQ(ScrollingLog().notices.size(), 2u);
    quire_set_scroll_values(mDocument, 0, 1135, true, 0);
    // Aligned to the line boundary above.
    EXPECT_EQ(Position().v, 1128);
}

TEST_F(QuireScrollingTest, AutoScrollKeepsTheTrackedPointOnItsTextWhenTheOffsetIsKept)
{
    Lines(200);
    BuildAll();
    quire_point point{130, 50};
    // A unit down: the line below the vis area comes into view.
    quire_default_auto_scroll(mDocument, 0, -1, &point, 0);
    EXPECT_EQ(Position().v, 12);
    EXPECT_EQ(point, (quire_point{130, 50}));
    StLockedDocument(mDocument)->attributes |= kQuireFixedDisplayOffset;
    quire_default_auto_scroll(mDocument, 0, -1, &point, 0);
    EXPECT_EQ(Position().v, 24);
    EXPECT_EQ(point, (quire_point{142, 50}));
}

TEST_F(QuireScrollingTest, AVisibleOffsetNeedsNoScroll)
{
    Lines(40);
    BuildAll();
    EXPECT_FALSE(quire_scroll_to_offset(mDocument, 5, 0, 0, false, 0));
    EXPECT_EQ(Position(), (quire_point{0, 0}));
    // Line 20 is 240 to 252: its bottom comes to the vis bottom.
    EXPECT_TRUE(quire_scroll_to_offset(mDocument, 100, 0, 0, false, 0));
    EXPECT_EQ(Position(), (quire_point{132, 0}));
    // With a margin it stops that far inside; back up to the first line.
    EXPECT_TRUE(quire_scroll_to_offset(mDocument, 0, 0, 10, false, 0));
    EXPECT_EQ(Position(), (quire_point{0, 0}));
}

TEST_F(QuireScrollingTest, APinnedAxisNeverScrollsToRevealAnOffset)
{
    Lines(3);
    BuildAll();
    SetVis({0, 0, 120, 20});
    SetBounds({0, 0, 36, 432});
    // "line" ends at 28, right of a vis area 20 wide.
    EXPECT_TRUE(quire_scroll_to_offset(mDocument, 4, 0, 0, false, 0));
    EXPECT_GT(Position().h, 0);
    SetPosition(0, 0);
    StLockedDocument(mDocument)->extended_attributes |= kQuirePinHorizontal;
    EXPECT_FALSE(quire_scroll_to_offset(mDocument, 4, 0, 0, false, 0));
    EXPECT_EQ(Position(), (quire_point{0, 0}));
}

TEST_F(QuireScrollingTest, TheCaretCanKeepItsPlaceInTheWindow)
{
    Lines(40);
    BuildAll();
    quire_set_selection(mDocument, 10, 10, 0, false);
    {
        StLockedDocument d(mDocument);
        d->doc_info.flags |= kQuireCaretKeepsWindowPlace;
        d->caret_window_position = {30, 1};
    }
    quire_scroll(mDocument, 0, -12, 1);
    std::int32_t low = 0;
    std::int32_t high = 0;
    quire_get_selection(mDocument, &low, &high);
    // The line under the caret's window place is now the fourth.
    EXPECT_EQ(low, 15);
    EXPECT_EQ(high, 15);
    EXPECT_EQ(ScrollingLog().caret_verbs.back(), 8);
}

} // namespace
