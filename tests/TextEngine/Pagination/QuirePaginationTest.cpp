#include "QuirePaginationTestSupport.h"

#include "QuireAttributes.h"
#include "QuireDeletion.h"
#include "QuireExclusions.h"
#include "QuireInsertion.h"
#include "QuireMouse.h"
#include "QuirePageBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::int32_t>& BuiltCodes()
{
    static std::vector<std::int32_t> codes;
    return codes;
}

std::int32_t RecordBuilt(quire_document_ref document, quire_text_block* block, void* change,
                         std::int32_t first, std::int32_t end, std::int32_t result)
{
    BuiltCodes().push_back(result);
    return quire_block_built(document, block, change, first, end, result);
}

class QuirePaginationTest : public QuirePaginationFixture
{
protected:
    // A paragraph typed or removed at the fifth character, in the first
    // block: the second block, built before, only moves.
    void EditAboveTheSecondBlock(bool insert)
    {
        BuildAll();
        BuiltCodes().clear();
        if (insert)
            quire_insert_text(mDocument, "x\r", 2, 5, 2, 0, 0);
        else {
            const std::int32_t paragraph[2] = {5, 10};
            quire_delete_text(mDocument, paragraph, 0);
        }
        BuildAll();
        ASSERT_EQ(BuiltCodes().size(), 2u);
        EXPECT_EQ(BuiltCodes()[1], kQuireBlockOnlyMoved);
    }
};

TEST_F(QuirePaginationTest, LinesFlowFromPageToPage)
{
    Areas({kOnePage}, kQuireRepeatDown, 20);
    Text(ShortParagraphs(25));
    BuildAll();
    EXPECT_EQ(AreaStarts(), (std::vector<std::int32_t>{50, 100}));
    EXPECT_EQ(Line(50).top, 140); // the second page, after the gap
    EXPECT_EQ(Line(55).top, 152);
}

// A full build that hook 34 lets stop leaves the rest of its block unbuilt
// for the after-build hook to place page by page. Where that hook leaves the
// rest unbuilt, the engine builds it: wherever the build stops (on the first
// page, the next, after one line or many), every line stands where a build
// without the stop puts it.
TEST_F(QuirePaginationTest, AFullBuildLetStopIsFinishedWhenTheHookLeavesTheRest)
{
    struct Stop
    {
        std::int32_t pages;
        std::int32_t lines;
    };
    static Stop stop;
    const auto stopHook = [](quire_document_ref, const quire_text_block*, std::int32_t* pages,
                             std::int32_t* lines) {
        *pages = stop.pages;
        *lines = stop.lines;
        return true;
    };
    const auto places = [this] {
        std::vector<std::int32_t> places;
        for (const LineAt& line : Lines())
            places.insert(places.end(), {line.start, line.area, line.top, line.bottom});
        return places;
    };
    Areas({kOnePage}, kQuireRepeatDown, 20);
    Text(ShortParagraphs(12) + LongParagraph(300) + ShortParagraphs(30));
    BuildAll();
    const std::vector<std::int32_t> whole = places();
    ASSERT_GT(AreaStarts().size(), 4U);
    for (const Stop s : {Stop{0, 1}, Stop{0, 7}, Stop{1, 5}, Stop{2, 0}, Stop{3, 9}}) {
        SCOPED_TRACE(testing::Message() << s.pages << " pages, " << s.lines << " lines");
        stop = s;
        StLockedDocument(mDocument)->hooks.full_build_stop = stopHook;
        Relayout();
        EXPECT_EQ(places(), whole);
        StLockedDocument d(mDocument);
        EXPECT_EQ(quire_unbuilt_lines_from(*Block(d, 0)), -1);
    }
}

