/*
 * Runs a script document's commands through its command handler and checks what a user would
 * notice: the cue text, formatting, revisions, notes, menu item states, the undo steps and the
 * usage events sent. A test builds a document on a fake platform half, usually fills it through
 * SetParagraphs, which also empties the undo stack, then calls a command and reads the result back
 * from the text, the managers or the undo top. Menu states come through Update, which hands the
 * handler a recording item in place of a real one. The usage event, collaboration and undo record
 * helpers hook into program-wide registries and unhook in their destructors, so they must live
 * only as long as the test needs them.
 */
#include "OVSPCommandHndlr.h"

#include "DocumentTestSupport.h"
#include "OMCBundle.h"
#include "OVCollabFactory.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVDeletionMgr.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVLockedPageMgr.h"
#include "OVMoreContinued.h"
#include "OVNotification.h"
#include "OVObserver.h"
#include "OVPageRangeSpec.h"
#include "OVPageRun.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireUndo.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteInsertUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceID.h"
#include "OVStringResourceMgr.h"
#include "OVUsageEvent.h"
#include "StPageView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A script document on the fake platform half, which owns it.
struct CommandHndlrScriptDocument
{
    explicit CommandHndlrScriptDocument(OVFakeDocumentLog& log)
        : mPlatform(new TestPlatformDocument(log))
    {
        // The order matters: the document's constructor takes the platform half, so that must
        // exist first, and SetDocument then gives the platform its link back. From there mDocument
        // is a plain pointer that is good only while mPlatform lives.
        mPlatform->mTitle = "Draft.ovx";
        mDocument = new OVSPDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }

    OVSPDocument& Document() const { return *mDocument; }
    // The same object as Document(), seen as its command handler, so a command called here acts on
    // the text and undo stack that the other accessors show.
    OVSPCommandHndlr& Commands() const { return *mDocument; }
    OVSPText& Text() const { return *mDocument->GetSPText(); }
    OVScript& Script() const { return *mDocument->GetScript(); }

    std::unique_ptr<TestPlatformDocument> mPlatform;
    OVSPDocument* mDocument;
};

// The names of the usage events posted while it lives.
class CommandHndlrUsageEvents : public OVObserver
{
public:
    CommandHndlrUsageEvents()
    {
        // Registers for usage events only, so mEvents holds nothing else. Events are kept in the
        // order they arrive, and the tests compare the whole vector; an extra or repeated event
        // fails them as surely as a missing one.
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~CommandHndlrUsageEvents() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        mEvents.push_back(notification.GetArgument());
    }
    std::vector<std::string> mEvents;
};

// Shares the documents it is given in a live session for its lifetime.
class StSharedDocument
{
public:
    // Installs a factory that answers by pointer identity: the one document given counts as shared
    // and any other does not. The destructor installs null, so a factory that was in place
    // beforehand is not put back.
    explicit StSharedDocument(const OVDocument* document)
    {
        class Factory : public OVCollabFactory
        {
        public:
            explicit Factory(const OVDocument* shared) : mShared(shared) {}
            bool IsCollaborating(const OVDocument* document) const override
            {
                return document == mShared;
            }

        private:
            const OVDocument* mShared;
        };
        OVCollabFactory::Install(std::make_unique<Factory>(document));
    }
    ~StSharedDocument() { OVCollabFactory::Install(nullptr); }
    StSharedDocument(const StSharedDocument&) = delete;
    StSharedDocument& operator=(const StSharedDocument&) = delete;
};

// Kept apart from the recording item because OVCommandUIObject takes the item as a bare pointer.
// The outcome stays readable here without reaching back through that object.
struct CommandHndlrItemState
{
    int mTag = 0;
    // Counts the calls to all four setters. mEnabled and mChecked start false, so a false alone
    // cannot tell "switched off" from "never touched"; a count of zero can.
    int mWrites = 0;
    bool mEnabled = false;
    bool mChecked = false;
};

