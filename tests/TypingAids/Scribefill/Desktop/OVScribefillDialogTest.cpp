/*
 * Exercises the logic behind the dialog that edits a script's Scribefill lists: choosing a list,
 * rebuilding it, renaming, appending, dropping, reordering and sorting entries, and detecting or
 * undoing changes. The fixture fills the lists in the text's data and writes a three-paragraph
 * script. Tests then open a dialog on that text, select a list and edit it, and read the result
 * back from the same text data. Opening a dialog records the lists and separators as its baseline,
 * so data meant to belong to the opening state has to be set before the dialog is constructed.
 */
#include "OVScribefillDialog.h"

#include "OVCharacter.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Collects the arguments of usage notifications for as long as it lives. It registers its own
// address with the shared notification centre and takes it back in the destructor, so the centre
// is not left holding a dead observer. It has to exist before the action whose event it should
// catch.
class ScribefillDialogUsage : public OVObserver
{
public:
    ScribefillDialogUsage()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~ScribefillDialogUsage() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, kUsageEventNotification);
    }
    void Notify(const OVNotification& notification) override
    {
        mEvents.push_back(notification.GetArgument());
    }
    std::vector<std::string> mEvents;
};

// Copies the names in list order, so one comparison checks content, order and count together.
std::vector<std::string> ScribefillDialogNames(const OVScribefillDialog::ListAdapter& list)
{
    std::vector<std::string> names;
    for (int index = 0; index < list.GetCount(); ++index)
        names.push_back(list.GetAt(index)->GetName());
    return names;
}

} // namespace

// Gives each test a script with known lists. The stored location, ATTIC, differs from GARDEN in
// the script's heading, so a list rebuilt from the script can be told from an untouched one. The
// manager is removed in the destructor body, which runs before the document member is destroyed.
class ScribefillDialogTest : public ScriptXMLTest
{
protected:
    ScribefillDialogTest() : mDocument(NewScript()), mText(*mDocument->GetSPText())
    {
        OVScribefillMgr::Install();
        OVSPTextData& data = mText.GetTextData();
        data.mCharacters = {OVCharacter("ALICE"), OVCharacter("BOB")};
        data.mCharacters[1].SetActor("Rob Ray");
        data.mCharacterExts = {OVNameObject("(V.O.)")};
        data.mSceneIntros = {OVNameObject("INT"), OVNameObject("EXT")};
        data.mSceneLocations = {OVNameObject("ATTIC")};
        data.mSceneTimes = {OVNameObject("DAY")};
        data.mTransitions = {OVNameObject("CUT TO:")};
        const std::string text = "EXT. GARDEN - NIGHT\rCAROL\rHush.\r";
        mText.InsertTextAt(text, OVTextPosition(0));
        // The ranges are empty and sit at paragraph starts: the heading has 19 characters and a
        // return, so the cue starts at 20; CAROL and its return take 6 more, so the speech starts
        // at 26. Changing the text means recomputing these offsets.
        mDocument->GetScript()->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0),
                                               true);
        mDocument->GetScript()->SetElementType(OVElement::kCharacterType, OVRangeSpec(20, 20),
                                               true);
        mDocument->GetScript()->SetElementType(OVElement::kDialogueType, OVRangeSpec(26, 26), true);
    }
    ~ScribefillDialogTest() override { OVScribefillMgr::Remove(); }

    // The element of the type drawn in capitals or not; false removes it.
    void SetCapitals(int type, bool capitals)
    {
        // A missing element fails the assertion, which leaves this helper but does not stop the
        // calling test.
        OVElement* element = mDocument->GetScript()->GetElementList().FindByType(type);
        ASSERT_NE(element, nullptr) << type;
        const std::int32_t style = element->GetFontSpec().GetStyle();
        // Only the 0x8000 bit is set or cleared; the other style bits keep their values.
        element->GetFontSpec().SetStyle(capitals ? (style | 0x8000) : (style & ~0x8000));
    }

    // Must stay declared before mText, because members are initialized in declaration order and
    // the reference is bound to the text this document owns.
    std::unique_ptr<OVSPDocument> mDocument;
    OVSPText& mText;
};