// The offset under a point is found among the blocks laid out down to the
// first below the point. A block still to lay out (as after a key in a block
// above it) whose lines all stand lower than the last line laid out, further
// from the point than a block already found, cannot hold the nearest line:
// it is left for later, and the answer is that of the text laid out whole.
// With two columns a page, where the block before ends in the first column,
// the next may begin at the top of the second, beside the point: it is laid
// out for every point.
TEST_F(QuirePaginationTest, APointLaysOutNoBlockThatCannotHoldItsLine)
{
    struct Case
    {
        const char* name;
        std::vector<quire_rect> areas;
        bool leavesBlocks;
    };
    const std::vector<Case> cases{
        {"one column", {kOnePage}, true},
        {"two columns", {{0, 0, kPage, 200}, {0, 232, kPage, 432}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Areas(c.areas, kQuireRepeatDown, 20);
        // Blocks of 25, 25 and 10 lines: the first ends on the third page,
        // or in the first column of the second.
        Text(ShortParagraphs(60), {125, 125, 50});
        BuildAll();
        const auto perPage = static_cast<std::int32_t>(c.areas.size());
        const auto pointOn = [perPage](const LineAt& line) {
            return quire_point{line.top + 1, line.area % perPage == 1 ? 233 : 1};
        };
        const auto hit = [this](quire_point point) {
            return quire_default_point_to_offset(mDocument, &point, 0, nullptr);
        };
        const std::vector<LineAt> lines = Lines();
        ASSERT_EQ(lines.size(), 61U) << "and the empty line after the last mark";
        std::vector<std::int32_t> whole;
        for (const LineAt& line : lines)
            whole.push_back(hit(pointOn(line)));

        int left = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            {
                StLockedDocument d(mDocument);
                Block(d, 1)->flags |= kQuireBlockMove;
                Block(d, 2)->flags |= kQuireBlockMove;
            }
            EXPECT_EQ(hit(pointOn(lines[i])), whole[i]);
            StLockedDocument d(mDocument);
            left += (Block(d, 1)->flags & kQuireBlockMove) ? 1 : 0;
        }
        if (c.leavesBlocks)
            EXPECT_GE(left, 20) << "points on the first block's lines lay out no other";
        else
            EXPECT_EQ(left, 0);
        BuildAll();
    }
}

// A paragraph whose first line goes over to the next page leaves its space
// above behind: the line begins at the page's top, not above it in the gap
// or the page's top margin.
TEST_F(QuirePaginationTest, AParagraphBeginningAPageDropsItsSpaceAbove)
{
    for (const std::int32_t gap : {0, 20}) {
        SCOPED_TRACE(gap);
        Areas({kOnePage}, kQuireRepeatDown, gap);
        const std::string text = ShortParagraphs(25);
        Text(text);
        QuireEditParagraphs(mDocument, 0, static_cast<std::int32_t>(text.size()),
                            [](par_info& par) { par.top_extra = 6; });
        Relayout();
        const std::vector<std::int32_t> starts = AreaStarts();
        ASSERT_FALSE(starts.empty());
        const LineAt first = Line(starts[0]);
        EXPECT_EQ(first.area, 1);
        EXPECT_EQ(first.top, kPage + gap);
    }
}

TEST_F(QuirePaginationTest, PageAndColumnBreaksStartTheNextPageOrArea)
{
    // Two columns a page.
    Areas({{0, 0, kPage, 200}, {0, 232, kPage, 432}}, kQuireRepeatDown, 20);
    Text("aa\x0E"
         "bb\r"
         "cc\x0C"
         "dd\r");
    BuildAll();
    EXPECT_EQ(Line(3).area, 1); // after the column break
    EXPECT_EQ(Line(3).top, 0);
    EXPECT_EQ(Line(9).area, 2); // after the page break, from the second column
    EXPECT_EQ(Line(9).top, kPage + 20);

    // A page break in the first column skips the second.
    Text("aa\x0C"
         "bb\r");
    BuildAll();
    EXPECT_EQ(Line(3).area, 2);
}

TEST_F(QuirePaginationTest, ParagraphThatStartsANewArea)
{
    for (const std::int32_t flags : {kQuireRepeatDown, kQuireLastAreaKeepsSize}) {
        SCOPED_TRACE(flags);
        Areas({{0, 0, kPage, 200}, {0, 232, kPage, 432}}, flags);
        Text(ShortParagraphs(3));
        ParClass(5, 9, kQuireStartsNewArea);
        Relayout();
        // With repeat a new area is the next page; without, the next column.
        const std::int32_t area = flags == kQuireRepeatDown ? 2 : 1;
        EXPECT_EQ(Line(5).area, area);
        EXPECT_EQ(Line(10).area, area);
    }
    Areas({{0, 0, kPage, 200}, {0, 232, kPage, 432}}, 0);
    Relayout();
    EXPECT_EQ(Line(5).area, 0); // the rule needs repeat or a fixed last area
}

std::vector<std::int32_t> gPages;

void RecordPage(quire_document_ref, std::int32_t page, quire_rect* insets)
{
    gPages.push_back(page);
    *insets = {10, 0, 0, 0};
}

TEST_F(QuirePaginationTest, PageChangeHookOncePerPageWithInsets)
{
    gPages.clear();
    StLockedDocument(mDocument)->hooks.page_change = RecordPage;
    Areas({kOnePage}, kQuireRepeatDown);
    Text(ShortParagraphs(25));
    BuildAll();
    EXPECT_EQ(gPages, (std::vector<std::int32_t>{1, 2, 3}));
    // The top inset of 10 leaves room for 9 lines a page.
    EXPECT_EQ(Line(0).top, 10);
    EXPECT_EQ(AreaStarts(), (std::vector<std::int32_t>{45, 90}));
    EXPECT_EQ(Line(45).top, kPage + 10);
}

TEST_F(QuirePaginationTest, NarrowAreasAreSkipped)
{
    Areas({{0, 0, kPage, 10}, {0, 14, kPage, 20}, {0, 40, kPage, 432}}, 0);
    Text(ShortParagraphs(3));
    BuildAll();
    for (const auto& line : Lines())
        EXPECT_EQ(line.area, 2) << line.start;
}

TEST_F(QuirePaginationTest, LastAreaOfARepeatlessPageGrowsWithTheText)
{
    Areas({{0, 0, 50, 432}}, 0);
    Text(ShortParagraphs(10));
    BuildAll();
    StLockedDocument d(mDocument);
    const auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area));
    // Ten paragraphs and the empty line after the last.
    EXPECT_EQ(rects[1].bottom, 132);
    EXPECT_EQ(d->page_bounds.bottom, 132);
    EXPECT_EQ(quire_get_page_count(mDocument), 1);
}