// Stands in for a real menu item: it reports the tag the test chose and writes what the handler
// sets into the caller's state. It holds that state by reference, so the state must outlive it.
class CommandHndlrRecordingItem : public OVCommandUIObjectImp
{
public:
    explicit CommandHndlrRecordingItem(CommandHndlrItemState& state) : mState(state) {}
    void SetText(const std::string&) override { ++mState.mWrites; }
    std::string GetText() const override { return std::string(); }
    void SetEnabled(bool enabled) override
    {
        mState.mEnabled = enabled;
        ++mState.mWrites;
    }
    void SetChecked(bool checked) override
    {
        mState.mChecked = checked;
        ++mState.mWrites;
    }
    void SetMarked(bool) override { ++mState.mWrites; }
    int GetTag() const override { return mState.mTag; }

private:
    CommandHndlrItemState& mState;
};

// The base fixture supplies the event log and the dialog fakes that the tests use; this one adds
// the shipped string lists and the helpers for filling a document and reading it back.
class ScriptCommandsTest : public DocumentTest
{
protected:
    static void SetUpTestSuite()
    {
        // Before the string manager is first asked, so that the undo names
        // come from the shipped lists.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        DocumentTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        // Undoes the set-up in reverse: the base suite is taken down while the bundle path still
        // points at the shipped resources, and the path is cleared last.
        DocumentTest::TearDownTestSuite();
        OMCBundle::SetMainBundlePath(std::string());
    }

