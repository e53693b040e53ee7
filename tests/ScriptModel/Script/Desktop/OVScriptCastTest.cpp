/*
 * Checks how a script keeps the cast lists of its scenes in step with edits, and the settings that
 * go with them: highlights, navigator columns and the custom order. A scene's list is stored in
 * the run of its heading, so when a heading is deleted or turned into another element, its members
 * have to move to the scene before. The fixture builds scenes and cast lists once, and the tests
 * then edit the text and compare the stored lists. Scenes are reached by index, which follows the
 * text again only after the scenes are rebuilt.
 */
#include "OVScript.h"

#include "CastListTestSupport.h"
#include "OVCastList.h"
#include "OVCharacterHighlightList.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The entries as "Name" (highlighting off) or "Name+" (on).
std::vector<std::string> Entries(const OVCharacterHighlightList& highlights)
{
    std::vector<std::string> entries;
    for (int i = 0; i < highlights.GetCount(); ++i) {
        const CharacterHighlightInfo entry = highlights.GetEntry(i);
        entries.push_back(entry.mName + (entry.mVisible ? "+" : ""));
    }
    return entries;
}

// Three scenes: ANN and BOB speak in the first, BOB and CAL in the second,
// DAN in the third; each list is built, BOB has an arc beat in the first two.
class OVScriptCastTest : public ScriptTest
{
protected:
    OVScriptCastTest() : mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. ONE - DAY"},
                                {OVElement::kCharacterType, "ANN"},
                                {OVElement::kDialogueType, "One."},
                                {OVElement::kCharacterType, "BOB"},
                                {OVElement::kDialogueType, "Two."},
                                {OVElement::kSceneHeadingType, "INT. TWO - DAY"},
                                {OVElement::kCharacterType, "CAL"},
                                {OVElement::kDialogueType, "Three."},
                                {OVElement::kCharacterType, "BOB"},
                                {OVElement::kDialogueType, "Four."},
                                {OVElement::kSceneHeadingType, "INT. THREE - DAY"},
                                {OVElement::kCharacterType, "DAN"},
                                {OVElement::kDialogueType, "Five."}});
        // The scenes must be known before cast lists can be built for them, and both steps come
        // before Scene(index) is used below to add arc beats.
        mScript.RebuildScenes();
        mScript.RebuildAllSceneCastLists();
        Scene(0).SetCharacterArc("BOB", "lies");
        Scene(1).SetCharacterArc("BOB", "confesses");
        // EVE has no cue in the text. She is added by hand with false as the last argument, and
        // such members show up in the expected lists with a dash, as "EVE-".
        Scene(1).AddCharacter("EVE", "listens", false);
    }

    OVScene Scene(int index) const { return mScript.GetScene(index); }
    // Reads the list stored with the heading, not one worked out afresh from the cues. The run is
    // used unchecked, so the scene must have one; building the lists in the constructor gives each
    // scene its run.
    std::vector<std::string> StoredMembers(int index) const
    {
        return Members(Scene(index).GetParagraphRun()->GetCastList());
    }
    // Turns an element type into the id of its style sheet, which is the form
    // WillChangeParagraphStyle takes. The type must belong to one of the script's elements,
    // because the result of the lookup is used unchecked.
    int StyleIdOf(int type)
    {
        return mScript.GetElementList()
            .FindByType(type)
            ->GetParagraphSpec()
            .GetStyleSheetID()
            .GetParStyleID();
    }
    void SelectAt(int offset) { mText.SetSelectionRange(OVRangeSpec(offset, offset), false); }

    // Declared ahead of mText, which is bound to the text inside it during construction.
    OVScript mScript;
    OVSPText& mText;
};

TEST_F(OVScriptCastTest, AHeadingTurnedIntoAnotherElementHandsItsCastToThePreviousScene)
{
    const int heading = Scene(1).GetOffset();
    SelectAt(heading + 3);
    // Must run while the paragraph is still a heading. It is given a style but no range and goes
    // by the selection, so the caret is put inside the heading first.
    mScript.WillChangeParagraphStyle(StyleIdOf(OVElement::kActionType));
    mScript.SetElementType(OVElement::kActionType, OVRangeSpec(heading, heading), false);
    // BOB is in both scenes, so his beats are joined in scene order. CAL has a cue in the second
    // scene but arrives with a dash, as a merged member is not counted as speaking in the scene
    // that takes it.
    EXPECT_EQ(StoredMembers(0),
              (std::vector<std::string>{"ANN", "BOB/lies\r\rconfesses", "CAL-", "EVE-/listens"}));
    // Looked at before the rebuild, while index 1 still means the old second scene. Afterwards it
    // would be the third.
    EXPECT_TRUE(StoredMembers(1).empty());
    mScript.RebuildScenes();
    EXPECT_EQ(mScript.GetSceneCount(), 2);
}