TEST_F(ScribefillDialogTest, CancelRestoresAllSixListsAsTheyWereAtOpeningActorsIncluded)
{
    ScribefillDialogUsage usage;
    OVScribefillDialog dialog(&mText);
    EXPECT_EQ(usage.mEvents, std::vector<std::string>{"Scribefill"});

    dialog.SelectList(OVScribefillMgr::kSceneLocations);
    // Replaces the stored ATTIC with the location found in the script's heading, giving Cancel a
    // real change to undo.
    dialog.RebuildCurrentList();
    EXPECT_EQ(ScribefillDialogNames(*dialog.GetCurrentList()), std::vector<std::string>{"GARDEN"});
    OVScribefillDialog::ListAdapter* characters = dialog.SelectList(1);
    // Renamed before the insertion below, while BOB is still at index 1.
    characters->GetAt(1)->SetName("ROBERT");
    characters->Insert({0, 0}, OVNameObject("ZED"));
    dialog.SelectList(OVScribefillMgr::kTransitions)->Erase({0, 0});

    dialog.RestoreLists();
    const OVSPTextData& after = mText.GetTextData();
    ASSERT_EQ(after.mCharacters.size(), 2U);
    EXPECT_EQ(after.mCharacters[1].GetName(), "BOB");
    EXPECT_EQ(after.mCharacters[1].GetActor(), "Rob Ray");
    EXPECT_EQ(after.mSceneLocations.size(), 1U);
    EXPECT_EQ(after.mSceneLocations[0].GetName(), "ATTIC");
    ASSERT_EQ(after.mTransitions.size(), 1U);
    EXPECT_EQ(after.mTransitions[0].GetName(), "CUT TO:");
    EXPECT_EQ(after.mSceneIntros.size(), 2U);
    EXPECT_EQ(after.mCharacterExts.size(), 1U);
    EXPECT_EQ(after.mSceneTimes.size(), 1U);
}

TEST_F(ScribefillDialogTest, AlphabetizeSortsTheListOnShowIgnoringCase)
{
    OVScribefillDialog dialog(&mText);
    // Assigned after the dialog was opened: sorting has to work on the text's current list, not on
    // the copy taken at opening.
    mText.GetTextData().mSceneTimes = {OVNameObject("bob"), OVNameObject("Alice"),
                                       OVNameObject("carol")};
    dialog.SelectList(OVScribefillMgr::kSceneTimes);
    dialog.AlphabetizeCurrentList();
    EXPECT_EQ(ScribefillDialogNames(*dialog.GetCurrentList()),
              (std::vector<std::string>{"Alice", "bob", "carol"}));

    // Without a list on show the characters sort, actors with them.
    mText.GetTextData().mCharacters = {OVCharacter("bob"), OVCharacter("Alice"),
                                       OVCharacter("carol")};
    mText.GetTextData().mCharacters[0].SetActor("B. Actor");
    dialog.SetCurrentList(nullptr);
    dialog.AlphabetizeCurrentList();
    const std::vector<OVCharacter>& sorted = mText.GetTextData().mCharacters;
    EXPECT_EQ(sorted[0].GetName(), "Alice");
    EXPECT_EQ(sorted[1].GetName(), "bob");
    EXPECT_EQ(sorted[1].GetActor(), "B. Actor");
    EXPECT_EQ(sorted[2].GetName(), "carol");
}

TEST_F(ScribefillDialogTest, CapitalsFollowTheElementOfEachList)
{
    SetCapitals(OVElement::kCharacterType, true);
    SetCapitals(OVElement::kSceneHeadingType, false);
    SetCapitals(OVElement::kTransitionType, true);
    OVScribefillDialog dialog(&mText);
    // Kinds 4 and 5 follow the scene heading element, which is not in capitals here. The values 0
    // and 9 lie outside the range 1 to 6 and still report capitals.
    const std::vector<std::pair<int, bool>> kinds{{1, true},  {2, true}, {3, true}, {4, false},
                                                  {5, false}, {6, true}, {0, true}, {9, true}};
    for (const auto& [kind, upper] : kinds) {
        dialog.SelectList(kind);
        EXPECT_EQ(dialog.IsCurrentListUpperCase(), upper) << kind;
    }
    dialog.SetCurrentList(nullptr);
    EXPECT_FALSE(dialog.IsCurrentListUpperCase());

    std::vector<OVElement>& elements = mDocument->GetScript()->GetElementList().GetElements();
    // With the transition element gone there is no style to consult, and the answer falls back to
    // false.
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [](const OVElement& e) {
                                      return e.GetTypeCode() == OVElement::kTransitionType;
                                  }),
                   elements.end());
    OVScribefillDialog without(&mText);
    without.SelectList(OVScribefillMgr::kTransitions);
    EXPECT_FALSE(without.IsCurrentListUpperCase());
}