    // The paragraphs, each in the element of its type; the caret at the
    // end of the first.
    static void SetParagraphs(CommandHndlrScriptDocument& script,
                              const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        // Needs at least one paragraph, since the first is read again for the caret. Paragraphs
        // are joined with a carriage return between them and none after the last, so the document
        // does not gain an empty paragraph at its end.
        std::string bytes;
        for (std::size_t i = 0; i < paragraphs.size(); ++i)
            bytes += paragraphs[i].second + (i + 1 < paragraphs.size() ? "\r" : "");
        OVSPText& text = script.Text();
        text.ReplaceText(bytes, kDocumentRangeSpec, false, false);
        // Walks the start offset of each paragraph, adding one for the separator. With "JOHN
        // (O.S.)" and "He waits." the first starts at 0 and is 11 long, so the second starts at 0
        // + 11 + 1 = 12. Sizes are in bytes, which equal characters for the plain ASCII texts used
        // here.
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            text.SetElementType(paragraph.first, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
        text.SetSelection(OVRangeSpec(static_cast<std::int32_t>(paragraphs[0].second.size())),
                          false);
        // Drops the steps made by the filling itself. Tests rely on this: after a command and one
        // undo, CanUndo() being false shows that the command was a single step.
        script.Document().ClearUndo();
    }

    // The paragraph at the caret as it shows, in its case.
    static std::string Cue(CommandHndlrScriptDocument& script)
    {
        return script.Text().GetText(kParagraphTextRangeSpec, true, true);
    }

    static int TopUndoKind(CommandHndlrScriptDocument& script)
    {
        // A dynamic_cast of null gives null, so an empty stack and a record of another class both
        // come out as -1 instead of crashing the test.
        const auto* top = dynamic_cast<const OVQuireUndo*>(script.Document().GetUndoTop());
        return top ? top->GetKind() : -1;
    }

    // As the Undo menu item does.
    static void UndoOnce(CommandHndlrScriptDocument& script)
    {
        // The qualified name picks the base class's Undo directly, without virtual dispatch to an
        // override.
        script.Document().OVUndoCmdHandler::Undo();
    }

    static std::string CoreString(int index)
    {
        return GetResourceString(OVStringResourceID("Core", index));
    }

    static CommandHndlrItemState Update(CommandHndlrScriptDocument& script, int id,
                                        bool* answered = nullptr)
    {
        CommandHndlrItemState state;
        state.mTag = id;
        // The state is declared before the item that refers to it, so it is destroyed after it.
        // The handler finds the command by the tag, which therefore has to be set before
        // UpdateCommand is called.
        OVCommandUIObject item(new CommandHndlrRecordingItem(state));
        const bool result = script.Commands().UpdateCommand(item);
        if (answered)
            *answered = result;
        return state;
    }
};

using ScriptCommandsProbe = ScriptCommandsTest;

// Uses the fixture under a second suite name, so the suite set-up and tear-down run for it
// separately. The two toggles leave two undo steps: the first undo brings back "JOHN (O.S.)", the
// second "JOHN".
TEST_F(ScriptCommandsProbe, ACharacterTogglesOffScreenOnAndOffAndUndoesBothSteps)
{
    CommandHndlrScriptDocument script(mLog);
    OVSPText& text = script.Text();
    // Filled by direct edits instead of SetParagraphs, so the undo stack is not cleared. The test
    // therefore checks names and text after each undo and does not expect an empty stack at the
    // end.
    text.SetElementType(OVElement::kCharacterType, kParagraphTextRangeSpec, false);
    text.InsertText("JOHN");
    ASSERT_EQ(Cue(script), "JOHN");

    script.Commands().ToggleExtension("O.S.", false);
    EXPECT_EQ(Cue(script), "JOHN (O.S.)");
    script.Commands().ToggleExtension("O.S.", false);
    EXPECT_EQ(Cue(script), "JOHN");

    ASSERT_NE(script.Document().GetUndoTop(), nullptr);
    EXPECT_EQ(script.Document().GetUndoTop()->GetName(), CoreString(18));
    UndoOnce(script);
    EXPECT_EQ(Cue(script), "JOHN (O.S.)");
    ASSERT_NE(script.Document().GetUndoTop(), nullptr);
    EXPECT_EQ(script.Document().GetUndoTop()->GetName(), CoreString(18));
    UndoOnce(script);
    EXPECT_EQ(Cue(script), "JOHN");
    // Guards the name comparisons above: if the string list failed to load, two empty names would
    // compare equal and prove nothing.
    EXPECT_FALSE(CoreString(18).empty());
}

// Each row gives the cue before, the extension toggled, the flag passed with it, and the cue
// afterwards. An extension that is already there is taken away together with its blank; a
// different one is replaced; trailing blanks shrink to the single one before the parenthesis. The
// fresh document in every pass keeps one row's undo steps and dirty flag out of the next.
TEST_F(ScriptCommandsTest, AnExtensionReplacesTheCuesExtensionsOrGoesWhenPresent)
{
    struct Case
    {
        std::string mCue;
        std::string mExtension;
        bool mDropCase;
        std::string mShown;
    };
    const std::vector<Case> cases{
        {"JOHN (O.S.)", "V.O.", false, "JOHN (V.O.)"},
        {"JOHN (V.O.)", "V.O.", false, "JOHN"},
        {"JOHN   ", "O.S.", false, "JOHN (O.S.)"},
        // An extension typed in lower case stays so in a capitals cue.
        {"JOHN", "v.o.", true, "JOHN (v.o.)"},
        // The CONT'D text goes with the other extensions.
        {"JOHN (CONT'D)", "O.S.", false, "JOHN (O.S.)"},
        // Text already in parentheses goes in after one blank.
        {"JOHN", "(CONT'D)", true, "JOHN (CONT'D)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCue + " + " + c.mExtension);
        CommandHndlrScriptDocument script(mLog);
        SetParagraphs(script,
                      {{OVElement::kCharacterType, c.mCue}, {OVElement::kActionType, "He waits."}});
        script.Commands().ToggleExtension(c.mExtension, c.mDropCase);
        EXPECT_EQ(Cue(script), c.mShown);
        // Reads the whole document, so an edit that ate the paragraph break or reached into the
        // following action would show up, which Cue alone would miss.
        EXPECT_EQ(script.Text().GetText(kDocumentRangeSpec, true, true), c.mShown + "\rHe waits.");
        EXPECT_EQ(TopUndoKind(script), OVSPCommandHndlr::kUndoExtension);
        EXPECT_TRUE(script.mPlatform->IsDirty());
        // One step, whichever way it went.
        UndoOnce(script);
        // For the row with "JOHN" and three trailing blanks this also shows that undo restores the
        // blanks that the toggle dropped.
        EXPECT_EQ(script.Text().GetText(kDocumentRangeSpec, false, true), c.mCue + "\rHe waits.");
        EXPECT_FALSE(script.Document().CanUndo());
    }
}

TEST_F(ScriptCommandsTest, TheContinuedTextIsAddedWithParenthesesWhenItHasNone)
{
    CommandHndlrScriptDocument script(mLog);
    // The continued text belongs to the script and can be set without parentheses. The command has
    // to add them when writing, and must recognise its own "(CONT'D)" on the second call although
    // the stored text is the bare form.
    script.Script().GetMoreContinued().SetString(OVMoreContinued::kDialogueTop, "CONT'D");
    SetParagraphs(script, {{OVElement::kCharacterType, "JOHN"}});
    script.Commands().ToggleContinuedExtension();
    EXPECT_EQ(Cue(script), "JOHN (CONT'D)");
    // Its parentheses go with it.
    script.Commands().ToggleContinuedExtension();
    EXPECT_EQ(Cue(script), "JOHN");

    // A lower-case extension is found as it shows.
    script.Commands().ToggleExtension("v.o.", true);
    EXPECT_EQ(Cue(script), "JOHN (v.o.)");
    script.Commands().ToggleExtension("v.o.", true);
    EXPECT_EQ(Cue(script), "JOHN");
}

TEST_F(ScriptCommandsTest, AnEmptyExtensionLeavesTheCueAlone)
{
    CommandHndlrScriptDocument script(mLog);
    script.Script().GetMoreContinued().SetString(OVMoreContinued::kDialogueTop, "");
    SetParagraphs(script, {{OVElement::kCharacterType, "JOHN (O.S.)"}});
    script.Commands().ToggleContinuedExtension();
    script.Commands().ToggleExtension("", false);
    // These checks come before the last toggle because that one does change the document;
    // afterwards neither the undo stack nor the dirty flag could show that the empty extensions
    // did nothing.
    EXPECT_EQ(Cue(script), "JOHN (O.S.)");
    EXPECT_FALSE(script.Document().CanUndo());
    EXPECT_FALSE(script.mPlatform->IsDirty());
    // Nor does an empty CONT'D text cut the name when another is toggled.
    script.Commands().ToggleExtension("V.O.", false);
    EXPECT_EQ(Cue(script), "JOHN (V.O.)");
}

TEST_F(ScriptCommandsTest, RevertGivesEachSelectedParagraphItsElementAgainInOneStep)
{
    CommandHndlrScriptDocument script(mLog);
    // Offsets used below: the heading takes 0 to 14, "JOHN" starts at 16 (15 + 1), "He waits." at
    // 21 (16 + 4 + 1) and ends at 30, and "Nothing." starts at 31.
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                           {OVElement::kCharacterType, "JOHN"},
                           {OVElement::kActionType, "He waits."},
                           {OVElement::kActionType, "Nothing."}});
    OVSPText& text = script.Text();
    // Bold over the first three paragraphs, then their elements again with
    // the formatting cleared.
    const OVRangeSpec firstThree(0, 30);
    text.SetFontDesc(OVFontDesc::MakeAddStyles(1), firstThree, true, false);
    script.Document().ClearUndo();
    // Starts inside the heading and ends inside the third paragraph. The check at offset 0, which
    // lies before the selection, shows that a partly selected paragraph is reverted as a whole.
    text.SetSelection(OVRangeSpec(3, 25), false);
    script.Commands().RevertParagraph(true);

