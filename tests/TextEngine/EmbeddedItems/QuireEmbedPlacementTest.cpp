/*
 * Checks where an inserted item lands on the page, how a point is matched to it, and how a new
 * size reaches its style and the layout. The fixture builds "ab[]cd" with a box item at offset 2
 * and lays the lines out before each test, so a test can ask for the item's rect at once. The
 * item's procedure logs its messages, which lets a test count the hits it was told of.
 */
#include "QuireEmbedPlacement.h"
#include "QuireEditTestSupport.h"
#include "QuireEmbedTestSupport.h"
#include "QuireEmbeds.h"
#include "QuireLineBuilding.h"
#include "QuireMeasureTestSupport.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

namespace {

class QuireEmbedPlacementTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        QuireUseTestMeasuring(&mGlobals);
        // The recording is one static object shared by the tests, so what an earlier test left in
        // it has to be cleared.
        QuireEmbedRecorded() = {};
        mDocument = quire_new_default_document(&mGlobals);
        {
            StLockedDocument d(mDocument);
            quire_set_memory_count(d->page_area, 2);
            auto* rects = quire_records_of<quire_rect>(d->page_area);
            rects[0] = {0, 0, 100000, 432};
            rects[1] = rects[0];
        }
        QuireInsertData(mDocument, "abcd", 0);
        {
            StLockedDocument d(mDocument);
            quire_records_of<quire_selection_record>(d->selections)[0].offset = 2;
        }
        const quire_rect size{0, 0, 12, 20};
        // The argument 25 << 16 is 25.0 in 16.16 and is read as a percentage: 25% of the height 12
        // gives the descent of 3 expected below.
        mRecord = quire_new_embed_ref(&mGlobals, kQuireEmbedBox, &size, 0, 0, 25 << 16, 0, false);
        quire_insert_embed(mDocument, mRecord, -1, 0, QuireRecordingEmbedProc, 0, 0);
        quire_build_lines_at(mDocument, 0, true);
    }
    void TearDown() override { quire_dispose_document(mDocument); }

    quire_document_ref mDocument = nullptr;
    quire_memory_ref mRecord = nullptr;
};

TEST_F(QuireEmbedPlacementTest, TheRectStandsOnTheBaselineWithinItsInsets)
{
    ASSERT_EQ(QuireDocumentText(mDocument), "ab[]cd");
    quire_rect rect{};
    quire_embed_rect(mDocument, mRecord, 2, &rect);
    EXPECT_EQ(rect.right - rect.left, 20);
    EXPECT_EQ(rect.bottom - rect.top, 10) << "height 12 less the top and bottom insets";
    EXPECT_GT(rect.left, 0);

    std::int32_t descent = 0;
    std::int32_t offset = 0;
    quire_rect info{};
    // An insertion point answers the item of the style it types with.
    EXPECT_EQ(quire_get_embed_info(mDocument, 1, nullptr, &info, &descent, &offset), 4);
    EXPECT_EQ(quire_get_embed_info(mDocument, 2, nullptr, &info, &descent, &offset), -1);
    {
        StLockedDocument d(mDocument);
        auto* s = quire_records_of<quire_selection_record>(d->selections);
        quire_set_memory_count(d->selections, 2);
        // The pointer is fetched again after the count changes, so the writes do not rely on the
        // address taken before it.
        s = quire_records_of<quire_selection_record>(d->selections);
        s[0].offset = 0;
        s[1].offset = 6;
        d->selection_count = 1;
    }
    EXPECT_EQ(quire_get_embed_info(mDocument, 1, nullptr, &info, &descent, &offset), 2);
    EXPECT_EQ(descent, 3);
    EXPECT_EQ(info.left, rect.left);
}

TEST_F(QuireEmbedPlacementTest, APointInsideFindsTheItemAndTellsIt)
{
    quire_rect rect{};
    quire_embed_rect(mDocument, mRecord, 2, &rect);
    const quire_point inside{rect.top + 2, rect.left + 2};
    std::int32_t offset = -1;
    quire_style_info style{};
    EXPECT_EQ(quire_embed_at_point(mDocument, &inside, &offset, &style, true), mRecord);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(style.embed_ref, mRecord);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgHit), 1);
    // Two units left of the rect misses the item, and the count of hit messages stays at 1.
    const quire_point outside{rect.top + 2, rect.left - 2};
    EXPECT_EQ(quire_embed_at_point(mDocument, &outside, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgHit), 1);
}

TEST_F(QuireEmbedPlacementTest, ANewSizeReachesTheCarryingStyle)
{
    {
        StLockedDocument d(mDocument);
        quire_set_memory_count(d->selections, 2);
        auto* s = quire_records_of<quire_selection_record>(d->selections);
        s[0].offset = 2;
        s[1].offset = 4;
        d->selection_count = 1;
    }
    const quire_rect size{0, 0, 30, 40};
    const std::int32_t descent = 6;
    quire_set_embed_size(mDocument, 1, nullptr, &size, &descent, 0);
    const quire_style_info style = QuireStyleAt(mDocument, 2);
    // The ascent is the new height less the given descent, 30 - 6 = 24, with no insets added.
    EXPECT_EQ(style.ascent, 24);
    EXPECT_EQ(style.descent, 6);
    // The lines are built again before the rect is read. The new height 30 less two insets of 1
    // gives 28, while the width stays the full 40.
    quire_build_lines_at(mDocument, 0, true);
    quire_rect rect{};
    quire_embed_rect(mDocument, mRecord, 2, &rect);
    EXPECT_EQ(rect.right - rect.left, 40);
    EXPECT_EQ(rect.bottom - rect.top, 28);
}

} // namespace
