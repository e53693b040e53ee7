#include "ScriptNoteCommands.h"
#include "OMScriptNoteTabController.h"
#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteInsertUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptPaneInterface.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVTextInterface.h"
#include "OVUsageEvent.h"
#include "ScriptDocumentNotifications.h"
#include "ScriptUndoObjects.h"
#include "ScriptXMLTestSupport.h"
#include "SenderRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A pane that shows a script in a display mode and remembers a note for the
// navigator's tab, as the script text, card and outline panes do.
class NoteCommandsScriptPane : public OVDisplayPane, public OVScriptPaneInterface
{
public:
    explicit NoteCommandsScriptPane(OVScript* script) : mScript(script) {}
    int GetDisplayMode() override { return mMode; }
    std::vector<OVScene> GetSelectedScenes() override { return {}; }
    OVScene GetSelectedScene() override { return OVScene(); }
    OVScript* GetScript() override { return mScript; }
    void RedrawScene(const OVScene&) override {}

    int mMode = 0;
    OVScript* mScript;
};

// A display manager whose front pane the test sets.
class NoteCommandsDisplayMgr : public OVDisplayMgr
{
public:
    OVDisplayPane* GetFrontDisplayPane() override { return mPane; }
    OVTextDisplay* GetFrontTextPane() override { return nullptr; }
    OVQuireDocument* GetFrontDocument() override { return nullptr; }
    OVSplitView* GetFrontSplitView() override { return nullptr; }
    bool IsFrontScriptWindow() override { return mPane != nullptr; }

    OVDisplayPane* mPane = nullptr;
};

// The calls of the tab's controls, in order.
class RecordingNoteTab : public OMScriptNoteTabController
{
public:
    void SetAddGeneralNoteEnabled(bool on) override { mCalls.push_back("general " + On(on)); }
    void SetRemoveNoteEnabled(bool on) override { mCalls.push_back("remove " + On(on)); }
    void SetAnchorNoteEnabled(bool on) override { mCalls.push_back("anchor " + On(on)); }
    void SetAnchoredIndicator(bool on) override { mCalls.push_back("anchored " + On(on)); }
    void SetAddNoteInScriptEnabled(bool on) override { mCalls.push_back("in script " + On(on)); }

    static std::string On(bool on) { return on ? "on" : "off"; }
    std::vector<std::string> mCalls;
};

// A script document with its real undo manager and the program's note
// steps, shown by a pane the display manager puts in front.
class ScriptNoteCommandsTest : public ScriptXMLTest
{
protected:
    ScriptNoteCommandsTest() : mDocument(NewScript()), mPane(mDocument->GetScript())
    {
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
        AddStandardElements(Script());
        SetParagraphs(Script(), {{OVElement::kSceneHeadingType, "INT. MILL - DAY"},
                                 {OVElement::kActionType, "Flour in the air."},
                                 {OVElement::kActionType, "A bell rings."}});
        mDocument->ClearUndo();
        mManager = new NoteCommandsDisplayMgr;
        OVDisplayMgr::SetInstance(mManager);
        mManager->mPane = &mPane;
    }
    ~ScriptNoteCommandsTest() override
    {
        OVDisplayMgr::DeleteInstance();
        // As the application object installs it.
        OVScript::SetUndoObjectFactory(OVScriptNoteInsertUndoObject::CreateScriptUndoObject);
    }

    OVScript& Script() { return *mDocument->GetScript(); }
    OVSPText& Text() { return *Script().GetText(); }
    OVScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }
    std::int32_t ParagraphStart(int index)
    {
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = Text().GetParagraphRange(start).mEnd;
        return start;
    }
    void PutCaret(std::int32_t offset) { Text().SetSelection(OVRangeSpec(offset, offset), false); }

    // A note (anchored in the paragraph, or not for -1) that the pane
    // remembers for the tab.
    std::shared_ptr<OVScriptNote> RememberNote(int paragraph)
    {
        if (paragraph >= 0)
            PutCaret(ParagraphStart(paragraph));
        const std::int32_t id = Notes().NewScriptNote(paragraph >= 0, -1);
        std::shared_ptr<OVScriptNote> note = Notes().FindScriptNote(id);
        mPane.SetScriptNoteTabValues({note.get(), &Notes()});
        mDocument->ClearUndo();
        return note;
    }
    const void* TextSender()
    {
        return static_cast<const void*>(static_cast<OVTextInterface*>(&Text()));
    }

    std::unique_ptr<OVSPDocument> mDocument;
    NoteCommandsScriptPane mPane;
    NoteCommandsDisplayMgr* mManager = nullptr;
};

TEST_F(ScriptNoteCommandsTest, TheTabFollowsTheFrontPaneAndItsNote)
{
    struct TabCase
    {
        bool mPaneInFront;
        int mMode;
        int mNote; // -2 none, -1 unanchored, else its paragraph
        std::vector<std::string> mCalls;
    };
    const std::vector<TabCase> cases{
        {false, 0, 1, {"general off", "remove off", "anchor off", "anchored off", "in script off"}},
        {true, 0, -2, {"general on", "remove off", "anchor off", "anchored off", "in script on"}},
        {true, 2, 1, {"general on", "remove on", "anchor on", "anchored on", "in script on"}},
        {true, 1, -1, {"general on", "remove on", "anchor on", "anchored off", "in script on"}},
        // Index cards and the outline: no note goes into the script text.
        {true, 3, 1, {"general on", "remove on", "anchor on", "anchored on", "in script off"}},
        {true, 5, -2, {"general on", "remove off", "anchor off", "anchored off", "in script off"}},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const TabCase& each = cases[index];
        mPane.SetScriptNoteTabValues({});
        if (each.mNote >= -1)
            RememberNote(each.mNote);
        mPane.mMode = each.mMode;
        mManager->mPane = each.mPaneInFront ? &mPane : nullptr;
        RecordingNoteTab tab;
        UpdateScriptNoteTab(tab);
        EXPECT_EQ(tab.mCalls, each.mCalls) << "case " << index;
    }
    // A note deleted since the pane remembered it counts as none.
    mManager->mPane = &mPane;
    const std::shared_ptr<OVScriptNote> note = RememberNote(1);
    Notes().DeleteScriptNote(note);
    RecordingNoteTab tab;
    UpdateScriptNoteTab(tab);
    EXPECT_EQ(tab.mCalls.at(1), "remove off");
    // Nor is a deleted note that nothing holds any more ever reached.
    std::shared_ptr<OVScriptNote> gone = RememberNote(1);
    Notes().DeleteScriptNote(gone);
    gone.reset();
    RecordingNoteTab after;
    UpdateScriptNoteTab(after);
    EXPECT_EQ(after.mCalls.at(1), "remove off");
}

