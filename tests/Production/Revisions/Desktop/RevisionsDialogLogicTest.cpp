/*
 * Drives OVRevisionsDialog without its window, over the script the shared fixture sets up. The
 * dialog copies the revision sets and settings when it is constructed, the tests change that
 * working copy, and AcceptChanges writes it back to the script. What a test changes in the
 * script's revisions or text must therefore come before the dialog is built. Questions go to the
 * fake dialog factory, which gives the answer put in mNextAnswer beforehand and records the boxes
 * shown, so a test that counts boxes in a loop clears the list first.
 */
#include "OVColor.h"
#include "OVDialogFactory.h"
#include "OVRevisionsDialog.h"
#include "OVString.h"
#include "OVStringResource.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"
#include "RevisionsDialogSupport.h"
#include "SenderRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RevisionsLogicStrings = std::vector<std::string>;

} // namespace

// Adds a lookup of strings by key, so that messages are compared with the string table and not
// with a copy of their words.
class RevisionsDialogLogicTest : public RevisionsDialogTest
{
protected:
    // The shipped texts the dialog shows.
    static std::string Shipped(const char* key) { return OVString(OVXMLStringKey(key)).mString; }
};

TEST_F(RevisionsDialogLogicTest, OpeningReportsTheUsageEventAndWorksOnACopy)
{
    // The recorder has to exist before the dialog: the event goes out during construction, and the
    // next check expects it to be there already.
    SenderRecorder recorder({kUsageEventNotification});
    OVRevisionsDialog dialog(Text());
    ASSERT_EQ(recorder.mArguments, RevisionsLogicStrings{"Revisions"});
    // Compared by address: the dialog refers to the script's own text, while the sets and settings
    // are copied.
    EXPECT_EQ(&dialog.GetText(), &Text());
    EXPECT_EQ(dialog.GetRevisionCount(), 3);
    EXPECT_EQ(dialog.GetActiveRevisionName(), "Red");

    // An added set, a set changed through the reference and a changed setting stay in the working
    // copy, because AcceptChanges is not called.
    dialog.AddRevision();
    dialog.GetRevisions()[0].SetName("Renamed");
    dialog.SetRevisionMode(true);
    EXPECT_EQ(Names(Revisions().GetRevisions()), (RevisionsLogicStrings{"Red", "Blue", "Pink"}));
    EXPECT_FALSE(Revisions().GetRevisionMode());
}

TEST_F(RevisionsDialogLogicTest, NewSetsTakeTheBaseNameThenTheFirstFreeNumberAfterIt)
{
    // The names expected below are spelled out, so the test stops here if the base name differs.
    const std::string base = Shipped("kNewRevisionSetName");
    ASSERT_EQ(base, "Revision");
    OVRevisionsDialog dialog(Text());
    // The result is the new set's id, not its index: ids 1 to 3 are in use, so the set at index 3
    // gets id 4.
    EXPECT_EQ(dialog.AddRevision(), 4);
    EXPECT_EQ(dialog.AddRevision(), 5);
    EXPECT_EQ(dialog.AddRevision(), 6);
    EXPECT_EQ(Names(dialog.GetRevisions()),
              (RevisionsLogicStrings{"Red", "Blue", "Pink", "Revision", "Revision1", "Revision2"}));
    // This reference points into the dialog's vector, so it is read before the next AddRevision,
    // which may move the elements.
    const OVRevisionObject& made = dialog.GetRevisions().back();
    EXPECT_EQ(made.GetMark(), "*");
    EXPECT_EQ(made.GetColor(), kColorBlack);
    EXPECT_EQ(made.GetPageColor(), kColorWhite);
    EXPECT_EQ(made.GetStyle(), 0);
    EXPECT_FALSE(made.GetFullRevision());

    // Only an exact name is taken: "Revision1" renamed leaves its name free.
    dialog.GetRevisions()[4].SetName("revision1");
    // "Revision" and "Revision2" are still held, so the search fills the gap at 1 and does not go
    // on to "Revision3".
    dialog.AddRevision();
    EXPECT_EQ(dialog.GetRevisions().back().GetName(), "Revision1");
    EXPECT_TRUE(Dialogs().mMessageBoxes.empty());
}

