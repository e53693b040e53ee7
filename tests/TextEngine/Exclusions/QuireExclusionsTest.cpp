/*
 * Exercises a document's exclusion rectangles, which are numbered from 1 and kept beside a list of
 * values and a list of anchors tying paragraph starts to rectangle numbers. Because anchors store
 * numbers, inserting or removing a rectangle has to renumber them too, so several tests compare
 * the whole anchor list after a change. The fixture gives each test a fresh four-paragraph
 * document. The last two tests turn to window coordinates and to finding the offset from which
 * text needs new lines.
 */
#include "QuireExclusions.h"
#include "QuireEditTestSupport.h"
#include "QuireShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Anchors = std::vector<std::pair<std::int32_t, std::int32_t>>;

class QuireExclusionsTest : public QuireEngineFixture
{
protected:
    // Runs before SetUp, so the default style already has this callback when the document is
    // created.
    QuireExclusionsTest() { mGlobals.default_style.procs.char_info = QuireWordCharInfo; }
    void SetUp() override
    {
        mDocument = quire_new_default_document(&mGlobals);
        // Paragraphs start at 0, 3, 6 and 9; the anchor offsets expected below are these starts.
        QuireInsertData(mDocument, "aa\rbb\rcc\rdd", 0);
    }
    void TearDown() override { quire_dispose_document(mDocument); }

    // The tests pick distinct tops, so a top read back tells which rectangle now holds a number.
    static quire_rect Rect(std::int32_t top) { return {top, 0, top + 10, 50}; }

    // Three rectangles with values 1, 2, 3 and anchors of 1, 2, 2 and 3.
    void ThreeAnchoredRects()
    {
        // The third argument is the number to insert after, so n - 1 appends and 0 starts the
        // list.
        for (std::int32_t n = 1; n <= 3; ++n) {
            const quire_rect r = Rect(100 * n);
            quire_insert_exclusion(mDocument, &r, n - 1, n, 0);
        }
        // Any offset in a paragraph will do: 4 is stored as 3, and 10 as 9.
        quire_set_exclusion_anchor(mDocument, 0, 1, 0);
        quire_set_exclusion_anchor(mDocument, 4, 2, 0);
        quire_set_exclusion_anchor(mDocument, 6, 2, 0);
        quire_set_exclusion_anchor(mDocument, 10, 3, 0);
    }

    Anchors AnchorList()
    {
        StLockedDocument d(mDocument);
        const auto* first = reinterpret_cast<const quire_exclusion_anchor*>(
            quire_memory_data(d->exclusion_anchors));
        // Entries are copied out, so the result outlives the lock that d holds.
        Anchors out;
        for (std::int32_t i = 0; i < quire_get_memory_count(d->exclusion_anchors); ++i)
            out.emplace_back(first[i].offset, first[i].rect_number);
        return out;
    }

    std::int32_t TopOf(std::int32_t number)
    {
        quire_rect r{};
        quire_get_exclusion_rect(mDocument, number, false, false, &r);
        return r.top;
    }

    quire_document_ref mDocument = nullptr;
};

TEST_F(QuireExclusionsTest, AnchorsSitAtParagraphStartsInOrder)
{
    ThreeAnchoredRects();
    EXPECT_EQ(AnchorList(), (Anchors{{0, 1}, {3, 2}, {6, 2}, {9, 3}}));
    // Paragraphs 3 and 6 both name rectangle 2, and the lower offset is returned.
    EXPECT_EQ(quire_find_exclusion_anchor(mDocument, 2), 3);
    EXPECT_EQ(quire_find_exclusion_anchor(mDocument, 4), -1);
    StLockedDocument d(mDocument);
    std::int32_t count = 0;
    // The offset is compared as given, not moved to its paragraph start: from 4, the anchor at 3
    // is left out and those at 6 and 9 count.
    const quire_exclusion_anchor* from = quire_anchors_from(d.Get(), 4, &count);
    EXPECT_EQ(count, 2);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->offset, 6);
    // The returned pointer reaches into anchor memory that is left locked, so the caller unlocks
    // it after the last use.
    quire_unlock_memory(d->exclusion_anchors);
}