// Anchoring and unanchoring are one undo step each; the data update names
// the note, from the script text.
TEST_F(ScriptNoteCommandsTest, ChangingTheAnchorIsOneStepThatUndoToggles)
{
    const std::shared_ptr<OVScriptNote> note = RememberNote(-1);
    PutCaret(ParagraphStart(2) + 3);
    SenderRecorder posts({OVScriptNoteMgr::kAllNoteDataUpdatedNotification});
    ChangeAnchoredState();
    EXPECT_EQ(Notes().FindAnchorParagraph(note->GetId()), ParagraphStart(2));
    ASSERT_FALSE(posts.mPosts.empty());
    EXPECT_EQ(posts.mPosts.back().second, TextSender());
    EXPECT_EQ(posts.mArguments.back(), std::to_string(note->GetId()));

    // Unanchoring, with the caret elsewhere; undo anchors it back in its
    // paragraph, not at the caret.
    PutCaret(ParagraphStart(0));
    ChangeAnchoredState();
    EXPECT_FALSE(note->IsAnchored());
    mDocument->OVUndoCmdHandler::Undo();
    EXPECT_EQ(Notes().FindAnchorParagraph(note->GetId()), ParagraphStart(2));
    mDocument->OVUndoCmdHandler::Undo();
    EXPECT_FALSE(note->IsAnchored());
    EXPECT_FALSE(mDocument->CanUndo());
    // Redo anchors at the selection recorded when it was anchored.
    mDocument->OVUndoCmdHandler::Redo();
    EXPECT_EQ(Notes().FindAnchorParagraph(note->GetId()), ParagraphStart(2));
}

TEST_F(ScriptNoteCommandsTest, RemovingANoteIsOneStepThatUndoTakesBack)
{
    for (const int paragraph : {1, -1}) {
        const std::shared_ptr<OVScriptNote> note = RememberNote(paragraph);
        const std::int32_t id = note->GetId();
        SenderRecorder posts({kDocModifiedNotification});
        RemoveScriptNote();
        EXPECT_EQ(Notes().FindScriptNote(id), nullptr) << paragraph;
        EXPECT_EQ(posts.Count(kDocModifiedNotification), 1) << paragraph;
        EXPECT_EQ(posts.mPosts.front().second, TextSender()) << paragraph;

        mDocument->OVUndoCmdHandler::Undo();
        ASSERT_NE(Notes().FindScriptNote(id), nullptr) << paragraph;
        // An unanchored note was recorded at -1 and comes back unanchored.
        EXPECT_EQ(Notes().FindAnchorParagraph(id), paragraph >= 0 ? ParagraphStart(paragraph) : -1)
            << paragraph;
    }
}

TEST_F(ScriptNoteCommandsTest, AddingANoteSelectsTheRememberedOneFirstAndIsOneStep)
{
    const std::shared_ptr<OVScriptNote> remembered = RememberNote(0);
    PutCaret(ParagraphStart(1) + 2);
    SenderRecorder posts({kUsageEventNotification, OVSelectScriptNoteMessage::kName});
    AddScriptNote(true);
    ASSERT_EQ(Notes().GetScriptNoteCount(), 2);
    const std::shared_ptr<OVScriptNote> added = Notes().GetScriptNoteAt(1);
    EXPECT_EQ(Notes().FindAnchorParagraph(added->GetId()), ParagraphStart(1));
    ASSERT_GE(posts.mArguments.size(), 2U);
    EXPECT_EQ(posts.Names().front(), kUsageEventNotification);
    EXPECT_EQ(posts.mArguments.front(), "Script Note");
    EXPECT_EQ(posts.Names().at(1), OVSelectScriptNoteMessage::kName);

    mDocument->OVUndoCmdHandler::Undo();
    EXPECT_EQ(Notes().GetScriptNoteCount(), 1);
    EXPECT_NE(Notes().FindScriptNote(remembered->GetId()), nullptr);

    // A general note stays out of the script text.
    posts.Clear();
    AddScriptNote(false);
    EXPECT_EQ(posts.mArguments.front(), "General Note");
    EXPECT_FALSE(Notes().GetScriptNoteAt(1)->IsAnchored());
}

TEST_F(ScriptNoteCommandsTest, WithoutAScriptPaneInFrontNothingChanges)
{
    const std::shared_ptr<OVScriptNote> note = RememberNote(1);
    mManager->mPane = nullptr;
    ChangeAnchoredState();
    RemoveScriptNote();
    AddScriptNote(true);
    EXPECT_EQ(Notes().GetScriptNoteCount(), 1);
    EXPECT_TRUE(note->IsAnchored());
    EXPECT_FALSE(mDocument->CanUndo());
}