    EXPECT_EQ(TopUndoKind(script), OVSPCommandHndlr::kUndoRevertParagraph);
    EXPECT_EQ(text.GetText(kDocumentRangeSpec, true, true),
              "INT. HALL - DAY\rJOHN\rHe waits.\rNothing.");
    for (const std::int32_t offset : {0, 16, 21}) {
        // Bit 1 is the style that MakeAddStyles(1) added above, so a zero here means the reverted
        // paragraph lost it.
        EXPECT_EQ(text.GetFontDesc(OVRangeSpec(offset, offset + 1)).GetStyle() & 1, 0) << offset;
    }
    EXPECT_EQ(script.Script().GetElementTypeAt(16), OVElement::kCharacterType);
    UndoOnce(script);
    // The bold step was cleared from the stack earlier, so this single undo returns to bold text,
    // and the empty stack after it shows that the three paragraphs were reverted in one step.
    EXPECT_NE(text.GetFontDesc(OVRangeSpec(16, 17)).GetStyle() & 1, 0);
    EXPECT_FALSE(script.Document().CanUndo());
}

TEST_F(ScriptCommandsTest, MarkAndClearRevisionAreOneStepEachAndSendTheirEvents)
{
    CommandHndlrScriptDocument script(mLog);
    SetParagraphs(script, {{OVElement::kActionType, "He waits by the door."}});
    OVSPText& text = script.Text();
    text.SetSelection(OVRangeSpec(3, 8), false);
    CommandHndlrUsageEvents events;
    script.Commands().MarkRevised();
    const std::int32_t active = text.GetTextData().mRevisionMgr.GetActiveRevision().GetID();
    // Starts at a value that neither check expects, so an output that was never filled in cannot
    // pass for the active revision or for 0.
    std::int32_t id = -1;
    EXPECT_TRUE(text.GetRevisionStyleAt(OVRangeSpec(3, 8), id));
    EXPECT_EQ(id, active);
    EXPECT_EQ(TopUndoKind(script), OVSPCommandHndlr::kUndoMarkRevision);

    script.Commands().ClearRevision();
    EXPECT_TRUE(text.GetRevisionStyleAt(OVRangeSpec(3, 8), id));
    // Cleared text reads as revision 0 and the call still returns true, meaning one style over the
    // whole range. Clearing shares its undo kind with marking, so the events below are what tell
    // the two commands apart.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(TopUndoKind(script), OVSPCommandHndlr::kUndoMarkRevision);
    EXPECT_EQ(events.mEvents, (std::vector<std::string>{"Mark Revised", "Clear Revised"}));
    UndoOnce(script);
    EXPECT_TRUE(text.GetRevisionStyleAt(OVRangeSpec(3, 8), id));
    EXPECT_EQ(id, active);
    EXPECT_TRUE(script.mPlatform->IsDirty());
}

