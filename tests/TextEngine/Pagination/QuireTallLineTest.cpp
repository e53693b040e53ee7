#include "QuirePaginationTestSupport.h"

#include "QuireInsertion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The insets every page gets, and the highest page they were asked for. Past
// kPageCap pages there are none, so that a layout pushing a line down the
// pages ends (where the line fits) and the test fails instead of hanging.
constexpr std::int32_t kPageCap = 40;
quire_rect gInsets{};
std::int32_t gHighestPage = 0;

void PageInsets(quire_document_ref, std::int32_t page, quire_rect* insets)
{
    gHighestPage = std::max(gHighestPage, page);
    if (page <= kPageCap)
        *insets = gInsets;
}

class QuireTallLineTest : public QuirePaginationFixture
{
protected:
    QuireTallLineTest()
    {
        gInsets = {};
        gHighestPage = 0;
        StLockedDocument(mDocument)->hooks.page_change = PageInsets;
    }

    static constexpr std::int32_t kGap = 20;
};

// A line that no page can hold stays at the top of the page it reaches:
// the next line goes to the next page, and no page is left empty.
TEST_F(QuireTallLineTest, PagesWithoutRoomStillTakeALineEach)
{
    struct Case
    {
        const char* name;
        quire_rect page;
        quire_rect insets; // top, left, bottom, right
    };
    const Case cases[] = {
        {"insets fill the page", {0, 0, 144, 432}, {72, 0, 72, 0}},
        {"insets overlap", {0, 0, 100, 432}, {72, 0, 72, 0}},
        {"bottom inset over the page", {0, 0, 50, 432}, {0, 0, 72, 0}},
        {"page lower than a line", {0, 0, 10, 432}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gInsets = c.insets;
        gHighestPage = 0;
        Areas({c.page}, kQuireRepeatDown, kGap);
        Text("one\rtwo\rthree");
        Relayout();
        const std::int32_t step = c.page.bottom + kGap;
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 3u);
        for (std::int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].area, i);
            EXPECT_EQ(lines[i].top, i * step + c.insets.top);
        }
        EXPECT_LE(gHighestPage, 4);
        EXPECT_EQ(quire_get_page_count(mDocument), 3);
    }
}

// Typing into a text whose page has no room, key by key as the keyboard
// does: every keystroke rebuilds the line, which stays on its page, and the
// paragraph after a return gets the next page.
TEST_F(QuireTallLineTest, TypingOnAPageWithoutRoom)
{
    gInsets = {72, 0, 72, 0};
    Areas({{0, 0, 100, 432}}, kQuireRepeatDown, kGap);
    Text("");
    BuildAll();
    const std::string typed = "hi there.\rnext";
    for (std::size_t i = 0; i < typed.size(); ++i) {
        StLockedDocument d(mDocument);
        quire_change_record change{};
        const auto byte = static_cast<std::uint8_t>(typed[i]);
        quire_insert_bytes(d.Get(), &byte, 1, static_cast<std::int32_t>(i), &change, 2);
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].area, 0);
    EXPECT_EQ(lines[0].top, 72);
    EXPECT_EQ(lines[1].start, 10);
    EXPECT_EQ(lines[1].area, 1);
    EXPECT_EQ(lines[1].top, 100 + kGap + 72);
    EXPECT_LE(gHighestPage, 3);
}

// A line too tall for one area of its page still moves on to a later area
// that holds it; when none within a page's turn does, it keeps its area.
TEST_F(QuireTallLineTest, TooTallForAnAreaMovesOnlyToOneThatHoldsIt)
{
    // An 8-high band above a column, then the same band above a 10-high one.
    Areas({{0, 0, 8, 432}, {20, 0, 120, 432}}, kQuireRepeatDown, kGap);
    Text(ShortParagraphs(2));
    Relayout();
    EXPECT_EQ(Line(0).area, 1);
    EXPECT_EQ(Line(0).top, 20);
    EXPECT_EQ(Line(5).top, 32);

    Areas({{0, 0, 8, 432}, {20, 0, 30, 432}}, kQuireRepeatDown, kGap);
    Relayout();
    EXPECT_EQ(Line(0).area, 0);
    EXPECT_EQ(Line(0).top, 0);
    EXPECT_EQ(Line(5).area, 1);
    EXPECT_EQ(Line(5).top, 20);
    EXPECT_EQ(Line(10).area, 2);
    EXPECT_EQ(Line(10).top, 30 + kGap);
    EXPECT_LE(gHighestPage, 3);
}

// A line pushed out of an area is moved as it is only into an area that
// holds it above the page's bottom inset; one that does not is passed by.
TEST_F(QuireTallLineTest, MovedLineNeedsRoomAboveTheBottomInset)
{
    gInsets = {0, 0, 30, 0};
    // Below the bottom inset: room for five lines, then none, then plenty.
    Areas({{0, 0, 100, 432}, {110, 0, 150, 432}, {160, 0, 250, 432}}, kQuireRepeatDown, kGap);
    Text(ShortParagraphs(6));
    Relayout();
    EXPECT_EQ(Line(20).area, 0);
    EXPECT_EQ(Line(25).area, 2);
    EXPECT_EQ(Line(25).top, 160);
}

} // namespace
