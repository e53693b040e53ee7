/*
 * Checks who gets the mouse when a click lands on an embedded item: the item or the text around
 * it. Each test sends mouse-down, still-down and mouse-up events through DragItem, then looks at
 * the messages the recording procedure logged, the selection and the on-item flag. The answer to
 * the mouse-down decides the rest of the drag: a nonzero one keeps the events with the item, zero
 * hands them to text selection. Tests choose that answer through mouse_answer, or leave it unset
 * to get the engine's default.
 */
#include "QuireEmbedPlacement.h"
#include "QuireEmbedTestSupport.h"
#include "QuireEmbeds.h"
#include "QuireSelection.h"
#include "QuireTrackingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Passed with each drag event and expected back as parameter2 of the mouse message.
constexpr std::int32_t kItemValue = 77;

// "ab[]cd" with a caller-data item 20 wide and 10 high at 2, laid out.
class QuireEmbedTrackingTest : public QuireTrackingFixture
{
protected:
    QuireEmbedTrackingTest()
    {
        QuireEmbedRecorded() = {};
        Type("abcd");
        {
            // Both ends of the selection go to 2, which makes it an insertion point between "ab"
            // and "cd".
            StLockedDocument d(mDocument);
            quire_selection_records(d.Get())[0].offset = 2;
            quire_selection_records(d.Get())[1].offset = 2;
        }
        const char data[] = "note";
        mRecord = quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData, data, 4, 0, 0, 0, false);
        // The four data bytes carry no dimensions, so the size is written into the record before
        // the item is inserted and laid out.
        auto* r = quire_records_of<quire_embed_record>(mRecord);
        r->width = 20;
        r->height = 10;
        r->descent = 2;
        quire_insert_embed(mDocument, mRecord, -1, 0, QuireRecordingEmbedProc, 0, 0);
        BuildAll();
        // Inserting and laying out may log messages of their own; dropping them leaves the tests
        // with what the drag caused.
        QuireEmbedRecorded().messages.clear();
    }

    // A point across the item at quarters from its left edge.
    quire_point OnItem(std::int32_t quarters = 1)
    {
        quire_rect rect{};
        quire_embed_rect(mDocument, mRecord, 2, &rect);
        // Multiplying before dividing keeps the quarters in integer arithmetic: for a rect 20
        // wide, quarter 1 is 5 from the left edge and quarter 3 is 15.
        return {(rect.top + rect.bottom) / 2, rect.left + (rect.right - rect.left) * quarters / 4};
    }

    std::int32_t DragItem(const quire_point& point, std::int16_t event, std::int32_t modifiers = 0)
    {
        return quire_drag_select(mDocument, &point, event, modifiers, kItemValue, false);
    }

    // The mouse messages the item heard, in order.
    std::vector<std::int32_t> MouseMessages()
    {
        std::vector<std::int32_t> out;
        for (const QuireEmbedMessage& m : QuireEmbedRecorded().messages)
            if (m.message >= kQuireEmbedMsgMouseDown && m.message <= kQuireEmbedMsgMouseModified)
                out.push_back(m.message);
        return out;
    }

    std::uint16_t FirstRecordFlags()
    {
        StLockedDocument d(mDocument);
        return quire_selection_records(d.Get())[0].flags;
    }

    quire_memory_ref mRecord = nullptr;
};