TEST_F(ScriptCommandsTest, ClearingRevisionsResetsOnlyTheLockedPagesTheSelectionWhollyCovers)
{
    CommandHndlrScriptDocument script(mLog);
    std::vector<std::pair<int, std::string>> paragraphs;
    // One short paragraph per line, enough to fill the three pages that the assertion below
    // demands; without them the page loop would ask for ranges that do not exist.
    for (int i = 0; i < 150; ++i)
        paragraphs.emplace_back(OVElement::kActionType, "Line " + std::to_string(i) + ".");
    SetParagraphs(script, paragraphs);
    OVSPText& text = script.Text();
    StPageView pageView(&text);
    ASSERT_GE(text.GetPageCount(true), 3);
    std::vector<OVGenericRange<int>> pages;
    std::vector<OVPageRun> runs;
    for (int page = 0; page < 3; ++page) {
        // Pages are counted from 0 while their labels count from 1. Each run starts where its page
        // starts and gets creation revision 5, so any page that the command resets stands out.
        pages.push_back(text.GetRange(OVPageRangeSpec(page)));
        runs.emplace_back(pages.back().mStart, 0, 0, std::to_string(page + 1));
        runs.back().SetRevisionIDAtPageCreation(5);
    }
    text.GetTextData().mLockedPageMgr.SetLockedPagesList(runs);
    OVDeletionMgr& deletions = *text.GetDeletionMgr();
    // One deletion on the second page, which the selection covers, and one on the third, which it
    // does not reach. Only the latter may survive.
    deletions.AddDeletionRun(2, pages[1].mStart + 4);
    deletions.AddDeletionRun(2, pages[2].mStart + 4);

    // From the middle of page 1 to the end of page 2.
    text.SetSelection(OVRangeSpec(pages[0].mStart + 10, pages[1].mEnd), false);
    script.Commands().ClearRevision();

    const std::vector<OVPageRun>& locked = text.GetTextData().mLockedPageMgr.GetLockedPagesList();
    ASSERT_EQ(locked.size(), 3u);
    // The first page keeps its 5 because the selection begins 10 characters into it; touching a
    // page is not enough, it has to be covered from start to end.
    EXPECT_EQ(locked[0].GetRevisionIDAtPageCreation(), 5);
    EXPECT_EQ(locked[1].GetRevisionIDAtPageCreation(), -1);
    EXPECT_EQ(locked[2].GetRevisionIDAtPageCreation(), 5);
    ASSERT_EQ(deletions.GetDeletionRuns().size(), 1u);
    EXPECT_EQ(deletions.GetDeletionRuns()[0].GetOffset(), pages[2].mStart + 4);
}