TEST_F(QuireExclusionsTest, RemovingAMiddleRectTakesItsAnchorsAndRenumbersLaterOnes)
{
    ThreeAnchoredRects();
    quire_remove_exclusion(mDocument, 2, 0);
    EXPECT_EQ(quire_count_exclusions(mDocument), 2);
    EXPECT_EQ(TopOf(2), 300);
    EXPECT_EQ(quire_get_exclusion_value(mDocument, 2), 3);
    EXPECT_EQ(AnchorList(), (Anchors{{0, 1}, {9, 2}}));
}

TEST_F(QuireExclusionsTest, RemovingTheOnlyRectEmptiesTheAreaButKeepsItsAnchors)
{
    const quire_rect r = Rect(40);
    quire_insert_exclusion(mDocument, &r, 0, 7, 0);
    quire_set_exclusion_anchor(mDocument, 4, 1, 0);
    // Removing the last remaining rectangle leaves the anchor at 3 naming number 1, so an anchor
    // can outlive its rectangle.
    quire_remove_exclusion(mDocument, 1, 0);
    EXPECT_EQ(quire_count_exclusions(mDocument), 0);
    StLockedDocument d(mDocument);
    EXPECT_TRUE(quire_is_empty_shape(d->exclude_area));
    EXPECT_EQ(quire_get_memory_count(d->exclusion_values), 0);
    EXPECT_EQ(AnchorList(), (Anchors{{3, 1}}));
}

TEST_F(QuireExclusionsTest, AnchorNumberZeroRemovesTheParagraphsAnchor)
{
    ThreeAnchoredRects();
    quire_set_exclusion_anchor(mDocument, 7, 0, 0); // inside the paragraph at 6
    EXPECT_EQ(AnchorList(), (Anchors{{0, 1}, {3, 2}, {9, 3}}));
    quire_set_exclusion_anchor(mDocument, 4, 3, 0); // replaces the anchor at 3
    EXPECT_EQ(AnchorList(), (Anchors{{0, 1}, {3, 3}, {9, 3}}));
}

TEST_F(QuireExclusionsTest, InsertingAfterZeroMakesRectOneAndRaisesEveryAnchor)
{
    ThreeAnchoredRects();
    const quire_rect r = Rect(10);
    quire_insert_exclusion(mDocument, &r, 0, 9, 0);
    EXPECT_EQ(quire_count_exclusions(mDocument), 4);
    EXPECT_EQ(TopOf(1), 10);
    EXPECT_EQ(TopOf(2), 100);
    EXPECT_EQ(quire_get_exclusion_value(mDocument, 1), 9);
    EXPECT_EQ(quire_get_exclusion_value(mDocument, 2), 1);
    EXPECT_EQ(AnchorList(), (Anchors{{0, 2}, {3, 3}, {6, 3}, {9, 4}}));
}

TEST_F(QuireExclusionsTest, InsertingAShapeRaisesAnchorsByItsCount)
{
    ThreeAnchoredRects();
    quire_shape shape = quire_new_shape(&mMemory, nullptr);
    const quire_rect a = Rect(150);
    const quire_rect b = Rect(170);
    quire_add_rect_to_shape(shape, &a);
    quire_add_rect_to_shape(shape, &b);
    // The two rectangles become 2 and 3, so old 2 becomes 4 and anchors above 1 rise by two; new
    // values start at 0.
    quire_insert_exclusions(mDocument, 1, shape, 0);
    quire_dispose_shape(shape);
    EXPECT_EQ(quire_count_exclusions(mDocument), 5);
    EXPECT_EQ(TopOf(2), 150);
    EXPECT_EQ(TopOf(4), 200);
    EXPECT_EQ(quire_get_exclusion_value(mDocument, 2), 0);
    EXPECT_EQ(quire_get_exclusion_value(mDocument, 4), 2);
    EXPECT_EQ(AnchorList(), (Anchors{{0, 1}, {3, 4}, {6, 4}, {9, 5}}));
}