TEST_F(OVScriptCastTest, TheFirstScenesHeadingOnlyLosesItsCast)
{
    SelectAt(0);
    mScript.WillChangeParagraphStyle(StyleIdOf(OVElement::kActionType));
    // There is no scene before this one to take the cast, so the list is dropped. The second scene
    // must not receive it: BOB keeps "confesses" alone there.
    EXPECT_TRUE(StoredMembers(0).empty());
    EXPECT_EQ(StoredMembers(1), (std::vector<std::string>{"BOB/confesses", "CAL", "EVE-/listens"}));
}

TEST_F(OVScriptCastTest, NothingMovesUnlessAHeadingBecomesAnotherElement)
{
    const std::vector<std::string> first = StoredMembers(0);
    const std::vector<std::string> second = StoredMembers(1);
    struct Case
    {
        const char* mWhat;
        int mSelection;
        int mStyleId;
    };
    const int heading = Scene(1).GetOffset();
    // Each case leaves one condition for a move unmet. The second heading starts at 33 and takes
    // 15 characters, so heading + 16 = 49 falls in the cue "CAL" at [48, 52). One script serves
    // all three cases, since none of them may change it.
    for (const Case& c : std::vector<Case>{
             {"heading stays a heading", heading, StyleIdOf(OVElement::kSceneHeadingType)},
             {"no element has the style", heading, 9999},
             {"the selection is not in a heading", heading + 16, StyleIdOf(OVElement::kActionType)},
         }) {
        SelectAt(c.mSelection);
        mScript.WillChangeParagraphStyle(c.mStyleId);
        EXPECT_EQ(StoredMembers(0), first) << c.mWhat;
        EXPECT_EQ(StoredMembers(1), second) << c.mWhat;
    }
}

TEST_F(OVScriptCastTest, MergingJoinsArcBeatsOfCharactersInBothScenesByABlankLine)
{
    OVScene target = Scene(0);
    OVScene source = Scene(2);
    // The three characters cover the three ways beats can meet: ANN has one in the source alone,
    // BOB in the target alone and FAY in both.
    target.SetCharacterArc("ANN", "");
    source.AddCharacter("ANN", "returns", false);
    target.SetCharacterArc("BOB", "lies");
    source.AddCharacter("BOB", "", false);
    // FAY is in neither list so far. Setting an arc beat is enough to add her to the target, with
    // a dash.
    target.SetCharacterArc("FAY", "sings");
    source.AddCharacter("FAY", "dances", false);
    mScript.MergeSceneCastLists(target, source);
    // An arc beat on one side only is taken as it is, with no blank lines
    // added.
    EXPECT_EQ(StoredMembers(0), (std::vector<std::string>{"ANN/returns", "BOB/lies", "DAN-",
                                                          "FAY-/sings\r\rdances"}));
    // Merging reads the source and leaves it as it was. DAN stays there as a speaker while the
    // target gets him as "DAN-".
    EXPECT_EQ(StoredMembers(2),
              (std::vector<std::string>{"ANN-/returns", "BOB-", "DAN", "FAY-/dances"}));
}

TEST_F(OVScriptCastTest, DeletingAHeadingMergesTheSceneIntoTheOneItRunsInto)
{
    // From inside the first scene's last speech through the second heading.
    const int from = static_cast<int>(Text(mText).find("Two."));
    // 33 + 8 = 41 is in the middle of the second heading. Its start is deleted, while its tail and
    // the speeches after it run on into the first scene, so their cast has to follow.
    const int to = Scene(1).GetOffset() + 8;
    mText.DeleteText(OVRangeSpec(from, to));
    EXPECT_EQ(StoredMembers(0),
              (std::vector<std::string>{"ANN", "BOB/lies\r\rconfesses", "CAL-", "EVE-/listens"}));
}

TEST_F(OVScriptCastTest, DeletingWithinASceneMergesNothing)
{
    const std::vector<std::string> first = StoredMembers(0);
    const std::vector<std::string> second = StoredMembers(1);
    const int from = static_cast<int>(Text(mText).find("Three."));
    // Takes "Thr" out of a speech. No heading is touched, so both lists must come through
    // unchanged.
    mText.DeleteText(OVRangeSpec(from, from + 3));
    EXPECT_EQ(StoredMembers(0), first);
    EXPECT_EQ(StoredMembers(1), second);
}

