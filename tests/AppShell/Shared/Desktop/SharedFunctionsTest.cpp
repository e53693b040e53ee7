/*
 * Tests two shared helpers: the range check on a number of backups and the check whether the lines
 * of a text block have changed. The first runs a table of values against a fake dialog factory and
 * looks at the message box a refusal raises. The second lays out a real script text, takes a
 * snapshot of its first block's lines, replaces the text and compares the new layout with the
 * snapshot. Block data is reached only while the document is locked.
 */
#include "BackupCount.h"
#include "FlaggedLines.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "QuireDocument.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuireTextBlock.h"
#include "ScriptXMLTestSupport.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(ValidateBackupCountTest, OutsideTheRangeTellsTheRangeAndRefuses)
{
    // Both ends belong to the range: 60 passes for 1 to 60 and 1 passes for 1 to 100, while 0 and
    // 101 are refused. The message names the range of the case, not a fixed one.
    const struct
    {
        int mValue;
        int mMinimum;
        int mMaximum;
        bool mValid;
        const char* mMessage;
    } cases[] = {
        {0, 1, 60, false, "Enter a number of backups between 1 and 60."},
        {60, 1, 60, true, ""},
        {1, 1, 100, true, ""},
        {100, 1, 100, true, ""},
        {101, 1, 100, false, "Enter a number of backups between 1 and 100."},
        {-3, 1, 100, false, "Enter a number of backups between 1 and 100."},
    };
    for (const auto& c : cases) {
        // A new fake for each case, so the boxes counted below come from this call alone.
        StFakeDialogFactory dialogs;
        EXPECT_EQ(ValidateBackupCount(c.mValue, c.mMinimum, c.mMaximum), c.mValid) << c.mValue;
        if (c.mValid) {
            EXPECT_TRUE(dialogs.Factory().mMessageBoxes.empty()) << c.mValue;
            continue;
        }
        // Must hold before front() is used, which is undefined on an empty list.
        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u) << c.mValue;
        const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes.front();
        EXPECT_EQ(box.mMessage, c.mMessage);
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
        EXPECT_TRUE(box.mType.IsSameAs(kNoteDialogType));
    }
}

// The line checks on the first block of a real script text laid out with
// "Courier Orvane".
class FlaggedLinesTest : public ScriptXMLTest
{
protected:
    FlaggedLinesTest() : mDocument(NewScript()) {}

    OVSPText& Text() { return *mDocument->GetSPText(); }

    // Lays the text out and hands its first block to the check.
    template <typename Check> auto OnFirstBlock(Check check)
    {
        // Asks for the page count to have the text laid out first; the blocks read below describe
        // the layout, not just the characters.
        Text().GetPageCount(true);
        // Stays locked until the check returns. The block reference points into the document's
        // memory, so a check must not keep it.
        StLockedDocument d(Text().GetQuireRef());
        const auto* blocks =
            reinterpret_cast<const quire_text_block*>(quire_memory_data(d->text_blocks));
        return check(blocks[0]);
    }

    FlaggedLineSnapshot Snapshot()
    {
        FlaggedLineSnapshot snapshot;
        OnFirstBlock([&snapshot](const quire_text_block& block) {
            SnapshotFlaggedLines(snapshot, block);
            return 0;
        });
        return snapshot;
    }

    bool Unchanged(const FlaggedLineSnapshot& snapshot)
    {
        return OnFirstBlock([&snapshot](const quire_text_block& block) {
            // Compared with the count after the call, because a lock left behind would not show in
            // the result.
            const std::uint16_t locksBefore = quire_get_lock_count(block.lines);
            const bool unchanged = FlaggedLinesUnchanged(snapshot, block);
            // The walk gives its lock back.
            EXPECT_EQ(quire_get_lock_count(block.lines), locksBefore);
            return unchanged;
        });
    }

    std::unique_ptr<OVSPDocument> mDocument;
};

TEST_F(FlaggedLinesTest, ASnapshotHoldsEveryLineStartInOrder)
{
    SetText(Text(), "FADE IN:\rINT. HOUSE - DAY\rShe waits.\r");
    const FlaggedLineSnapshot snapshot = Snapshot();
    ASSERT_EQ(snapshot.size(), 4u);
    EXPECT_EQ(snapshot[0].first, 0u);
    EXPECT_EQ(snapshot[1].first, 9u);
    EXPECT_EQ(snapshot[2].first, 26u);
    for (std::size_t i = 1; i < snapshot.size(); ++i)
        EXPECT_GT(snapshot[i].second, snapshot[i - 1].second) << i;
    // Appended, not replaced.
    FlaggedLineSnapshot twice = snapshot;
    OnFirstBlock([&twice](const quire_text_block& block) {
        SnapshotFlaggedLines(twice, block);
        return 0;
    });
    // The second pass adds its four entries behind the first four, making eight.
    EXPECT_EQ(twice.size(), 2 * snapshot.size());
}

TEST_F(FlaggedLinesTest, ARebuildThatMovesAddsOrDropsALineIsAChange)
{
    const std::string lines = "FADE IN:\rINT. HOUSE - DAY\rShe waits.\r";
    // Inserting "COLD OPEN" moves the second start from 9 to 10. A line added at the end leaves
    // the first four starts as they were, so there the number of lines has to tell.
    const struct
    {
        const char* mName;
        std::string mAfter;
        bool mUnchanged;
    } cases[] = {
        {"the same text laid out again", lines, true},
        {"a line inserted above moves the rest", "COLD OPEN\r" + lines, false},
        {"a line more at the end", lines + "He leaves.\r", false},
        // Fewer lines whose remaining ones match would pass a check that
        // only walks the block: a vanished line is a change.
        {"the last line gone", "FADE IN:\rINT. HOUSE - DAY\r", false},
    };
    for (const auto& c : cases) {
        // Every case starts again from the same text, since the one before has replaced it.
        SetText(Text(), lines);
        const FlaggedLineSnapshot snapshot = Snapshot();
        SetText(Text(), c.mAfter);
        EXPECT_EQ(Unchanged(snapshot), c.mUnchanged) << c.mName;
    }
}
