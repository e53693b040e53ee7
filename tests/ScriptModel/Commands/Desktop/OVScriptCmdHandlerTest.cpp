/*
 * Checks that whole scenes can be copied, cut, cleared and pasted through OVScript, looking at the
 * text, the scene list, the clipboard and the undo history. Each test starts from SetFourScenes,
 * picks scenes by index with ScenesAt and hands them to the operation. Results come back through
 * Text for the characters, Scenes for the rebuilt list and Clipboard for the raw clipboard data.
 * Because the scene lengths are fixed, the expected ranges can be worked out by counting.
 */
#include "OVScriptCmdHandler.h"

#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFourCharCode.h"
#include "OVMemObject.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVSceneCopyScrap.h"
#include "OVScript.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"
#include "StFakeClipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each scene as its heading, title and range.
struct CmdHandlerSceneRow
{
    std::string mHeading;
    std::string mTitle;
    OVGenericRange<int> mRange;

    bool operator==(const CmdHandlerSceneRow& other) const
    {
        return mHeading == other.mHeading && mTitle == other.mTitle && mRange == other.mRange;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CmdHandlerSceneRow. A failure then shows a row as "INT. A" "Title A" [44, 55), the end not being
// part of the range.
void PrintTo(const CmdHandlerSceneRow& row, std::ostream* os)
{
    *os << "\"" << row.mHeading << "\" \"" << row.mTitle << "\" [" << row.mRange.mStart << ", "
        << row.mRange.mEnd << ")";
}

class OVScriptCmdHandlerTest : public ScriptTest
{
protected:
    OVScriptCmdHandlerTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
    }

    // Four scenes of eleven characters, A at 0, B at 11, C at 22 and D at
    // 33, each titled after its letter; the text ends in D's action, as a
    // typed one does.
    void SetFourScenes()
    {
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. A"},
                                {OVElement::kActionType, "Aa."},
                                {OVElement::kSceneHeadingType, "INT. B"},
                                {OVElement::kActionType, "Bb."},
                                {OVElement::kSceneHeadingType, "INT. C"},
                                {OVElement::kActionType, "Cc."},
                                {OVElement::kSceneHeadingType, "INT. D"},
                                {OVElement::kActionType, "Dd."}});
        const std::int32_t length = mText.GetTextLength();
        // Eight paragraphs with their returns make 44 characters; deleting 43 to 44 takes off the
        // last return, so D runs from 33 to 43.
        mText.DeleteText(OVRangeSpec(length - 1, length));
        mScript.RebuildScenes();
        // Titles are held by the scenes and not by the text, so they are set after RebuildScenes
        // has listed the four headings.
        for (int i = 0; i < mScript.GetSceneCount(); ++i)
            mScript.GetScene(i).SetTitle(std::string("Title ") + static_cast<char>('A' + i));
        // Drops whatever the set-up recorded, so that the undo count starts at zero; the tests
        // that loop over cases need this at the start of each one.
        mUndo.Clear();
    }

    // Rebuilds first, so that headings and ranges match the text as it stands after an edit. The
    // comparisons also rely on titles outliving the rebuild.
    std::vector<CmdHandlerSceneRow> Scenes()
    {
        mScript.RebuildScenes();
        std::vector<CmdHandlerSceneRow> rows;
        for (auto it = mScript.GetScenesBegin(); it != mScript.GetScenesEnd(); ++it)
            rows.push_back({it->GetHeadingText(), it->GetTitle(), it->GetRange()});
        return rows;
    }

    // Keeps the order of the indexes, which matters to CopyScenes for its plain text. The scenes
    // are copies, taken before the operation changes the list.
    std::vector<OVScene> ScenesAt(const std::vector<int>& indexes)
    {
        std::vector<OVScene> scenes;
        for (int index : indexes)
            scenes.push_back(mScript.GetScene(index));
        return scenes;
    }

    // A type that is absent and one without bytes both give an empty string, so only a non-empty
    // result proves that the type was put there.
    std::string Clipboard(const char* type)
    {
        const auto& board = mClipboard.Get().mGeneral;
        const auto found = board.find(OVFourCharCode(type).GetCode());
        return found == board.end() ? std::string() : found->second;
    }

    StFakeClipboard mClipboard;
    // The script is constructed with the address of mUndo, and mText refers into the script, so
    // these three must stay declared in this order.
    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
};