// As deleting scenes does it: from one heading up to the next. The next
// heading is moved, not deleted, and the deleted scene leaves nothing behind.
TEST_F(OVScriptCastTest, DeletingAWholeSceneMergesNothingIntoItsNeighbours)
{
    const std::vector<std::string> first = StoredMembers(0);
    const std::vector<std::string> third = StoredMembers(2);
    mText.DeleteText(OVRangeSpec(Scene(1).GetOffset(), Scene(2).GetOffset()));
    mScript.RebuildScenes();
    ASSERT_EQ(mScript.GetSceneCount(), 2);
    EXPECT_EQ(StoredMembers(0), first);
    // After the rebuild the former third scene has index 1, so it is compared with the list saved
    // from index 2.
    EXPECT_EQ(StoredMembers(1), third);
}

TEST_F(OVScriptCastTest, DeletingTheLastSceneToTheEndMergesNothing)
{
    const std::vector<std::string> second = StoredMembers(1);
    // "Four." starts at 63, so the range begins at its return, 68, and runs to the end at 96. The
    // third heading goes with its whole body, and as no text of that scene is left to join the
    // second, its cast is not handed over.
    const int from = static_cast<int>(Text(mText).find("Four.")) + 5;
    mText.DeleteText(OVRangeSpec(from, mText.GetTextLength()));
    EXPECT_EQ(StoredMembers(1), second);
}

TEST_F(OVScriptCastTest, HighlightsAreTheSpeakersInNameOrderAndNewNamesAreStoredOff)
{
    OVCharacterHighlightList stored;
    stored.AddEntry("CAL", true, OVColor(65535, 0, 0));
    stored.AddEntry("ZED", true, OVColor(0, 0, 65535));
    mScript.SetCharacterHighlights(stored);
    // The getter also writes: it adds speakers without an entry to the stored list. It has to run
    // before the stored list is checked below.
    const OVCharacterHighlightList highlights = mScript.GetCharacterHighlights();
    // ZED speaks nowhere, so he is left out here but keeps his stored entry and colour for later.
    // EVE is in a cast list without a cue and gets no entry.
    EXPECT_EQ(Entries(highlights), (std::vector<std::string>{"ANN", "BOB", "CAL+", "DAN"}));
    EXPECT_EQ(highlights.GetEntry(2).mColor, OVColor(65535, 0, 0));
    EXPECT_EQ(Entries(mText.GetTextData().mCharacterHighlighting),
              (std::vector<std::string>{"CAL+", "ZED+", "ANN", "BOB", "DAN"}));
}

TEST_F(OVScriptCastTest, RenamedCharactersColumnsMoveToTheEndUnderTheNewName)
{
    mScript.SetCharacterNavColumns({{"BOB", 60, "CharacterColumnType"},
                                    {"Scene", 200, ""},
                                    {"BOB", 120, "CharacterArcColumnType"},
                                    {"BOB", 70, "CharacterColumnType"},
                                    {"ANN", 80, "CharacterColumnType"}});
    // Passed by reference and changed to capitals by the call, so it can't be a literal.
    std::string newName = "Robert";
    mScript.RenameCharacterColumns("BOB", newName);
    EXPECT_EQ(newName, "ROBERT");
    std::vector<std::string> columns;
    for (const OVColumnPref& column : mScript.GetCharacterNavColumns())
        columns.push_back(column.mName + " " + std::to_string(column.mWidth) + " " +
                          column.mTypeName);
    // One column of each type moves: the first plain one, 60 wide, and the arc one, 120 wide. The
    // second plain column, 70 wide, keeps its place and the old name.
    EXPECT_EQ(columns, (std::vector<std::string>{
                           "Scene 200 ", "BOB 70 CharacterColumnType", "ANN 80 CharacterColumnType",
                           "ROBERT 60 CharacterColumnType", "ROBERT 120 CharacterArcColumnType"}));
}

TEST_F(OVScriptCastTest, OnlyTheCustomSortKindSavesTheListsOrder)
{
    OVCastList castList;
    for (const char* name : {"ZED", "ANN"})
        castList.AppendMember(OVCastMember(name, "", true));
    // A name the cast list does not contain, so a save under the wrong sort kind would replace it
    // and show.
    mScript.SetCustomCastOrder({"OLD"});
    for (const int kind : {OVCastList::kSortByName, OVCastList::kSortByAppearance}) {
        mScript.SetCastListSortOrder(kind);
        mScript.SaveCastListOrder(castList);
        EXPECT_EQ(mScript.GetCustomCastOrder(), (std::vector<std::string>{"OLD"})) << kind;
    }
    mScript.SetCastListSortOrder(OVCastList::kSortCustom);
    mScript.SaveCastListOrder(castList);
    // The names are saved in the order of the list, ZED before ANN, and not sorted.
    EXPECT_EQ(mScript.GetCustomCastOrder(), (std::vector<std::string>{"ZED", "ANN"}));
}

} // namespace