TEST_F(QuireEmbedTrackingTest, AnItemThatTakesTheClickHearsTheWholeDragAndKeepsTheCaret)
{
    ASSERT_EQ(QuireDocumentText(mDocument), "ab[]cd");
    QuireEmbedRecorded().mouse_answer = 5;
    const quire_point on = OnItem();
    EXPECT_EQ(DragItem(on, kQuireMouseDown), 5);
    ASSERT_EQ(MouseMessages(), std::vector<std::int32_t>{kQuireEmbedMsgMouseDown});
    // This refers into the messages vector, which the next drag event appends to, so it must not
    // be used after that.
    const QuireEmbedMessage& down = QuireEmbedRecorded().messages.back();
    EXPECT_EQ(down.record, mRecord);
    EXPECT_EQ(down.parameter2, kItemValue);
    EXPECT_EQ(down.hit_offset, 2) << "the hit rounds down onto the item's start";
    EXPECT_EQ(Selection(), (std::pair{2, 2})) << "the click leaves an insertion point at the hit";
    EXPECT_TRUE(FirstRecordFlags() & kQuireSelectionOnItem);

    // Dragging away from the item still goes to it, and changes nothing.
    EXPECT_EQ(DragItem(At(6), kQuireMouseStillDown, kQuireModStillDown), 5);
    EXPECT_EQ(DragItem(At(6), kQuireMouseUp), 5);
    EXPECT_EQ(MouseMessages(),
              (std::vector<std::int32_t>{kQuireEmbedMsgMouseDown, kQuireEmbedMsgMouseVerb1,
                                         kQuireEmbedMsgMouseOther}));
    EXPECT_EQ(Selection(), (std::pair{2, 2}));
    EXPECT_EQ(Count(), 0);
}

TEST_F(QuireEmbedTrackingTest, EitherHalfOfTheItemReachesIt)
{
    QuireEmbedRecorded().mouse_answer = 1;
    // Quarters 2 and 3 lie in the right half, where rounding to the nearer edge would give the
    // offset after the item instead of 2.
    for (const std::int32_t quarters : {0, 1, 2, 3}) {
        QuireEmbedRecorded().messages.clear();
        DragItem(OnItem(quarters), kQuireMouseDown);
        DragItem(OnItem(quarters), kQuireMouseUp);
        ASSERT_FALSE(QuireEmbedRecorded().messages.empty()) << quarters;
        EXPECT_EQ(QuireEmbedRecorded().messages.front().message, kQuireEmbedMsgMouseDown)
            << quarters;
        EXPECT_EQ(QuireEmbedRecorded().messages.front().hit_offset, 2)
            << quarters << ": the hit stays on the item's start, not after it";
    }
}

TEST_F(QuireEmbedTrackingTest, ADoubleClickOnTheItemIsItsOwnMessage)
{
    QuireEmbedRecorded().mouse_answer = 1;
    DragItem(OnItem(), kQuireMouseDown, kQuireModWord);
    DragItem(OnItem(), kQuireMouseUp, kQuireModWord);
    EXPECT_EQ(MouseMessages(),
              (std::vector<std::int32_t>{kQuireEmbedMsgMouseModified, kQuireEmbedMsgMouseOther}));
}

TEST_F(QuireEmbedTrackingTest, AnItemThatDeclinesLeavesTheClickToTheText)
{
    // The engine's own answer for caller data is 0.
    EXPECT_EQ(DragItem(OnItem(), kQuireMouseDown), 0);
    EXPECT_FALSE(FirstRecordFlags() & kQuireSelectionOnItem);
    // Since the mouse-down was answered with 0, these events move the end of the selection from 2
    // to 6 and log no message.
    DragItem(At(6), kQuireMouseStillDown, kQuireModStillDown);
    DragItem(At(6), kQuireMouseUp);
    EXPECT_EQ(MouseMessages(), std::vector<std::int32_t>{kQuireEmbedMsgMouseDown})
        << "a declined item is not asked again during the drag";
    EXPECT_EQ(Selection(), (std::pair{2, 6})) << "the drag selects as over text";
}

TEST_F(QuireEmbedTrackingTest, AnExtendingClickOnTheItemExtendsTheSelection)
{
    // A nonzero answer makes the check meaningful: had the item been asked, the click would return
    // 9 instead of 0.
    QuireEmbedRecorded().mouse_answer = 9;
    {
        StLockedDocument d(mDocument);
        quire_selection_records(d.Get())[0].offset = 6;
        quire_selection_records(d.Get())[1].offset = 6;
    }
    EXPECT_EQ(DragItem(OnItem(), kQuireMouseDown, kQuireModExtend), 0);
    DragItem(OnItem(), kQuireMouseUp, kQuireModExtend);
    EXPECT_TRUE(MouseMessages().empty()) << "only plain and double clicks reach the item";
    EXPECT_EQ(Selection(), (std::pair{2, 6}));
}

} // namespace