TEST_F(RevisionsDialogLogicTest, ASetDeletedHereDoesNotGiveItsIdToANewSet)
{
    OVRevisionsDialog dialog(Text());
    // Blue (id 2) marks text: the question is answered Delete.
    Dialogs().mNextAnswer = OVDialogFactory::kOKAnswer;
    ASSERT_TRUE(dialog.DeleteRevision(1));
    // The sets left have ids 1 and 3. Id 2 is passed over although no set has it, since Blue's
    // text keeps that id until the changes are accepted and would otherwise pass to the new set.
    EXPECT_EQ(dialog.AddRevision(), 4);
    // Ids in use are now 40, 3 and 4, with 2 held back. The search starts from the lowest id, so
    // it finds 1 and does not continue after 40.
    dialog.GetRevisions()[0].SetID(40);
    // Id 1 is free again (no set has it and none was deleted with it).
    EXPECT_EQ(dialog.AddRevision(), 1);
}

TEST_F(RevisionsDialogLogicTest, WithEveryIdTakenNothingIsAddedAndTheUserIsTold)
{
    struct Case
    {
        const char* mWhat;
        // How many sets are deleted from the end of the list before a new one is asked for.
        int mDeletedHere;
    };
    for (const Case& c : {Case{"all 200 in use", 0}, Case{"199 in use, one deleted here", 1}}) {
        SCOPED_TRACE(c.mWhat);
        Dialogs().mMessageBoxes.clear();
        OVRevisionsDialog dialog(Text());
        std::vector<OVRevisionObject>& sets = dialog.GetRevisions();
        sets.clear();
        // Ids run from 1 to the highest one inclusive. The sets go straight into the working copy,
        // so the script keeps its three.
        for (int id = 1; id <= OVRevisionsDialog::kHighestRevisionID; ++id)
            sets.push_back(MakeSet("Set " + std::to_string(id), id));
        // The index is that of the last set, here index 199 with id 200. No text carries that id,
        // so the deletion asks nothing and the box counted below comes from AddRevision.
        for (int i = 0; i < c.mDeletedHere; ++i)
            ASSERT_TRUE(dialog.DeleteRevision(static_cast<int>(sets.size()) - 1));
        const int before = dialog.GetRevisionCount();

        // In the second case there are 199 sets, but id 200 is held back by its deletion, so a
        // free place in the list is not enough.
        EXPECT_EQ(dialog.AddRevision(), -1);
        EXPECT_EQ(dialog.GetRevisionCount(), before);
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, Shipped("kRevisionSetsAllTaken"));
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mButtonSet, OVDialogFactory::kOKButtons);
    }
}

TEST_F(RevisionsDialogLogicTest, TheActiveSetIsNeverDeleted)
{
    Revisions().SetActiveRevision(1);
    OVRevisionsDialog dialog(Text());
    // With the answer set to delete, a set that stays was refused by the dialog and not kept by
    // the user.
    Dialogs().mNextAnswer = OVDialogFactory::kOKAnswer;
    EXPECT_FALSE(dialog.DeleteRevision(1));
    EXPECT_EQ(dialog.GetRevisionCount(), 3);
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
    // Blue is active and also marks text. This message, and not the question about marked text,
    // shows that the active set is checked first.
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, OVStringResource(32886).GetString());
    // Two missing strings would compare equal above, so the text must also not be empty.
    EXPECT_FALSE(Dialogs().mMessageBoxes[0].mMessage.empty());
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mButtonSet, OVDialogFactory::kOKButtons);
    // Outside the sets nothing happens.
    EXPECT_FALSE(dialog.DeleteRevision(3));
    EXPECT_FALSE(dialog.DeleteRevision(-1));
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 1U);
}

TEST_F(RevisionsDialogLogicTest, ASetThatMarksTextIsDeletedOnlyWhenTheUserSaysDelete)
{
    struct Case
    {
        int mAnswer;
        bool mDeleted;
    };
    // The answers share one script: a deletion in a dialog that is dropped unaccepted leaves Blue
    // there for the next round.
    for (const Case& c :
         {Case{OVDialogFactory::kCancelAnswer, false}, Case{OVDialogFactory::kOKAnswer, true}}) {
        SCOPED_TRACE(c.mAnswer);
        Dialogs().mMessageBoxes.clear();
        Dialogs().mNextAnswer = c.mAnswer;
        OVRevisionsDialog dialog(Text());
        EXPECT_EQ(dialog.DeleteRevision(1), c.mDeleted);
        const RevisionsLogicStrings left = c.mDeleted
                                               ? RevisionsLogicStrings{"Red", "Pink"}
                                               : RevisionsLogicStrings{"Red", "Blue", "Pink"};
        EXPECT_EQ(Names(dialog.GetRevisions()), left);
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
        const OVFakeMessageBox& box = Dialogs().mMessageBoxes[0];
        EXPECT_EQ(box.mMessage, OVStringResource(32887).GetString());
        EXPECT_FALSE(box.mMessage.empty());
        // The first button is the one kOKAnswer stands for, and the second is kCancelAnswer's.
        EXPECT_EQ(box.mFirstTitle, "Delete");
        EXPECT_EQ(box.mSecondTitle, "Don't Delete");
    }
    // Pink marks no text (its deletion place is no text): deleted unasked.
    Dialogs().mMessageBoxes.clear();
    OVRevisionsDialog dialog(Text());
    EXPECT_TRUE(dialog.DeleteRevision(2));
    EXPECT_TRUE(Dialogs().mMessageBoxes.empty());
}