TEST_F(ScriptCommandsTest, ScriptNotesAndRevisionModeToggleBackAndMarkTheDocument)
{
    CommandHndlrScriptDocument script(mLog);
    OVScriptNoteMgr& notes = *script.Text().GetScriptNoteMgr();
    OVRevisionMgr& revisions = script.Text().GetTextData().mRevisionMgr;
    // The starting states are read, not assumed, so the test holds whichever way the defaults
    // stand. Two toggles must lead back to them.
    const bool hidden = notes.GetScriptNotesHidden();
    const bool mode = revisions.GetRevisionMode();
    CommandHndlrUsageEvents events;
    script.Commands().ToggleScriptNotes();
    EXPECT_NE(notes.GetScriptNotesHidden(), hidden);
    script.Commands().ToggleScriptNotes();
    EXPECT_EQ(notes.GetScriptNotesHidden(), hidden);
    script.Commands().ToggleRevisionMode();
    EXPECT_NE(revisions.GetRevisionMode(), mode);
    EXPECT_TRUE(Update(script, 2202).mChecked != mode);
    script.Commands().ToggleRevisionMode();
    EXPECT_EQ(revisions.GetRevisionMode(), mode);
    EXPECT_EQ(events.mEvents, (std::vector<std::string>{"ScriptNotes", "ScriptNotes",
                                                        "Revision Mode", "Revision Mode"}));
    EXPECT_TRUE(script.mPlatform->IsDirty());
    // Both toggles mark the document as changed but leave no undo step, so the way back is to
    // toggle again.
    EXPECT_FALSE(script.Document().CanUndo());
}

TEST_F(ScriptCommandsTest, OmittingASceneIsOneStepAndAnOmittedOneIsOfferedBack)
{
    CommandHndlrScriptDocument script(mLog);
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                           {OVElement::kActionType, "He waits."},
                           {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                           {OVElement::kActionType, "Rain."}});
    OVSPText& text = script.Text();
    script.Text().GetScriptNoteMgr()->SetOmittedScenesHidden(true);
    // Offset 20 is in "He waits.", which starts at 16, so the caret is in the body of the first
    // scene, not on its heading. Omitted scenes were hidden just before, which lets the test see
    // that omitting one shows them again.
    text.SetSelection(OVRangeSpec(20), false);
    CommandHndlrUsageEvents events;
    script.Commands().OmitScene();
    EXPECT_EQ(TopUndoKind(script), OVSPCommandHndlr::kUndoOmitScene);
    EXPECT_FALSE(script.Text().GetScriptNoteMgr()->GetOmittedScenesHidden());
    EXPECT_EQ(text.GetText(kDocumentRangeSpec, false, true).find("He waits."), std::string::npos);
    EXPECT_TRUE(script.Script().GetScene(0).IsOmitted());

    // Again on the omitted scene: the prompt, answered Cancel, and nothing
    // more is omitted.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kExOtherButtonAnswer;
    text.SetSelection(OVRangeSpec(0), false);
    script.Commands().OmitScene();
    EXPECT_TRUE(script.Script().GetScene(0).IsOmitted());
    EXPECT_FALSE(script.Script().GetScene(1).IsOmitted());
    // Exactly one box over both calls: the first omission asked nothing and the second asked once.
    // The usage event is sent both times, even when the answer is Cancel.
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(events.mEvents, (std::vector<std::string>{"Omit Scene", "Omit Scene"}));

    // The cancelled call left no step of its own, so a single undo reaches the omission and brings
    // the text back.
    UndoOnce(script);
    EXPECT_NE(text.GetText(kDocumentRangeSpec, false, true).find("He waits."), std::string::npos);
}