TEST_F(QuirePaginationTest, PageCountsAgree)
{
    Areas({kOnePage}, kQuireRepeatDown, 20);
    Text(ShortParagraphs(25));
    BuildAll();
    quire_rect bounds{};
    EXPECT_EQ(quire_count_pages(mDocument, &bounds), 3);
    EXPECT_EQ(bounds, (quire_rect{280, 0, 400, 432}));
    EXPECT_EQ(quire_get_page_count(mDocument), 3);
}

// Pages go on counting past 65,536: pages one line tall, a paragraph to a
// page, and the empty line after the last paragraph on a page of its own.
TEST_F(QuirePaginationTest, PagesPastSixtyFiveThousandAreCountedOn)
{
    constexpr std::int32_t kPages = 70000;
    constexpr std::int32_t kLine = 12;
    constexpr std::int32_t kGap = 2;
    Areas({{0, 0, kLine, 432}}, kQuireRepeatDown, kGap);
    // "line\r" a paragraph, in blocks of a thousand paragraphs.
    const std::string text = ShortParagraphs(kPages - 1);
    std::vector<std::int32_t> sizes(kPages / 1000, 5000);
    sizes.back() -= 5;
    Text(text, sizes);
    BuildAll();
    EXPECT_EQ(quire_count_pages(mDocument, nullptr), kPages);
    EXPECT_EQ(quire_get_page_count(mDocument), kPages);
    const std::vector<LineAt> lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kPages));
    StLockedDocument d(mDocument);
    for (const std::int32_t page : {0, 65535, 65536, 65537, kPages - 1}) {
        SCOPED_TRACE(page);
        const LineAt& line = lines[static_cast<std::size_t>(page)];
        EXPECT_EQ(line.area, page);
        EXPECT_EQ(line.top, page * (kLine + kGap));
        const quire_point corner{line.top, 0};
        EXPECT_EQ(quire_page_of_point(d.Get(), &corner, nullptr, nullptr, nullptr, nullptr, false),
                  page);
    }
}

