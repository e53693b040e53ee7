/*
 * Checks that undoing and redoing an edit to a script brings back more than its text: paragraph
 * runs with their scene data, locked pages, deletion marks and the note map. The fixture ties one
 * undo manager to a script, and edits go in as key presses, alone or inside an undo group. The
 * round-trip tests clear the undo list after their setup, take snapshots before and after the
 * edit, and compare them after Undo and Redo. The others look at which undo object a kind creates
 * and at the name it returns.
 */
#include "OVOrvaneQuireUndo.h"

#include "OVCoreStrings.h"
#include "OVDeletionMgr.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVOrvaneStrings.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceMgr.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUndoTestBackspaceKey = 0x20005;

// Values copied out of a run, so a snapshot stays as it was when the run itself is changed or
// removed. The defaulted comparison covers all four fields, so a wrong title fails a check as
// surely as a wrong range.
struct RunState
{
    OVGenericRange<int> mRange;
    std::string mTitle;
    std::string mSummary;
    int mColor;

    bool operator==(const RunState&) const = default;
};

std::vector<RunState> UndoRunStates(OVSPText& text)
{
    std::vector<RunState> runs;
    for (const OVSPParagraphRun& run : text.GetTextData().mParagraphDataMgr.GetRuns())
        runs.push_back({run.GetRange(), run.GetTitle(), run.GetSummary(), run.GetColorIndex()});
    return runs;
}

// Joins position and label into one string, so a page at position 0 labelled 7 gives "0:7" and a
// failed comparison prints readable text.
std::vector<std::string> PageLabels(OVSPText& text)
{
    std::vector<std::string> labels;
    for (const OVPageRun& run : text.GetTextData().mLockedPageMgr.GetLockedPagesList())
        labels.push_back(std::to_string(run.GetPosition()) + ":" + run.GetPageLabel());
    return labels;
}

std::vector<std::string> Deletions(OVScript& script)
{
    std::vector<std::string> runs;
    for (const OVDeletionRun& run : script.GetDeletionMgr().GetDeletionRuns())
        runs.push_back(std::to_string(run.GetOffset()) + "/" + std::to_string(run.GetRevisionID()));
    return runs;
}

class OVOrvaneQuireUndoTest : public ScriptTest
{
protected:
    OVOrvaneQuireUndoTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
    }

    void Press(const OVKey& key)
    {
        OVKeyEvent event(key);
        mText.KeyDown(event);
    }
    OVScriptNoteMgr& Notes() { return *mText.GetScriptNoteMgr(); }

    // Declared before the script because the script's constructor takes its address. Members are
    // destroyed in reverse order, so the manager also outlives the script.
    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
};

TEST_F(OVOrvaneQuireUndoTest, TheScriptAndItsTextMakeScriptUndoSteps)
{
    for (int kind : {0, 1, 1008, 1012, 1017}) {
        EXPECT_NE(dynamic_cast<OVOrvaneQuireUndo*>(mText.CreateUndoObject(kind).get()), nullptr)
            << kind;
        EXPECT_NE(dynamic_cast<OVOrvaneQuireUndo*>(mScript.CreateUndoObject(kind).get()), nullptr)
            << kind;
    }
}

TEST_F(OVOrvaneQuireUndoTest, UndoGivesAHeadingsRunBackItsRangeAndSceneDataRedoTheAfterState)
{
    struct Case
    {
        const char* mName;
        std::int32_t mStart;
        std::int32_t mEnd;
        OVKey mKey;
        const char* mEdited;
    };
    // "Opening" 0..8, the heading 8..25, "Bob waits." 25..36.
    const std::vector<Case> cases{
        {"Return at the heading's first character", 8, 8, OVKey(OVKey::kEnterKey),
         "Opening\r\rINT. HOUSE - DAY\rBob waits.\r"},
        // The run goes with its paragraph; only the copy can bring it back.
        // Without the copy the run would stay on the joined paragraph.
        {"Backspace over the return before the heading", 7, 8, OVKey(kUndoTestBackspaceKey),
         "OpeningINT. HOUSE - DAY\rBob waits.\r"},
        // The run goes with its paragraph; only the copy brings it back.
        {"the heading's paragraph deleted", 8, 25, OVKey(kUndoTestBackspaceKey),
         "Opening\rBob waits.\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetParagraphs(mScript, {{OVElement::kActionType, "Opening"},
                                {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                {OVElement::kActionType, "Bob waits."}});
        OVSPParagraphDataMgr& runs = mText.GetTextData().mParagraphDataMgr;
        // The script is reused by every case, so runs left by the case before are dropped first.
        // The one run then set up starts at 8, the length of "Opening\r", and ends at 8 + 17 = 25,
        // after the heading's return.
        runs.SetRuns({});
        OVSPParagraphRun& heading = *runs.InsertRunAt(8);
        heading.SetRange({8, 25});
        heading.SetTitle("Arrival");
        heading.SetSummary("Bob comes home.");
        heading.SetColorIndex(3);
        const std::vector<RunState> before{{{8, 25}, "Arrival", "Bob comes home.", 3}};
        ASSERT_EQ(UndoRunStates(mText), before);
        // Empties the list of whatever the setup recorded, so the key press is the only step Undo
        // can take back.
        mUndo.Clear();

        mText.SetSelectionRange(OVRangeSpec(c.mStart, c.mEnd), false);
        Press(c.mKey);
        ASSERT_EQ(Text(mText), c.mEdited);
        const std::vector<RunState> after = UndoRunStates(mText);
        // The edit has to change the runs. If it did not, the comparison after Undo would hold
        // even with nothing restored.
        ASSERT_NE(after, before);

        mUndo.Undo();
        EXPECT_EQ(Text(mText), "Opening\rINT. HOUSE - DAY\rBob waits.\r");
        EXPECT_EQ(UndoRunStates(mText), before);

        mUndo.Redo();
        EXPECT_EQ(Text(mText), c.mEdited);
        EXPECT_EQ(UndoRunStates(mText), after);

        // The step keeps its copy: undoing again after the redo works the
        // same.
        mUndo.Undo();
        EXPECT_EQ(UndoRunStates(mText), before);
    }
}