TEST_F(ScriptCommandsTest, ASecureDocumentTakesNoScriptCommandButFourAndUndo)
{
    CommandHndlrScriptDocument script(mLog);
    SetParagraphs(script, {{OVElement::kActionType, "He waits."}});
    const std::vector<int> disabled{1101, 1201, 1203, 1204, 1206, 1211, 1301, 1308, 1412,
                                    1414, 2200, 2201, 2202, 2203, 2204, 2402, 2510};
    const std::vector<int> enabled{2400, 2403, 2450, 2451};
    // Every id is first seen enabled in the free document, so a false after SetSecure comes from
    // the secure state and not from some other condition of the item.
    for (const int id : disabled)
        EXPECT_TRUE(Update(script, id).mEnabled) << id << " while free";
    script.Document().SetSecure(true);
    for (const int id : disabled)
        EXPECT_FALSE(Update(script, id).mEnabled) << id;
    for (const int id : enabled)
        EXPECT_TRUE(Update(script, id).mEnabled) << id;
}

TEST_F(ScriptCommandsTest, ASharedDocumentTakesNeitherUndoNorTheFourButKeeps2400)
{
    CommandHndlrScriptDocument script(mLog);
    CommandHndlrScriptDocument other(mLog);
    SetParagraphs(script, {{OVElement::kActionType, "He waits."}});
    // Gives the document something to undo after SetParagraphs emptied the stack. Item 11 is thus
    // enabled before sharing, and its later false can only be put down to the session.
    script.Text().InsertText("!");
    ASSERT_TRUE(Update(script, 11).mEnabled);
    // Created after the first check so that item 11 is seen in the unshared state, and declared
    // after both documents so that the factory is removed before they are destroyed.
    StSharedDocument shared(&script.Document());
    for (const int id : {11, 28, 2403, 2450, 2451, 1201, 2200, 2402})
        EXPECT_FALSE(Update(script, id).mEnabled) << id;
    EXPECT_TRUE(Update(script, 2400).mEnabled);
    // Only the shared document is held back.
    EXPECT_TRUE(Update(other, 2403).mEnabled);
}

TEST_F(ScriptCommandsTest, ItemsFollowTheirConditionsAndUnknownIdsAreLeftAlone)
{
    CommandHndlrScriptDocument script(mLog);
    // A single empty paragraph. Item 1101 is enabled in the secure document test while the text is
    // "He waits.", and here it is not.
    SetParagraphs(script, {{OVElement::kActionType, ""}});
    EXPECT_FALSE(Update(script, 1101).mEnabled);
    // No speech engine runs in the tests.
    EXPECT_FALSE(Update(script, 1421).mEnabled);
    EXPECT_FALSE(Update(script, 1423).mEnabled);

    OVScriptNoteMgr& notes = *script.Text().GetScriptNoteMgr();
    notes.SetScriptNotesHidden(false);
    EXPECT_TRUE(Update(script, 2402).mChecked);
    notes.SetScriptNotesHidden(true);
    EXPECT_FALSE(Update(script, 2402).mChecked);

    // Mostly neighbours of handled ids, such as 12 next to 11 or 2401 between 2400 and 2402, to
    // catch a range that reaches too far. The flag starts true, so the handler has to return false
    // itself.
    for (const int id : {0, 12, 1100, 1422, 2205, 2401, 9999}) {
        bool answered = true;
        EXPECT_EQ(Update(script, id, &answered).mWrites, 0) << id;
        EXPECT_FALSE(answered) << id;
    }
}

