/*
 * Exercises drawing a document into a borrowed rectangle, notifying its style and paragraph
 * records, and numbering along a chain of documents. The engine calls back through plain function
 * pointers, so the recorders append to file-level vectors, which the fixture constructor empties
 * before each test. A test that needs a recorder plants it in a record while the document is
 * locked, makes the call, then checks what was recorded.
 */
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireSelectionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Holds the count passed to each draw call, not an offset.
std::vector<std::int32_t> gDrawnAt;
std::vector<std::int16_t> gQueryNotices;

void RecordDrawText(quire_document_ref, quire_style_walker*, const std::uint8_t*, std::int32_t,
                    std::int32_t count, quire_draw_record*, std::int32_t, std::int16_t)
{
    gDrawnAt.push_back(count);
}

void RecordStyleNotice(quire_document_ref, quire_globals*, std::int16_t verb, quire_memory_ref,
                       void*)
{
    gQueryNotices.push_back(verb);
}

class QuireDocumentQueriesTest : public QuireSelectionFixture
{
protected:
    QuireDocumentQueriesTest()
    {
        gDrawnAt.clear();
        gQueryNotices.clear();
    }
};

TEST_F(QuireDocumentQueriesTest, DrawingIntoARectLaysOutThereAndRestoresTheDocument)
{
    Text(std::string(30, 'a'));
    std::uint32_t attributes = 0;
    quire_shape vis = nullptr;
    quire_rect vis_bounds{};
    {
        StLockedDocument d(mDocument);
        quire_records_of<quire_style_info>(d->style_table)[0].procs.draw_text = RecordDrawText;
        attributes = d->attributes;
        vis = d->vis_area;
        quire_get_shape_bounds(vis, &vis_bounds);
    }
    const quire_rect target{100, 50, 300, 250};
    // Rects are top, left, bottom, right. The page is ten characters wide, so the 30 characters
    // need at least three lines, hence more than two draw calls.
    const quire_rect page{0, 0, 200, 10 * kAdvance};
    quire_draw_into_rect(mDocument, nullptr, &target, &page, kQuireDrawOver);
    // Lines as narrow as the borrowed page rect, all of the text drawn.
    ASSERT_GT(gDrawnAt.size(), 2u);
    std::int32_t drawn = 0;
    for (const std::int32_t count : gDrawnAt) {
        EXPECT_LE(count, 10);
        drawn += count;
    }
    EXPECT_EQ(drawn, 30);
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->attributes, attributes);
    // The handle and the bounds are compared separately, to catch a shape left swapped as well as
    // one left altered.
    EXPECT_EQ(d->vis_area, vis);
    quire_rect after{};
    quire_get_shape_bounds(d->vis_area, &after);
    EXPECT_EQ(after, vis_bounds);
    quire_get_shape_bounds(d->page_area, &after);
    EXPECT_EQ(after.right, kAreaWidth);
    EXPECT_TRUE(Block(d)->flags & kQuireBlockRebuild);
}

TEST_F(QuireDocumentQueriesTest, EveryStyleAndParagraphRecordIsNotified)
{
    Text("abcdef");
    QuireEditStyles(mDocument, 2, 4, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    StLockedDocument d(mDocument);
    auto* styles = quire_records_of<quire_style_info>(d->style_table);
    const std::int32_t count = quire_get_memory_count(d->style_table);
    for (std::int32_t i = 0; i < count; ++i)
        styles[i].procs.delete_style = RecordStyleNotice;
    quire_records_of<par_info>(d->par_table)[0].procs.delete_par = RecordStyleNotice;
    quire_notify_styles_and_pars(mDocument, &mGlobals, 4, d->style_table, d->par_table);
    // One notice for each style record and one for paragraph record 0: two style records would
    // give 3.
    EXPECT_EQ(gQueryNotices.size(), static_cast<std::size_t>(count + 1));
}

TEST_F(QuireDocumentQueriesTest, ChainNumbersCountInTheLastDocumentOfTheChain)
{
    quire_document_ref shared = quire_new_default_document(&mGlobals);
    StLockedDocument(mDocument)->shared_from = shared;
    EXPECT_EQ(quire_next_chain_number(mDocument), 1);
    EXPECT_EQ(quire_next_chain_number(mDocument), 2);
    EXPECT_EQ(quire_next_chain_number(shared), 3);
    quire_document_ref ref = mDocument;
    // Moves ref on to the last document and leaves that one locked, hence the unlock below.
    quire_document* last = quire_last_in_chain(&ref);
    EXPECT_EQ(ref, shared);
    EXPECT_EQ(last->saved_long, 3);
    quire_unlock_memory(ref);
    // A chain that loops ends where it began.
    StLockedDocument(shared)->shared_from = mDocument;
    // The walk goes from mDocument to shared and stops before coming round again, so the 3 stored
    // in shared becomes 4.
    EXPECT_EQ(quire_next_chain_number(mDocument), 4);
    StLockedDocument(shared)->shared_from = nullptr;
    StLockedDocument(mDocument)->shared_from = nullptr;
    quire_dispose_document(shared);
}

} // namespace