TEST_F(OVOrvaneQuireUndoTest, UndoPutsBackPagesDeletionsAndNotesButKeepsANoteBodyEdit)
{
    SetParagraphs(mScript,
                  {{OVElement::kActionType, "First page"}, {OVElement::kActionType, "More of it"}});
    mText.GetTextData().mLockedPageMgr.SetLockedPagesList({{0, 0, 0, "7"}});
    mScript.GetDeletionMgr().SetDeletionRuns({{4, 1}, {15, 2}});
    auto kept = std::make_shared<OVScriptNote>(1);
    auto dropped = std::make_shared<OVScriptNote>(2);
    Notes().SetNoteMap({{1, kept}, {2, dropped}});
    const std::vector<std::string> pagesBefore = PageLabels(mText);
    const std::vector<std::string> deletionsBefore = Deletions(mScript);
    mUndo.Clear();

    auto added = std::make_shared<OVScriptNote>(3);
    mText.SetSelectionRange(OVRangeSpec(0, 0), false);
    {
        // One group gathers the key press and the three direct changes, so a single Undo has to
        // reverse them all. It closes at the end of the block, after the last change, and Redo
        // must bring back the second set of pages, deletions and notes too.
        StUndoGroup group(&mText, 1012);
        Press(OVKey('X', 0));
        mText.GetTextData().mLockedPageMgr.SetLockedPagesList({{0, 0, 0, "8"}});
        mScript.GetDeletionMgr().SetDeletionRuns({{9, 3}});
        Notes().SetNoteMap({{1, kept}, {3, added}});
    }
    ASSERT_EQ(Text(mText), "XFirst page\rMore of it\r");
    const std::vector<std::string> pagesAfter = PageLabels(mText);
    const std::vector<std::string> deletionsAfter = Deletions(mScript);
    ASSERT_NE(pagesAfter, pagesBefore);

    // Made after the group closed and before Undo. Undo must put back which notes are in the map,
    // yet leave the notes themselves alone: note 1 is the same shared object throughout, so its
    // new text has to survive.
    SetText(*kept->GetText(), "Edited meanwhile\r");
    mUndo.Undo();
    EXPECT_EQ(Text(mText), "First page\rMore of it\r");
    EXPECT_EQ(PageLabels(mText), pagesBefore);
    EXPECT_EQ(Deletions(mScript), deletionsBefore);
    const OVScriptNoteMgr::NoteMap undone{{1, kept}, {2, dropped}};
    EXPECT_EQ(Notes().GetNoteMap(), undone);
    EXPECT_EQ(Text(*Notes().FindScriptNote(1)->GetText()), "Edited meanwhile\r");

    mUndo.Redo();
    EXPECT_EQ(Text(mText), "XFirst page\rMore of it\r");
    EXPECT_EQ(PageLabels(mText), pagesAfter);
    EXPECT_EQ(Deletions(mScript), deletionsAfter);
    const OVScriptNoteMgr::NoteMap redone{{1, kept}, {3, added}};
    EXPECT_EQ(Notes().GetNoteMap(), redone);
}

TEST_F(OVOrvaneQuireUndoTest, ScriptKindsAreNamedFromTheScriptListsOthersAsTheTextNamesThem)
{
    struct Case
    {
        int mKind;
        const OVStringResourceID& mId;
        const char* mTable;
        int mIndex;
    };
    const std::vector<Case> cases{
        {1012, kOrvaneRevertParagraphUndoStr, "Orvane", 23},
        {1004, kOrvaneCutScenesUndoStr, "Orvane", 47},
        {1005, kOrvanePasteScenesUndoStr, "Orvane", 48},
        {12, kCoreClearUndoStr, "Core", 31},
        {22, kCoreSpaceBeforeUndoStr, "Core", 28},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mId.table, c.mTable) << c.mKind;
        EXPECT_EQ(c.mId.index, c.mIndex) << c.mKind;
        const std::string name = OVOrvaneQuireUndo(c.mKind, &mText).GetName();
        // Checked before the comparison, because two strings that both failed to load could be
        // empty and still be equal.
        EXPECT_FALSE(name.empty()) << c.mKind;
        EXPECT_EQ(name, GetResourceString(OVStringResourceID(c.mTable, c.mIndex))) << c.mKind;
        // The text alone would not know these names.
        EXPECT_NE(name, OVQuireUndo(c.mKind, &mText).GetName()) << c.mKind;
    }
    // For these kinds the script's own lists must not step in, so the name has to equal the one
    // OVQuireUndo gives.
    for (int kind : {1001, 1, 1023})
        EXPECT_EQ(OVOrvaneQuireUndo(kind, &mText).GetName(), OVQuireUndo(kind, &mText).GetName())
            << kind;
}

} // namespace