TEST_F(RevisionsDialogLogicTest, WhetherASetMarksTextIsJudgedByItsIdAfterAnEarlierDeletion)
{
    // Pink (index 2 in the text's list) marks text; Blue marks none.
    Text().MarkRevision(0, OVRangeSpec(kBlueStart, kBlueEnd));
    // MarkRevision takes a set id, not an index, and 0 stands for plain text. The fixture marked
    // this paragraph with id 2; after the two calls it carries id 3.
    Text().MarkRevision(3, OVRangeSpec(kBlueStart, kBlueEnd));
    OVRevisionsDialog dialog(Text());
    ASSERT_TRUE(dialog.DeleteRevision(1));
    ASSERT_TRUE(Dialogs().mMessageBoxes.empty());
    // Pink is now index 1 of the working copy, which is Blue's in the text.
    Dialogs().mNextAnswer = OVDialogFactory::kCancelAnswer;
    // Looking up index 1 in the text's list would find Blue, which marks nothing, and delete
    // without a question. The question shows that id 3 was looked for.
    EXPECT_FALSE(dialog.DeleteRevision(1));
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, OVStringResource(32887).GetString());
    dialog.AcceptChanges();
    // Accepting removes Blue's id from the text, not Pink's: offsets 16 to 34 are 18 characters,
    // still with id 3.
    EXPECT_EQ(RevisionIDs(kBlueStart, kBlueEnd), std::vector<std::int32_t>(18, 3));
}

TEST_F(RevisionsDialogLogicTest, DeletingASetBeforeTheActiveOneKeepsTheSameSetActive)
{
    Revisions().SetActiveRevision(2);
    OVRevisionsDialog dialog(Text());
    ASSERT_TRUE(dialog.DeleteRevision(0));
    // Pink was at index 2 and one set before it is gone, so its index drops to 1.
    EXPECT_EQ(dialog.GetActiveRevisionIndex(), 1);
    EXPECT_EQ(dialog.GetActiveRevisionName(), "Pink");
    // A set after the active one leaves the index alone.
    Revisions().SetActiveRevision(0);
    // A new dialog is needed to pick up the changed active set. It has three sets again, as the
    // first dialog was not accepted.
    OVRevisionsDialog second(Text());
    ASSERT_TRUE(second.DeleteRevision(2));
    EXPECT_EQ(second.GetActiveRevisionName(), "Red");
}

TEST_F(RevisionsDialogLogicTest, TheNextSetIsMadeActiveOnlyAfterContinue)
{
    struct Case
    {
        int mActive;
        int mAnswer;
        // Whether a question is expected, and below it whether the active set moves.
        bool mAsked;
        bool mMoved;
    };
    const std::vector<Case> cases{
        {0, OVDialogFactory::kCancelAnswer, true, false},
        {0, OVDialogFactory::kOKAnswer, true, true},
        {1, OVDialogFactory::kOKAnswer, true, true},
        // The last set has no later one: nothing is asked.
        {2, OVDialogFactory::kOKAnswer, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mActive) + " " + std::to_string(c.mAnswer));
        Dialogs().mMessageBoxes.clear();
        Dialogs().mNextAnswer = c.mAnswer;
        // Set before the dialog is built, which takes its active index from here.
        Revisions().SetActiveRevision(c.mActive);
        OVRevisionsDialog dialog(Text());
        EXPECT_EQ(dialog.GoToNextRevisionSet(), c.mMoved);
        EXPECT_EQ(dialog.GetActiveRevisionIndex(), c.mActive + (c.mMoved ? 1 : 0));
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), c.mAsked ? 1U : 0U);
        if (c.mAsked) {
            const OVFakeMessageBox& box = Dialogs().mMessageBoxes[0];
            EXPECT_EQ(box.mMessage, "Moving to the next revision set cannot be undone.");
            EXPECT_EQ(box.mFirstTitle, "Continue");
            EXPECT_EQ(box.mSecondTitle, "Cancel");
        }
        // The script's own active set moves only when the dialog is accepted.
        EXPECT_EQ(Revisions().GetActiveRevisionIndex(), c.mActive);
    }
}