TEST_F(QuireExclusionsTest, SwapAndReplaceKeepValuesWithTheirRects)
{
    ThreeAnchoredRects();
    quire_swap_exclusions(mDocument, 1, 3, 0);
    EXPECT_EQ(TopOf(1), 300);
    EXPECT_EQ(quire_get_exclusion_value(mDocument, 1), 3);
    EXPECT_EQ(quire_get_exclusion_value(mDocument, 3), 1);
    const quire_rect r = Rect(500);
    quire_set_exclusion_rect(mDocument, &r, 2, 0);
    EXPECT_EQ(TopOf(2), 500);
    quire_rect bounds{};
    quire_get_shape_bounds(quire_get_exclude_area(mDocument), &bounds);
    EXPECT_EQ(bounds.bottom, 510);
    // Numbers out of range change nothing.
    quire_remove_exclusion(mDocument, 9, 0);
    quire_set_exclusion_value(mDocument, 0, 5);
    EXPECT_EQ(quire_count_exclusions(mDocument), 3);
    EXPECT_EQ(quire_get_exclusion_value(mDocument, 0), 0);
}

TEST_F(QuireExclusionsTest, WindowRectsAndPointsUseTheDisplayOffset)
{
    const quire_rect r = Rect(100);
    quire_insert_exclusion(mDocument, &r, 0, 0, 0);
    {
        StLockedDocument d(mDocument);
        d->display_offset = {40, 5};
    }
    quire_rect window{};
    // With the offset {40, 5}, document top 100 and left 0 become window 60 and -5.
    quire_get_exclusion_rect(mDocument, 1, true, false, &window);
    EXPECT_EQ(window.top, 60);
    EXPECT_EQ(window.left, -5);
    const quire_point inside{65, 10};
    // In the document this is 145 down, a miss; without the offset, 105 would fall inside 100 to
    // 110.
    const quire_point outside{105, 10};
    EXPECT_EQ(quire_find_exclusion_at(mDocument, &inside, 0), 1);
    EXPECT_EQ(quire_find_exclusion_at(mDocument, &outside, 0), 0);
}

TEST_F(QuireExclusionsTest, TheFirstTouchedOffsetIsTheBlockBeforeTheOneMet)
{
    SetText(mDocument, "aaaabbbbcccc", {4, 4, 4});
    {
        StLockedDocument d(mDocument);
        auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        for (int i = 0; i < 3; ++i) {
            blocks[i].bounds = {100 * i, 0, 100 * (i + 1), 50};
            // Assigning the whole field also clears any rebuild flag, which would stop the search
            // early.
            blocks[i].flags = kQuireBlockBuilt;
        }
    }
    StLockedDocument d(mDocument);
    const quire_rect far = Rect(1000);
    // Nothing reaches down to 1000, so the result is the end of the text.
    EXPECT_EQ(quire_first_offset_touching(d.Get(), &far), 12);
    EXPECT_TRUE(d->device.change_flags & kQuireExcludeAreaChanged);
    const quire_rect low = Rect(250);
    // 250 to 260 meets the third block, so the answer is the second block's start, 4.
    EXPECT_EQ(quire_first_offset_touching(d.Get(), &low), 4);
    // The text from there on waits for new lines, which later searches stop
    // at.
    const auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
    EXPECT_FALSE(blocks[0].flags & kQuireBlockRebuild);
    EXPECT_TRUE(blocks[1].flags & kQuireBlockRebuild);
    // The same rectangle gave 12 before; now the search stops at the flagged second block and
    // returns the start of the one before it.
    EXPECT_EQ(quire_first_offset_touching(d.Get(), &far), 0);
}

} // namespace