// A block pushed down or pulled up by an edit above it is placed again line
// by line on the repeated pages, not measured again, its paragraphs' first
// lines too: one with space above loses it where it is sent on to a new
// column and takes it back where it comes to stand below another line, the
// block's own first line as well (the lines before it have moved already).
// The lines land where a layout from scratch puts them.
TEST_F(QuirePaginationTest, BlockPushedAcrossAPageIsMovedOrRebuilt)
{
    // Space above is given to the second block's paragraphs after its first,
    // and to its first and the first block's where told.
    struct Case
    {
        const char* name;
        std::string second_block;
        std::int32_t space_above;
        bool block_opens_with_space;
        bool first_block_spaced;
        int first_paragraphs = 7;
    };
    const std::vector<Case> cases{
        {"one long paragraph", LongParagraph(150), 0, false, false},
        {"short paragraphs", ShortParagraphs(40), 0, false, false},
        {"short paragraphs with space above", ShortParagraphs(40), 6, false, true},
        {"a long paragraph between paragraphs with space above",
         ShortParagraphs(5) + LongParagraph(60) + ShortParagraphs(20), 6, false, true},
        {"a block opening with space above at a column's top", ShortParagraphs(40), 6, true, true},
        {"a block opening with space above within a column", ShortParagraphs(40), 6, true, false,
         3},
    };
    struct Edit
    {
        const char* name;
        bool insert;
    };
    for (const Case& c : cases) {
        for (const Edit edit :
             {Edit{"a paragraph typed above", true}, Edit{"a paragraph removed above", false}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + edit.name);
            // Two columns of one width a page: lines keep their breaks in either.
            Areas({{0, 0, kPage, 200}, {0, 232, kPage, 432}}, kQuireRepeatDown, 20);
            StLockedDocument(mDocument)->hooks.block_built = RecordBuilt;
            const std::string first = ShortParagraphs(c.first_paragraphs);
            const std::string text = first + c.second_block;
            Text(text, {static_cast<std::int32_t>(first.size()),
                        static_cast<std::int32_t>(c.second_block.size())});
            const auto space = [&](par_info& par) { par.top_extra = c.space_above; };
            const auto opening = static_cast<std::int32_t>(first.size());
            if (c.space_above != 0) {
                if (c.first_block_spaced)
                    QuireEditParagraphs(mDocument, 0, opening - 2, space);
                QuireEditParagraphs(mDocument, c.block_opens_with_space ? opening : opening + 6,
                                    static_cast<std::int32_t>(text.size()), space);
            }
            ASSERT_NO_FATAL_FAILURE(EditAboveTheSecondBlock(edit.insert));
            const auto placed = Lines();
            ASSERT_GT(placed.size(), 20u);
            EXPECT_GT(placed.back().area, 2); // the second block crosses pages
            Relayout();
            const auto fresh = Lines();
            ASSERT_EQ(placed.size(), fresh.size());
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(placed[i].start, fresh[i].start);
                EXPECT_EQ(placed[i].area, fresh[i].area);
                EXPECT_EQ(placed[i].top, fresh[i].top);
                EXPECT_EQ(placed[i].bottom, fresh[i].bottom);
            }
        }
    }
}

std::int32_t gBottomInset = 0;