TEST_F(OVScriptCmdHandlerTest, CopyingScenesPutsTheirTextInTheOrderGivenAndTheScenesByIndex)
{
    SetFourScenes();
    const std::string before = Text(mText);

    mScript.CopyScenes(ScenesAt({3, 1}));

    // D has no return at the end of the script, yet gets one here, so that B still starts a
    // paragraph of its own.
    EXPECT_EQ(Clipboard("TEXT"), "INT. D\rDd.\rINT. B\rBb.\r");
    EXPECT_FALSE(Clipboard("PAG5").empty());
    std::unique_ptr<OVSceneCopyScrap> scrap = OVSceneCopyScrap::ReadFromClipboard();
    EXPECT_EQ(scrap->GetSceneIndexes(), (std::set<std::int32_t>{1, 3}));
    // The scrap holds the same two scenes in script order, 1 before 3, and without a final return.
    EXPECT_EQ(scrap->GetText(), "INT. B\rBb.\rINT. D\rDd.");
    EXPECT_TRUE(scrap->IsFromScript(&mScript));
    EXPECT_EQ(Text(mText), before);
    EXPECT_FALSE(mUndo.CanUndo());
}

TEST_F(OVScriptCmdHandlerTest, EachSceneOperationIsOneUndoStep)
{
    struct Case
    {
        const char* mName;
        std::function<void()> mOperation;
        std::vector<std::string> mHeadings;
    };
    const std::vector<Case> cases{
        {"cut",
         [this] {
             mScript.CutScenes(ScenesAt({3, 1}));
         },
         {"INT. A", "INT. C"}},
        {"clear",
         [this] {
             mScript.ClearScenes(ScenesAt({0, 2}));
         },
         {"INT. B", "INT. D"}},
        {"paste",
         [this] {
             // Copying records no undo step, so the one counted below is the paste alone. C goes
             // in after index 0, between A and B.
             mScript.CopyScenes(ScenesAt({2}));
             mScript.PasteScenes(0);
         },
         {"INT. A", "INT. C", "INT. B", "INT. C", "INT. D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetFourScenes();
        const std::string text = Text(mText);
        const std::vector<CmdHandlerSceneRow> scenes = Scenes();

        c.mOperation();
        std::vector<std::string> headings;
        for (const CmdHandlerSceneRow& row : Scenes())
            headings.push_back(row.mHeading);
        EXPECT_EQ(headings, c.mHeadings);
        ASSERT_EQ(mUndo.GetUndoCount(), 1);

        mUndo.Undo();
        EXPECT_EQ(Text(mText), text);
        EXPECT_EQ(Scenes(), scenes);
    }
}

TEST_F(OVScriptCmdHandlerTest, PastedScenesKeepTheirPropertiesAndLeaveNoEmptyParagraphAtTheEnd)
{
    SetFourScenes();
    mScript.CopyScenes(ScenesAt({0, 2}));

    mScript.PasteScenes(3);

    EXPECT_EQ(Text(mText), "INT. A\rAa.\rINT. B\rBb.\rINT. C\rCc.\rINT. D\rDd.\rINT. A\rAa.\rINT. "
                           "C\rCc.");
    const std::vector<CmdHandlerSceneRow> scenes = Scenes();
    ASSERT_EQ(scenes.size(), 6u);
    // The paste adds the return that D lacked, so the old text now fills 0 to 44 and the new A
    // follows it. The new C ends the text without a return, at 65 and not 66.
    EXPECT_EQ(scenes[4], (CmdHandlerSceneRow{"INT. A", "Title A", {44, 55}}));
    EXPECT_EQ(scenes[5], (CmdHandlerSceneRow{"INT. C", "Title C", {55, 65}}));
}

TEST_F(OVScriptCmdHandlerTest, PastingWithoutSceneDataChangesNothing)
{
    struct Case
    {
        const char* mName;
        std::function<void(OVFakeClipboard&)> mFill;
    };
    const std::vector<Case> cases{
        {"empty clipboard", [](OVFakeClipboard&) {}},
        {"only text",
         [](OVFakeClipboard& c) { c.mGeneral[OVFourCharCode("TEXT").GetCode()] = "x"; }},
        {"scene data that does not read",
         [](OVFakeClipboard& c) {
             // The explicit length keeps all eight bytes; built from the bare literal, the string
             // would stop at its first zero and be empty.
             c.mGeneral[OVFourCharCode("SCNE").GetCode()] = std::string("\0\0\0\x08\x7f\0\0\0", 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetFourScenes();
        // SetFourScenes leaves the clipboard alone, so without this the text of one case would
        // still be there in the next.
        mClipboard.Get().mGeneral.clear();
        c.mFill(mClipboard.Get());
        const std::string text = Text(mText);

        mScript.PasteScenes(1);

        EXPECT_EQ(Text(mText), text);
        EXPECT_FALSE(mUndo.CanUndo());
    }
}

} // namespace
