/*
 * Checks two commands that act at the selection of a script's text: one gives the paragraph
 * another element, the other pastes scenes or, failing those, plain text. The fixture builds three
 * scenes of eleven characters, so A starts at 0, B at 11 and C at 22, and the tests place the
 * caret by those offsets. They then compare the result of Execute with the paragraph types,
 * headings or text it leaves, and in places with the undo count.
 */
#include "OVChangeCurrentElementCommand.h"
#include "OVClipboard.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFourCharCode.h"
#include "OVMemObject.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptPasteCommand.h"
#include "OVUndoMgr.h"
#include "SceneScrapType.h"
#include "ScriptTestSupport.h"
#include "StFakeClipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ScriptPaneCommandsTest : public ScriptTest
{
protected:
    ScriptPaneCommandsTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. A"},
                                {OVElement::kActionType, "Aa."},
                                {OVElement::kSceneHeadingType, "INT. B"},
                                {OVElement::kActionType, "Bb."},
                                {OVElement::kSceneHeadingType, "INT. C"},
                                {OVElement::kActionType, "Cc."}});
        mScript.RebuildScenes();
        // The tests expect a count of exactly 1 after one command, so nothing from the set-up may
        // remain.
        mUndo.Clear();
    }

    std::vector<std::string> Headings()
    {
        mScript.RebuildScenes();
        std::vector<std::string> headings;
        for (auto it = mScript.GetScenesBegin(); it != mScript.GetScenesEnd(); ++it)
            headings.push_back(it->GetHeadingText());
        return headings;
    }

    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
    StFakeClipboard mClipboard;
};

// The element at the pop-up's index goes to the selected paragraphs as one
// undo step; an index the list does not hold changes nothing.
TEST_F(ScriptPaneCommandsTest, ChangeElementAppliesTheIndexedElementAsOneStep)
{
    const int character = mScript.GetElementList().IndexOfType(OVElement::kCharacterType);
    // Stops the test before the cast below, which would turn a negative index into a huge unsigned
    // one.
    ASSERT_GE(character, 0);
    // The heading and its return fill positions 0 to 6, so 8 lies in "Aa.", the paragraph at index
    // 1.
    mText.SetSelectionRange(OVRangeSpec(8, 8), false);
    OVChangeCurrentElementCommand change(&mScript, static_cast<unsigned>(character));
    EXPECT_TRUE(change.Execute());
    EXPECT_EQ(Types(mScript)[1], OVElement::kCharacterType);
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
    mUndo.Undo();
    EXPECT_EQ(Types(mScript)[1], OVElement::kActionType);

    const std::vector<int> before = Types(mScript);
    // The size of the list is one past its last index, the smallest value that must be refused.
    OVChangeCurrentElementCommand outside(
        &mScript, static_cast<unsigned>(mScript.GetElementList().GetElements().size()));
    EXPECT_FALSE(outside.Execute());
    EXPECT_EQ(Types(mScript), before);
    // The first change was undone and no longer counts, so anything above 0 would come from the
    // refused command.
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
}

// Scenes on the clipboard go in before the scene at the caret, as one
// step; plain text pastes as text; scene bytes that do not read paste the
// text beside them.
TEST_F(ScriptPaneCommandsTest, PasteTakesScenesBeforeTheCaretsSceneElseText)
{
    mScript.CopyScenes({mScript.GetScene(0)});
    mText.SetSelectionRange(OVRangeSpec(25, 25), false); // in scene C
    OVScriptPasteCommand paste(&mText);
    EXPECT_TRUE(paste.Execute());
    EXPECT_EQ(Headings(), (std::vector<std::string>{"INT. A", "INT. B", "INT. A", "INT. C"}));
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
    mUndo.Undo();
    EXPECT_EQ(Headings(), (std::vector<std::string>{"INT. A", "INT. B", "INT. C"}));

    // Takes the copied scenes away, as they would be pasted in preference to the text.
    OVClipboard::Clear();
    OVClipboard::PutText("Zz");
    mText.SetSelectionRange(OVRangeSpec(7, 7), false);
    EXPECT_TRUE(OVScriptPasteCommand(&mText).Execute());
    EXPECT_EQ(mText.GetText(OVRangeSpec(7, 9), false, false), "Zz");

    OVMemObject junk(4, 4);
    junk.Write("\xFF\xFF\xFF\x7F", 4);
    OVClipboard::Clear();
    // With both forms present the scene bytes come first, and the text is used only because they
    // do not read.
    OVClipboard::PutData(kSceneScrapType, junk);
    OVClipboard::PutText("Yy");
    mText.SetSelectionRange(OVRangeSpec(7, 7), false);
    EXPECT_TRUE(OVScriptPasteCommand(&mText).Execute());
    // Yy goes in ahead of the Zz pasted earlier at the same place, so 7 to 9 holds the new text
    // alone.
    EXPECT_EQ(mText.GetText(OVRangeSpec(7, 9), false, false), "Yy");
    // Both texts went into A's action, so a changed list would mean that the junk had been taken
    // as scenes.
    EXPECT_EQ(Headings(), (std::vector<std::string>{"INT. A", "INT. B", "INT. C"}));
}
