/*
 * Presses keys on a fake card pane over a sixteen-scene script and checks the selection, the
 * scroll offset, the edited field and the script itself afterwards. The fixture builds the script
 * once for each test and swaps in a preference store kept in memory; the panes are made by the
 * tests over that shared script and get their keys from Key. One table covers the moves through
 * the grid with the word-processor keys on and off. The tests after it cover scrolling to a scene,
 * keys that are refused, deletion with undo, and editing a heading.
 */
#include "BoolPreferenceTestSupport.h"
#include "FakeScenePanes.h"
#include "OMPreferencesFactory.h"
#include "OVCorePreferenceKeys.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
namespace {

constexpr int kUp = 0x20000;
constexpr int kDown = 0x20001;
constexpr int kLeft = 0x20002;
constexpr int kRight = 0x20003;
constexpr int kEnter = 0x20004;
constexpr int kDelete = 0x20005;
constexpr int kForwardDelete = 0x20006;
constexpr int kHome = 0x20009;
constexpr int kEnd = 0x2000A;
constexpr int kPageUp = 0x2000B;
constexpr int kPageDown = 0x2000C;

} // namespace

// Sixteen scenes as cards, 4 a row, 150 high, three rows visible; the
// preferences kept in memory.
class ScenePaneKeys : public ScriptTest
{
protected:
    ScenePaneKeys() : mScript(&mUndo)
    {
        AddStandardElements(mScript);
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int index = 0; index < 16; ++index) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. ROOM " + std::to_string(index) + " - DAY");
            paragraphs.emplace_back(OVElement::kActionType, "Scene " + std::to_string(index));
        }
        SetParagraphs(mScript, paragraphs);
        mScript.RebuildScenes();
        // Drops whatever the building recorded, so that the delete test can expect a count of
        // exactly one.
        mUndo.Clear();
        // The tests go on writing to mPrefs after this, and the panes have to see those writes.
        OVPreferencesFactory::SetInstance(new BoolPreferencesFactory(mPrefs));
    }
    // This body runs before the members are destroyed, so the factory over mPrefs is replaced
    // while mPrefs still exists.
    ~ScenePaneKeys() override { OVPreferencesFactory::SetInstance(new OMPreferencesFactory); }

    static OVKeyEvent Key(int id, bool shift = false, bool command = false)
    {
        // The event takes command first and shift third, the reverse of this helper's order.
        return OVKeyEvent(command, false, shift, 0, OVKey(id));
    }

    BoolStore mPrefs;
    // Declared before mScript, which takes its address when constructed; members are built in this
    // order and destroyed in the reverse.
    OVUndoMgr mUndo;
    OVScript mScript;
};