// Rows are tied to their entries by index: with two equal rows a rename and
// a deletion reach the entry of that row, not another of the same text.
TEST_F(ScribefillDialogTest, KeepEntriesDropsAndOrdersByIndexEvenAmongEqualNames)
{
    OVScribefillDialog dialog(&mText);
    mText.GetTextData().mCharacters = {OVCharacter("ANN"), OVCharacter("ANN"), OVCharacter("BO")};
    mText.GetTextData().mCharacters[0].SetActor("First");
    dialog.SelectList(OVScribefillMgr::kCharacterNames);
    dialog.RenameEntry(0, "ANNE");
    // Indexes -1 and 3 lie just outside the three rows, so these renames change nothing.
    dialog.RenameEntry(-1, "X");
    dialog.RenameEntry(3, "X");
    // The argument gives both the survivors and their order. From ANNE, ANN, BO, index 2 puts BO
    // first and 0 puts ANNE second; 1 is not named, so ANN goes, and 7 and -1 match no row and are
    // skipped.
    dialog.KeepEntries({2, 0, 7, -1});
    const std::vector<OVCharacter>& kept = mText.GetTextData().mCharacters;
    ASSERT_EQ(kept.size(), 2U);
    EXPECT_EQ(kept[0].GetName(), "BO");
    EXPECT_EQ(kept[1].GetName(), "ANNE");
    EXPECT_EQ(kept[1].GetActor(), "First") << "the actor goes with its character";

    mText.GetTextData().mTransitions = {OVNameObject("CUT TO:"), OVNameObject("CUT TO:")};
    dialog.SelectList(OVScribefillMgr::kTransitions);
    dialog.KeepEntries({1});
    EXPECT_EQ(ScribefillDialogNames(*dialog.GetCurrentList()), std::vector<std::string>{"CUT TO:"});
    EXPECT_EQ(mText.GetTextData().mSceneIntros.size(), 2U) << "only the list on show changes";
}

TEST_F(ScribefillDialogTest, RowTextsAreCapitalsOrTitleCaseAndNewEntriesAppend)
{
    SetCapitals(OVElement::kCharacterType, true);
    SetCapitals(OVElement::kSceneHeadingType, false);
    OVScribefillDialog dialog(&mText);
    dialog.SelectList(OVScribefillMgr::kCharacterNames);
    // Returns the new entry's index: two characters are stored, so the third gets 2.
    const int added = dialog.AppendEntry("dora");
    EXPECT_EQ(added, 2);
    EXPECT_EQ(mText.GetTextData().mCharacters.back().GetName(), "dora");
    // Capitals apply to the row's text alone; the stored name stays as typed.
    EXPECT_EQ(dialog.GetRowText(added), "DORA");
    EXPECT_EQ(dialog.GetRowText(3), "");
    EXPECT_EQ(dialog.GetRowText(-1), "");
    dialog.SelectList(OVScribefillMgr::kSceneLocations);
    dialog.RenameEntry(0, "old attic");
    EXPECT_EQ(dialog.GetRowText(0), "Old Attic");
    EXPECT_EQ(mText.GetTextData().mSceneLocations[0].GetName(), "old attic");
}

TEST_F(ScribefillDialogTest, ChangesAreTheListsAndSeparatorsAgainstTheOpeningOnes)
{
    mText.GetTextData().mTimeSeparator = " - ";
    mText.GetTextData().mSceneIntroSeparator = ". ";
    OVScribefillDialog dialog(&mText);
    EXPECT_EQ(dialog.mTimeSeparator, " - ");
    EXPECT_EQ(dialog.mSceneIntroSeparator, ". ");
    EXPECT_FALSE(dialog.HasChanges());

    dialog.mTimeSeparator = "";
    EXPECT_FALSE(dialog.HasChanges()) << "the separators reach the script only when stored";
    dialog.StoreSeparators();
    EXPECT_EQ(mText.GetTextData().mTimeSeparator, "");
    EXPECT_EQ(mText.GetTextData().mSceneIntroSeparator, ". ");
    EXPECT_TRUE(dialog.HasChanges());

    // A second dialog takes the present state, stored separator included, as its baseline, so only
    // the reordering below can count as a change.
    OVScribefillDialog order(&mText);
    order.SelectList(OVScribefillMgr::kSceneIntros);
    order.KeepEntries({1, 0});
    EXPECT_TRUE(order.HasChanges()) << "a new order is a change";
    // Swapping twice gives INT, EXT again. Changes are found by comparing with the opening lists,
    // not by remembering that an edit took place.
    order.KeepEntries({1, 0});
    EXPECT_FALSE(order.HasChanges());
    order.RestoreLists();
    EXPECT_FALSE(order.HasChanges());
}