void BottomInset(quire_document_ref, std::int32_t, quire_rect* insets)
{
    *insets = {0, 0, gBottomInset, 0};
}

// The empty line after the text's last return, in a block that only moves,
// stands where a layout from scratch puts it: under the line before while it
// ends within its area (a page's bottom inset holds it, though no line of
// text goes there), on the next page where it would run past the area's
// foot. Pages of ten lines, nine above an inset of 12.
TEST_F(QuirePaginationTest, TheEmptyLastLineOfAMovedBlockStandsWhereABuildPutsIt)
{
    struct Case
    {
        const char* name;
        std::int32_t inset;
        int paragraphs; // in the second block, after five in the first
        bool insert;
        std::int32_t area; // of the empty line
    };
    const std::vector<Case> cases{
        {"within the inset, a paragraph typed above", 12, 21, true, 2},
        {"within the inset, a paragraph removed above", 12, 23, false, 2},
        {"past the foot, a paragraph typed above", 0, 24, true, 3},
        {"past the foot, a paragraph removed above", 0, 26, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBottomInset = c.inset;
        Areas({kOnePage}, kQuireRepeatDown, 20);
        {
            StLockedDocument d(mDocument);
            d->hooks.page_change = BottomInset;
            d->hooks.block_built = RecordBuilt;
        }
        const std::string first = ShortParagraphs(5);
        const std::string second = ShortParagraphs(c.paragraphs);
        Text(first + second,
             {static_cast<std::int32_t>(first.size()), static_cast<std::int32_t>(second.size())});
        ASSERT_NO_FATAL_FAILURE(EditAboveTheSecondBlock(c.insert));
        const auto placed = Lines();
        const std::int32_t pages = quire_count_pages(mDocument, nullptr);
        EXPECT_EQ(placed.back().area, c.area);
        Relayout();
        const auto fresh = Lines();
        EXPECT_EQ(fresh.back().area, c.area);
        EXPECT_EQ(pages, quire_count_pages(mDocument, nullptr));
        ASSERT_EQ(placed.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(placed[i].area, fresh[i].area);
            EXPECT_EQ(placed[i].top, fresh[i].top);
        }
    }
}

class QuirePageBreakRulesTest : public QuirePaginationFixture
{
protected:
    // Eight one-line paragraphs, then a long one that the page boundary cuts.
    void EightThenLong()
    {
        Areas({kOnePage}, kQuireRepeatDown);
        Text(ShortParagraphs(8) + LongParagraph(30) + ShortParagraphs(3));
    }
    static constexpr std::int32_t kLong = 40;
};

TEST_F(QuirePageBreakRulesTest, KeepTogetherMovesTheWholeParagraph)
{
    EightThenLong();
    ParClass(kLong, kLong + 180, kQuireKeepTogether);
    BuildAll();
    EXPECT_EQ(Line(kLong).area, 1);
    EXPECT_EQ(Line(kLong).top, kPage);
    EXPECT_EQ(Line(35).area, 0);
}

// A paragraph that a page-break rule sends to the next page leaves its space
// above behind there, as one that falls onto the page does: its first line
// stands at the page's top, one line high, exactly like the natural one.
// Cases: falling there, kept together, and a break forced at the
// paragraph's start as the script's rules ask for one.
TEST_F(QuirePageBreakRulesTest, AParagraphTheRulesMoveDropsItsSpaceAbove)
{
    enum class Move
    {
        kFalls,
        kKeep,
        kForced
    };
    const struct
    {
        const char* mName;
        Move mMove;
        // Every paragraph but the first has 6 above it.
        std::string mText;
        std::int32_t mMoved;
    } cases[] = {
        // Seven one-line paragraphs fill the page to 120: the eighth falls
        // onto the next.
        {"falls", Move::kFalls, ShortParagraphs(10), 35},
        // Five one-line paragraphs, then one whose lines run from 90 past
        // the page's end at 120.
        {"kept together", Move::kKeep, ShortParagraphs(5) + LongParagraph(30) + ShortParagraphs(3),
         25},
        {"forced", Move::kForced, ShortParagraphs(5) + LongParagraph(30) + ShortParagraphs(3), 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Areas({kOnePage}, kQuireRepeatDown);
        Text(c.mText);
        QuireEditParagraphs(mDocument, 0, static_cast<std::int32_t>(c.mText.size()),
                            [](par_info& par) { par.top_extra = 6; });
        if (c.mMove == Move::kKeep)
            ParClass(c.mMoved, c.mMoved + 180, kQuireKeepTogether);
        else if (c.mMove == Move::kForced)
            StLockedDocument(mDocument)->forced_break = c.mMoved;
        Relayout();
        const LineAt moved = Line(c.mMoved);
        EXPECT_EQ(moved.area, 1);
        EXPECT_EQ(moved.top, kPage);
        EXPECT_EQ(moved.bottom - moved.top, 12);
    }
}

TEST_F(QuirePageBreakRulesTest, WidowMinimumMovesTheParagraph)
{
    Areas({kOnePage}, kQuireRepeatDown);
    // Seven short paragraphs and a four-line one leave one line on page 2.
    std::string text = ShortParagraphs(7) + LongParagraph(36);
    Text(text + ShortParagraphs(2));
    BuildAll();
    const auto before = AreaStarts();
    ASSERT_EQ(before.size(), 1u);
    ASSERT_GT(before[0], 35); // the paragraph is split
    StLockedDocument(mDocument)->doc_info.f8 = 2;
    Relayout();
    EXPECT_EQ(AreaStarts(), (std::vector<std::int32_t>{35}));
}

TEST_F(QuirePageBreakRulesTest, KeepTogetherTallerThanAPageSettles)
{
    Areas({kOnePage}, kQuireRepeatDown);
    Text(ShortParagraphs(3) + LongParagraph(400) + ShortParagraphs(2));
    ParClass(15, 15 + 2400, kQuireKeepTogether);
    StLockedDocument(mDocument)->doc_info.f8 = 2;
    StLockedDocument(mDocument)->doc_info.f9 = 2;
    // The work is counted, not timed: a paragraph that moved back and forth
    // between the pages would be laid out again on every move.
    LinesLaidOut() = 0;
    BuildAll();
    const auto first = Lines();
    // The paragraph moves to the next page once and is then split there.
    EXPECT_EQ(Line(15).area, 1);
    EXPECT_EQ(Line(15).top, kPage);
    for (int i = 0; i < 3; ++i) {
        Relayout();
        const auto again = Lines();
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t j = 0; j < first.size(); ++j)
            EXPECT_EQ(again[j].area, first[j].area) << first[j].start;
    }
    // Four layouts; in each the paragraph is laid out where it starts and
    // once more on the next page, never again and again.
    EXPECT_LE(LinesLaidOut(), 4 * 3 * static_cast<std::int32_t>(first.size()));
}

TEST_F(QuirePageBreakRulesTest, ForcedBreakNeverHoldsLayout)
{
    Areas({kOnePage}, kQuireRepeatDown);
    Text(ShortParagraphs(30));
    // A break asked for at an offset no line starts at is consumed once
    // passed; -1 is a break already taken.
    for (const std::int32_t forced : {7, -1, 17}) {
        SCOPED_TRACE(forced);
        StLockedDocument(mDocument)->forced_break = forced;
        LinesLaidOut() = 0;
        Relayout();
        EXPECT_LE(LinesLaidOut(), 2 * static_cast<std::int32_t>(Lines().size()));
        EXPECT_EQ(AreaStarts(), (std::vector<std::int32_t>{50, 100, 150}));
    }
}

TEST_F(QuirePageBreakRulesTest, FindKeepStretchJoinsNeighbours)
{
    Areas({kOnePage}, kQuireRepeatDown);
    Text(ShortParagraphs(6));
    ParClass(5, 15, kQuireKeepTogether);
    StLockedDocument d(mDocument);
    std::int32_t range[2] = {12, 30};
    ASSERT_TRUE(quire_find_keep_stretch(d.Get(), range));
    EXPECT_EQ(range[0], 5);
    EXPECT_EQ(range[1], 15);
    std::int32_t none[2] = {15, 30};
    EXPECT_FALSE(quire_find_keep_stretch(d.Get(), none));
}

TEST_F(QuirePageBreakRulesTest, OverflowOfAClippedDocument)
{
    struct Case
    {
        int paragraphs;
        std::int32_t overflow;
    };
    // Ten lines fit; the text past them is the overflow.
    for (const Case c : {Case{5, 0}, Case{15, 75 - 50}}) {
        SCOPED_TRACE(c.paragraphs);
        Areas({kOnePage}, kQuireClipToPageArea | kQuireNoOverflow);
        StLockedDocument(mDocument)->extended_attributes |= kQuireCountOverflow;
        Text(ShortParagraphs(c.paragraphs));
        Relayout();
        EXPECT_EQ(quire_get_overflow_count(mDocument), c.overflow);
    }
}

std::vector<std::pair<std::int32_t, std::int16_t>> gErased;

void RecordPaginationErase(quire_document_ref, std::int32_t area, const quire_rect* rect,
                           const quire_scaling*, const quire_point*, std::int16_t verb, void*)
{
    gErased.push_back({area * 1000 + rect->top, verb});
}

TEST_F(QuirePaginationTest, DecorateAreasBetweenFirstAndLast)
{
    gErased.clear();
    StLockedDocument(mDocument)->hooks.erase = RecordPaginationErase;
    Areas({kOnePage}, kQuireRepeatDown, 20);
    const quire_area_position first{1, 150};
    const quire_area_position last{1, 200};
    quire_decorate_areas(mDocument, nullptr, nullptr, &first, &last);
    EXPECT_EQ(gErased, (std::vector<std::pair<std::int32_t, std::int16_t>>{
                           {2150, 0}, {2150, 2}, {2150, 1}}));
}

TEST_F(QuirePaginationTest, ExclusionFarBelowTheTextTouchesNothing)
{
    Areas({{0, 0, 1000, 432}}, 0);
    Text(ShortParagraphs(5));
    BuildAll();
    const quire_rect far{50000, 0, 50100, 100};
    StLockedDocument d(mDocument);
    EXPECT_EQ(quire_first_offset_touching(d.Get(), &far), d->text_size);
}

// The empty line after a closing paragraph end steps aside from an exclusion
// over its start, or below it when the exclusion leaves no room.
TEST_F(QuirePaginationTest, EmptyLastLineLeavesAnExclusionAtItsStart)
{
    struct Case
    {
        const char* name;
        quire_rect excluded;
        std::int32_t left;
        std::int32_t top;
    };
    for (const Case c : {Case{"gap to the right", {12, 0, 24, 100}, 100, 12},
                         Case{"no gap", {12, 0, 30, 432}, 0, 30}}) {
        SCOPED_TRACE(c.name);
        Areas({{0, 0, 1000, 432}}, 0);
        Text("line\r");
        {
            StLockedDocument d(mDocument);
            quire_set_memory_count(d->exclude_area, 1);
            *reinterpret_cast<quire_rect*>(quire_memory_data(d->exclude_area)) = {};
        }
        quire_insert_exclusion(mDocument, &c.excluded, 0x7FFF, 0, 0);
        Relayout();
        StLockedDocument d(mDocument);
        const quire_rect last = Block(d, 0)->last_line.rect;
        EXPECT_EQ(last.left, c.left);
        EXPECT_EQ(last.top, c.top);
        EXPECT_EQ(Line(0).top, 0);
    }
}

// The text ranges a shape covers: whole pieces join into one range, separate
// lines give separate ranges, and the output is emptied first.
TEST_F(QuirePaginationTest, TextRangesUnderAShape)
{
    Areas({{0, 0, 1000, 432}}, 0);
    Text(ShortParagraphs(5)); // lines at 0, 12, 24, 36, 48
    BuildAll();
    quire_shape shape = quire_new_shape(&mMemory, nullptr);
    quire_memory_ref ranges = quire_new_memory(&mMemory, 8, 3, 0, true);
    auto under = [&](const std::vector<quire_rect>& rects) {
        quire_set_memory_count(shape, 1);
        *reinterpret_cast<quire_rect*>(quire_memory_data(shape)) = {};
        for (const quire_rect& rect : rects)
            quire_add_rect_to_shape(shape, &rect);
        quire_text_ranges_in_shape(mDocument, shape, ranges);
        const auto* pairs = reinterpret_cast<const std::int32_t*>(quire_memory_data(ranges));
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (std::int32_t i = 0; i < quire_get_memory_count(ranges); ++i)
            out.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
        return out;
    };
    using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(under({{12, -10, 36, 1000}, {48, -10, 60, 1000}}), (Ranges{{5, 15}, {20, 25}}));
    EXPECT_EQ(under({{500, 0, 600, 100}}), Ranges{});
    quire_dispose_memory(ranges);
    quire_dispose_shape(shape);
}

// A look at a block's first lines lays them out as a full build does, and
// measures the block only a little past them: at 40 points a chunk of
// 1,354 bytes of the 6,000, not all of them.
TEST_F(QuirePaginationTest, ALookAtABlocksFirstLinesMeasuresOnlyPastThoseLines)
{
    Areas({kOnePage}, kQuireRepeatDown, 20);
    const std::string before = ShortParagraphs(5);
    const std::string block = LongParagraph(1000);
    Text(before + block,
         {static_cast<std::int32_t>(before.size()), static_cast<std::int32_t>(block.size())});
    quire_style_info style{};
    quire_style_info mask{};
    style.point_size = 40 << 16;
    mask.point_size = -1;
    const std::int32_t range[2] = {static_cast<std::int32_t>(before.size()),
                                   static_cast<std::int32_t>((before + block).size())};
    quire_set_style_info(mDocument, range, &style, &mask, 0);
    Relayout();
    StLockedDocument d(mDocument);
    std::vector<quire_line_piece> built;
    for (const auto* piece =
             reinterpret_cast<const quire_line_piece*>(quire_memory_data(Block(d, 1)->lines));
         piece->flags != kQuirePieceTerminator; ++piece)
        built.push_back(*piece);
    ASSERT_GT(built.size(), 20u);
    quire_forget_doc_positions(d.Get());

    const auto measured = QuireTestMeasured();
    int starts = 0;
    std::vector<quire_line_piece> looked;
    ASSERT_TRUE(quire_look_at_first_lines(
        d.Get(), 1, [&starts](const quire_line_piece&) { return ++starts >= 4; }, looked));
    EXPECT_LE(QuireTestMeasured().bytes - measured.bytes, 1354 + 1);
    ASSERT_GE(looked.size(), 5u);
    for (std::size_t i = 0; i + 1 < looked.size(); ++i) {
        EXPECT_EQ(looked[i].start, built[i].start) << i;
        EXPECT_EQ(looked[i].rect.top, built[i].rect.top) << i;
        EXPECT_EQ(looked[i].rect.right, built[i].rect.right) << i;
    }
    // What the look measured is taken up, not measured again.
    const auto looking = QuireTestMeasured();
    quire_memory_ref positions = nullptr;
    quire_get_block_positions(d.Get(), Block(d, 1), &positions, nullptr);
    quire_unlock_memory(positions);
    quire_release_positions(d.Get(), positions);
    EXPECT_LE(QuireTestMeasured().bytes - looking.bytes,
              static_cast<std::int32_t>(block.size()) - 1354 + 1);
}

} // namespace