namespace {

// One key pressed with a single scene selected. The expected selection is compared in order, so an
// extension is written from its starting scene outwards: shift up from 2 gives 2, 1, 0.
struct KeyCase
{
    const char* mName;
    bool mMimicWord;
    int mFrom;
    int mKey;
    bool mShift;
    bool mCommand;
    std::vector<int> mSelected;
    // The view's offset after the key, from 0.
    int mScrollY;
};

// With four cards a row, scene 5 is in row 1, column 1: up gives 1 and down gives 9. A page is
// three rows, so twelve scenes and 450 in height: page down from 1 gives 13, while from 6 it would
// give 18 and stops at 15. The fake's offset may go below zero, hence the -450 for a page up.
const KeyCase kKeyCases[] = {
    {"up a row", true, 5, kUp, false, false, {1}, 0},
    {"down a row", true, 5, kDown, false, false, {9}, 0},
    {"up from the first row does nothing", true, 2, kUp, false, false, {2}, 0},
    {"shift up from the first row extends to the first scene",
     true,
     2,
     kUp,
     true,
     false,
     {2, 1, 0},
     0},
    {"down from the last row does nothing", true, 13, kDown, false, false, {13}, 0},
    {"shift down from the last row extends to the last scene",
     true,
     13,
     kDown,
     true,
     false,
     {13, 14, 15},
     0},
    {"shift down extends a row", true, 5, kDown, true, false, {5, 6, 7, 8, 9}, 0},
    {"left", true, 5, kLeft, false, false, {4}, 0},
    {"right", true, 5, kRight, false, false, {6}, 0},
    {"left on the first scene does nothing", true, 0, kLeft, false, false, {0}, 0},
    {"right on the last scene does nothing", true, 15, kRight, false, false, {15}, 0},
    {"shift right extends", true, 5, kRight, true, false, {5, 6}, 0},
    {"word keys: command left is only left", true, 10, kLeft, false, true, {9}, 0},
    {"mac keys: command left goes to the row's start", false, 10, kLeft, false, true, {8}, 0},
    {"mac keys: command left on the row's start stays", false, 8, kLeft, false, true, {8}, 0},
    {"mac keys: command right goes to the row's end", false, 9, kRight, false, true, {11}, 0},
    {"mac keys: command down goes to the last scene", false, 5, kDown, false, true, {15}, 0},
    {"mac keys: command up goes to the first scene", false, 5, kUp, false, true, {0}, 0},
    {"page down selects three rows on and scrolls three rows",
     true,
     1,
     kPageDown,
     false,
     false,
     {13},
     450},
    {"page down stops at the last scene", true, 6, kPageDown, false, false, {15}, 450},
    {"page up", true, 13, kPageUp, false, false, {1}, -450},
    {"page up stops at the first scene", true, 5, kPageUp, false, false, {0}, -450},
    {"mac keys: page down only scrolls", false, 1, kPageDown, false, false, {1}, 450},
    {"home goes to the row's start", true, 10, kHome, false, false, {8}, 0},
    {"end goes to the row's end", true, 9, kEnd, false, false, {11}, 0},
    {"end of the short last row", true, 12, kEnd, false, false, {15}, 0},
    {"command home goes to the first scene", true, 10, kHome, false, true, {0}, 0},
    {"shift command end extends to the last scene", true, 13, kEnd, true, true, {13, 14, 15}, 0},
    {"shift home does not extend", true, 10, kHome, true, false, {8}, 0},
    {"mac keys: home keeps the selection", false, 10, kHome, false, false, {10}, 0},
};

} // namespace

TEST_F(ScenePaneKeys, NavigationKeysMoveTheSelectionThroughTheRows)
{
    for (const KeyCase& test : kKeyCases) {
        SCOPED_TRACE(test.mName);
        mPrefs[kNavigationKeysMimicWordPrefKey] = test.mMimicWord;
        // A new pane for each row of the table, so that the offset starts at 0 and no selection is
        // left over.
        FakeCardPane pane(&mScript);
        pane.SelectScene(test.mFrom);
        // A key counts as taken even where it cannot move the selection, as with up from scene 2.
        EXPECT_TRUE(pane.HandleKey(Key(test.mKey, test.mShift, test.mCommand)));
        EXPECT_EQ(pane.GetSelectedSceneIndexes(), test.mSelected);
        EXPECT_EQ(pane.mScrollY, test.mScrollY);
    }
}

TEST_F(ScenePaneKeys, MovesScrollTheSceneIntoViewAndHomeWithoutWordKeysScrollsToTheTop)
{
    FakeCardPane pane(&mScript);
    pane.SelectScene(5);
    pane.HandleKey(Key(kDown));
    // Just one entry: selecting scene 5 did not ask for any scrolling, only the key did.
    EXPECT_EQ(pane.mScrolledTo, std::vector<int>{9});
    // Left and right scroll to the last selected scene even when they
    // cannot move.
    pane.SelectScene(0);
    // Removes the 9 of the move before, so that the list shows this key alone.
    pane.mScrolledTo.clear();
    pane.HandleKey(Key(kLeft));
    EXPECT_EQ(pane.mScrolledTo, std::vector<int>{0});

    // The pane already exists, so the two keys below depend on the preference being read when a
    // key arrives.
    mPrefs[kNavigationKeysMimicWordPrefKey] = false;
    pane.SelectScene(6);
    pane.HandleKey(Key(kEnd));
    pane.HandleKey(Key(kHome));
    EXPECT_EQ(pane.mScrolledToTop, (std::vector<int>{15, 0}));
}