// The production features' undo records for the scope.
class StScriptUndoObjects
{
public:
    StScriptUndoObjects()
    {
        // The factory is static on OVScript and so applies to every script. Tests declare this
        // guard before the document, which keeps the factory in place until the document is gone.
        OVScript::SetUndoObjectFactory(OVScriptNoteInsertUndoObject::CreateScriptUndoObject);
    }
    ~StScriptUndoObjects() { OVScript::SetUndoObjectFactory(nullptr); }
    StScriptUndoObjects(const StScriptUndoObjects&) = delete;
    StScriptUndoObjects& operator=(const StScriptUndoObjects&) = delete;
};

TEST_F(ScriptCommandsTest, ANewScriptNoteIsAnchoredAtTheSelectionAndUndoneAndRedoneWhole)
{
    StScriptUndoObjects undoObjects;
    CommandHndlrScriptDocument script(mLog);
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                           {OVElement::kActionType, "He waits."}});
    OVScriptNoteMgr& notes = *script.Text().GetScriptNoteMgr();
    notes.SetScriptNotesHidden(true);
    script.Text().SetSelection(OVRangeSpec(19), false);
    CommandHndlrUsageEvents events;
    script.Commands().AddScriptNote(true);

    ASSERT_EQ(notes.GetScriptNoteCount(), 1);
    const std::int32_t id = notes.GetNoteMap().begin()->first;
    // The caret was at 19, inside the paragraph that starts at 16. The anchor is reported as the
    // paragraph's start, not as the caret's offset.
    EXPECT_EQ(notes.FindAnchorParagraph(id), 16);
    EXPECT_FALSE(notes.GetScriptNotesHidden());
    EXPECT_EQ(events.mEvents, std::vector<std::string>{"Script Note"});
    EXPECT_TRUE(script.mPlatform->IsDirty());
    const auto* step =
        dynamic_cast<const OVScriptNoteInsertUndoObject*>(script.Document().GetUndoTop());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetNoteId(), id);
    EXPECT_EQ(step->GetPosition(), 16);
    EXPECT_FALSE(step->GetName().empty());

    UndoOnce(script);
    EXPECT_EQ(notes.GetScriptNoteCount(), 0);
    EXPECT_EQ(notes.FindAnchorParagraph(id), -1);
    // Redone elsewhere, it comes back under its id where it was made.
    script.Text().SetSelection(OVRangeSpec(0), false);
    script.Document().OVUndoCmdHandler::Redo();
    ASSERT_NE(notes.FindScriptNote(id), nullptr);
    EXPECT_EQ(notes.FindAnchorParagraph(id), 16);
    // Undoing again after the redo shows that the step can be run back and forth, finding the
    // restored note by the same id.
    UndoOnce(script);
    EXPECT_EQ(notes.FindScriptNote(id), nullptr);
}

TEST_F(ScriptCommandsTest, AGeneralNoteIsNotAnchored)
{
    StScriptUndoObjects undoObjects;
    CommandHndlrScriptDocument script(mLog);
    SetParagraphs(script, {{OVElement::kActionType, "He waits."}});
    OVScriptNoteMgr& notes = *script.Text().GetScriptNoteMgr();
    CommandHndlrUsageEvents events;
    script.Commands().AddScriptNote(false);
    ASSERT_EQ(notes.GetScriptNoteCount(), 1);
    // Held by shared pointer, so the note object stays valid in the test even after the undo takes
    // it out of the map. The assertion above makes begin() good to dereference.
    const std::shared_ptr<OVScriptNote> note = notes.GetNoteMap().begin()->second;
    EXPECT_FALSE(note->IsAnchored());
    EXPECT_EQ(notes.FindAnchorParagraph(note->GetId()), -1);
    EXPECT_EQ(events.mEvents, std::vector<std::string>{"General Note"});
    UndoOnce(script);
    EXPECT_EQ(notes.GetScriptNoteCount(), 0);
}

} // namespace