TEST_F(RevisionsDialogLogicTest, AcceptingHandsOverEverythingAndUnrevisesTheTextOfDeletedSets)
{
    // Gives a set that stays some text of its own, to show below that accepting clears the deleted
    // set's text alone.
    Text().MarkRevision(3, OVRangeSpec(0, 4));
    OVRevisionsDialog dialog(Text());
    Dialogs().mNextAnswer = OVDialogFactory::kOKAnswer;
    ASSERT_TRUE(dialog.DeleteRevision(1));
    dialog.AddRevision();
    dialog.GetRevisions()[0].SetMark("R");
    dialog.SetRevisionPosition(500);
    dialog.SetRevisionMode(true);
    dialog.SetShowRevisionPageColor(true);
    dialog.SetShowAllRevisions(true);
    dialog.SetShowAllRevisionMarks(true);
    dialog.SetRevisionShown(2);
    // Blue is already gone from the working copy, so the set after Red is Pink at index 1. The
    // answer set above still holds.
    ASSERT_TRUE(dialog.GoToNextRevisionSet());
    dialog.AcceptChanges();

    const OVRevisionMgr& revisions = Revisions();
    EXPECT_EQ(Names(revisions.GetRevisions()), (RevisionsLogicStrings{"Red", "Pink", "Revision"}));
    EXPECT_EQ(revisions.GetRevisions()[0].GetMark(), "R");
    EXPECT_EQ(Revisions().GetActiveRevisionIndex(), 1);
    EXPECT_EQ(revisions.GetRevisionPosition(), 500);
    EXPECT_TRUE(revisions.GetRevisionMode());
    EXPECT_TRUE(revisions.GetShowRevisionPageColor());
    EXPECT_TRUE(revisions.GetShowAllRevisions());
    EXPECT_TRUE(revisions.GetShowAllRevisionMarks());
    EXPECT_EQ(revisions.GetRevisionShown(), 2);
    // Blue's text is plain now; Pink's stays, and so does Pink's deletion.
    EXPECT_EQ(RevisionIDs(kBlueStart, kBlueEnd), std::vector<std::int32_t>(18, 0));
    EXPECT_EQ(RevisionIDs(0, 4), std::vector<std::int32_t>(4, 3));
    // The deletion kept by the fixture has Pink's id 3, so removing id 2 leaves it.
    ASSERT_EQ(Text().GetDeletionMgr()->GetDeletionRuns().size(), 1U);
    EXPECT_EQ(Text().GetDeletionMgr()->GetDeletionRuns()[0].GetRevisionID(), 3);
}

TEST_F(RevisionsDialogLogicTest, PageColourChoicesMapToTheRevisionPageColours)
{
    // The order is that of the choices: the position in this list is the index in both directions.
    const std::vector<OVColor> colours{
        kColorWhite,        kRevisionBlue, kRevisionPink,   kRevisionYellow, kRevisionGreen,
        kRevisionGoldenrod, kRevisionBuff, kRevisionSalmon, kRevisionCherry, kRevisionTan};
    for (int index = 0; index < OVRevisionsDialog::kPageColorCount; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(OVRevisionsDialog::GetPageColorForIndex(index),
                  colours[static_cast<std::size_t>(index)]);
        EXPECT_EQ(OVRevisionsDialog::GetPageColorIndex(colours[static_cast<std::size_t>(index)]),
                  index);
    }
    // Indexes outside 0 to 9 give white, and a colour that is no page colour gives index 0, which
    // is white's.
    EXPECT_EQ(OVRevisionsDialog::GetPageColorForIndex(-1), kColorWhite);
    EXPECT_EQ(OVRevisionsDialog::GetPageColorForIndex(10), kColorWhite);
    EXPECT_EQ(OVRevisionsDialog::GetPageColorIndex(kColorRed), 0);
}