TEST_F(ScenePaneKeys, WordKeysAreOnUntilTheWriterTurnsThemOff)
{
    // No preference stored: Command+Left moves one scene as in a word
    // processor.
    FakeCardPane pane(&mScript);
    pane.SelectScene(10);
    pane.HandleKey(Key(kLeft, false, true));
    // With the mac keys the same press would end on 8, the start of the row, so 9 tells the two
    // settings apart.
    EXPECT_EQ(pane.GetLastSelectedScene(), 9);
}

TEST_F(ScenePaneKeys, NothingSelectedTakesNoKey)
{
    FakeCardPane pane(&mScript);
    for (const int key :
         {kUp, kDown, kLeft, kRight, kEnter, kDelete, kForwardDelete, kHome, kEnd, kPageDown}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(pane.HandleKey(Key(key)));
    }
    // Delete and Enter were among the keys, so the script must be whole and no field open.
    EXPECT_EQ(mScript.GetSceneCount(), 16);
    EXPECT_FALSE(pane.IsEditing());
}

TEST_F(ScenePaneKeys, AnyOtherKeyIsNotTakenAndAPageKeyWithoutRowsNeither)
{
    FakeCardPane pane(&mScript);
    pane.SelectScene(3);
    EXPECT_FALSE(pane.HandleKey(OVKeyEvent(OVKey('x', 7))));
    // Without a cell height there are no rows to page by.
    pane.mCellHeight = 0;
    EXPECT_FALSE(pane.HandleKey(Key(kPageDown)));
    EXPECT_EQ(pane.GetSelectedSceneIndexes(), std::vector<int>{3});
}

TEST_F(ScenePaneKeys, DeleteAndForwardDeleteClearTheSelectedScenesInOneStep)
{
    for (const int key : {kDelete, kForwardDelete}) {
        SCOPED_TRACE(key);
        FakeCardPane pane(&mScript);
        pane.SelectSceneRange(2, 4);
        EXPECT_TRUE(pane.HandleKey(Key(key)));
        EXPECT_EQ(mScript.GetSceneCount(), 13);
        // Scenes 2 to 4 are gone, so the former scene 5 has moved up to index 2.
        EXPECT_EQ(mScript.GetScene(2).GetHeadingText(), "INT. ROOM 5 - DAY");
        EXPECT_EQ(mUndo.GetUndoCount(), 1);
        // Both keys work on the same script, so the sixteen scenes are put back for the second:
        // the text by the undo, the scene list by rebuilding it, and the undo count by clearing
        // it.
        mUndo.Undo();
        mScript.RebuildScenes();
        mUndo.Clear();
        ASSERT_EQ(mScript.GetSceneCount(), 16);
    }
}

TEST_F(ScenePaneKeys, EnterEditsTheLastSelectedHeading)
{
    FakeCardPane pane(&mScript);
    pane.SelectScene(2);
    pane.AddToSelection(6);
    EXPECT_TRUE(pane.HandleKey(Key(kEnter)));
    EXPECT_EQ(pane.GetEditedField(), OVScenePane::kHeadingField);
    // Of the two selected scenes, the one added last is edited, not the one selected first.
    EXPECT_EQ(pane.GetCurrentArea()->GetSceneIndex(), 6);
    EXPECT_EQ(pane.mEdit.GetText(), "INT. ROOM 6 - DAY");
    pane.EndEditing();
}
