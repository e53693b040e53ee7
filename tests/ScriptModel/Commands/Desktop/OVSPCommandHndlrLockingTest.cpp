/*
 * Drives the commands for locked pages, scene numbers and labels on a document and checks what
 * each one leaves behind: the locked pages, the numbers, the dialogs shown, the undo history, the
 * dirty flag and the notifications posted. A test fills the document, resets its history and dirty
 * flag, sets the answers the fake dialogs will give and then runs the command. An EventRecorder
 * has to be created after the set-up, because it notes what is posted for as long as it lives.
 * Menu validation goes through Update, which hands a recording item to the document and returns
 * what was set on it.
 */
#include "OVSPCommandHndlr.h"

#include "DocumentTestSupport.h"
#include "OMCBundle.h"
#include "OVCollabFactory.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVLockedPageMgr.h"
#include "OVOrvaneStrings.h"
#include "OVPageRangeSpec.h"
#include "OVRelockPageDialog.h"
#include "OVRevisionMgr.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVStringResource.h"
#include "OVStringResourceMgr.h"
#include "OVTextNotifications.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a menu item was told; -1 for a state nobody set.
struct LockingItemState
{
    int mTag = 0;
    int mEnabled = -1;
    int mChecked = -1;
    // A visible default, so that a title nobody set can be told from a title set to empty text.
    std::string mTitle = "untouched";
};

// Turns the calls made by a validator into plain values in a LockingItemState. It keeps only a
// reference, so the state must outlive the item and can still be read when the item is gone.
class LockingRecordingItem : public OVCommandUIObjectImp
{
public:
    explicit LockingRecordingItem(LockingItemState& state) : mState(state) {}
    void SetText(const std::string& text) override { mState.mTitle = text; }
    std::string GetText() const override { return mState.mTitle; }
    void SetEnabled(bool enabled) override { mState.mEnabled = enabled ? 1 : 0; }
    void SetChecked(bool checked) override { mState.mChecked = checked ? 1 : 0; }
    void SetMarked(bool) override {}
    int GetTag() const override { return mState.mTag; }

private:
    LockingItemState& mState;
};

// The usage events and the script's notifications, in order.
class EventRecorder : public OVObserver
{
public:
    // Registration lasts as long as the object, so what a test does before creating the recorder
    // is not noted.
    EventRecorder()
    {
        for (const char* name : {kUsageEventNotification.c_str(), kScriptChangedNotification,
                                 kSceneNumbersChangedNotification})
            OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    ~EventRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    // Usage events share one notification name, so their argument, the name of the command, is
    // kept. For the others the notification's own name is enough.
    void Notify(const OVNotification& notification) override
    {
        if (notification.GetName() == kUsageEventNotification)
            mUsage.push_back(notification.GetArgument());
        else
            mNotifications.push_back(notification.GetName());
    }
    std::vector<std::string> mUsage;
    std::vector<std::string> mNotifications;
};

// Every document is shared in a live session.
class SharingEverything : public OVCollabFactory
{
public:
    bool IsCollaborating(const OVDocument*) const override { return true; }
};

class PlainTitlesApp : public OVTestApp
{
public:
    bool KeepsCommandTitles() const override { return true; }
};

class OVSPCommandHndlrLockingTest : public DocumentTest
{
protected:
    static void SetUpTestSuite()
    {
        // Before the string manager is first asked, so that it reads the
        // shipped lists.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        DocumentTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        DocumentTest::TearDownTestSuite();
        OMCBundle::SetMainBundlePath(std::string());
    }

    // The platform document comes first, since the document takes it in its constructor;
    // SetDocument then ties them the other way round. mText is fetched from the document and kept
    // as a plain pointer for the tests.
    OVSPCommandHndlrLockingTest() : mPlatform(new TestPlatformDocument(mLog))
    {
        mPlatform->mTitle = "Draft.ovx";
        mDocument = new OVSPDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
        mText = mDocument->GetSPText();
    }

    // Hand-offs are held behind a static call, not in the fixture, so those left by one test are
    // removed before the next.
    void TearDown() override { OVSPDocumentHandoffs::RemoveAll(); }

    // Lines until the script has the pages asked for, the caret at its
    // start, nothing to undo and nothing to save.
    void FillPages(int pages)
    {
        // No number of lines per page is assumed: the whole text is replaced with 10 more lines
        // each time until the page count is reached. Tests that ask for 3 pages then expect
        // exactly 3, so the step must stay smaller than a page.
        for (int lines = 10;; lines += 10) {
            SetText(*mText, Lines(lines));
            if (mText->GetPageCount(true) >= pages)
                break;
        }
        // These resets come after all the edits, so that the filling leaves no trace in the
        // history, the dirty flag or the log.
        mText->Select(OVRangeSpec(0, 0), false);
        mDocument->Clear();
        mDocument->SetDirty(false);
        mLog.mCalls.clear();
    }

    // Headings, each followed by an action; then as FillPages.
    void SetScenes(int count)
    {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes += "INT. ROOM " + std::to_string(i) + "\rThey talk.\r";
        SetText(*mText, bytes);
        for (int i = 0; i < count; ++i) {
            mDocument->GetScript()->SetElementType(OVElement::kSceneHeadingType,
                                                   OVRangeSpec(Heading(i), Heading(i)), true);
            mDocument->GetScript()->SetElementType(
                OVElement::kActionType, OVRangeSpec(Heading(i) + 12, Heading(i) + 12), true);
        }
        mText->Select(OVRangeSpec(0, 0), false);
        mDocument->Clear();
        mDocument->SetDirty(false);
        mLog.mCalls.clear();
    }
    // One scene is 23 characters: "INT. ROOM ", one digit and the return make 12, "They talk." and
    // its return make 11. Scene 1 thus has its heading at 23 and its action at 35. An eleventh
    // scene would have a two-digit number and its action would no longer start 12 behind the
    // heading.
    static std::int32_t Heading(int i) { return i * 23; }

    // An undo step in the document's history.
    void MakeUndoStep()
    {
        {
            // The group closes at the end of the inner block, so the step is complete when CanUndo
            // is asked. The dirty flag and the log are reset afterwards, so that what a test finds
            // there comes from its command and not from the typed x.
            StUndoGroup group(mText, OVQuireText::kUndoInsertText);
            mText->InsertText("x");
        }
        ASSERT_TRUE(mDocument->CanUndo());
        mDocument->SetDirty(false);
        mLog.mCalls.clear();
    }

    // The enabled value comes back as -2 for an ID the validator does not know, -1 when it knows
    // the ID but sets nothing, and otherwise 0 or 1. lockedPagesCommand picks the second
    // validator, used for Lock New Page and Unlock Page. The state is declared before the item, so
    // it is destroyed after it.
    LockingItemState Update(int id, bool lockedPagesCommand = false)
    {
        LockingItemState state;
        state.mTag = id;
        OVCommandUIObject item(new LockingRecordingItem(state));
        const bool known = lockedPagesCommand ? mDocument->UpdateLockedPagesCommand(item)
                                              : mDocument->UpdateLockingCommand(item);
        if (!known)
            state.mEnabled = -2;
        return state;
    }

    // Pages count from 0, so PageStart(1) is the start of the page labelled 2. The value follows
    // the present layout and has to be asked for again after the text changes.
    std::int32_t PageStart(std::int32_t page) const
    {
        return mText->GetRange(OVPageRangeSpec(page)).mStart;
    }

    // Working on these managers directly sets up a state without the questions the commands ask.
    OVLockedPageMgr& Pages() const { return mText->GetTextData().mLockedPageMgr; }
    OVSceneNumberMgr& Numbers() const { return mText->GetTextData().mSceneNumberMgr; }
    OVFakeDialogFactory& Dialogs() const { return mDialogs.Factory(); }
    bool IsDirty() const { return mPlatform->IsDirty(); }

    static std::string Orvane(const OVStringResourceID& id) { return GetResourceString(id); }

    std::unique_ptr<TestPlatformDocument> mPlatform;
    OVSPDocument* mDocument;
    OVSPText* mText;
};

TEST_F(OVSPCommandHndlrLockingTest, EveryTextTheCommandsShowIsShipped)
{
    // An entry with no text would come back empty and a reserved one as "-"; either would end up
    // in a menu or a dialog.
    const std::vector<const OVStringResourceID*> texts{
        &kOrvaneLockedPageChangeStr,
        &kOrvaneUnlockAllPagesQuestionStr,
        &kOrvaneUnlockAPagesQuestionStr,
        &kOrvaneUnlockPageQuestionStr,
        &kOrvaneLockNewPageQuestionStr,
        &kOrvaneAdjustLockedPageQuestionStr,
        &kOrvaneRelockPagesQuestionStr,
        &kOrvaneUnlockPagesMenuStr,
        &kOrvaneLockPagesMenuStr,
        &kOrvaneEditSceneNumberTitleStr,
        &kOrvaneDeleteSceneNumbersQuestionStr,
        &kOrvaneDeleteSceneNumbersOfElementStr,
        &kOrvaneRenumberScenesQuestionStr,
        &kOrvaneRenumberScenesInformativeStr,
        &kOrvaneLabelPromptStr,
        &kOrvaneLabelTitleStr,
        &kOrvaneTurnOnRevisionModeQuestionStr,
        &kOrvaneTurnOnRevisionModeInformativeStr,
        &kOrvanePagesRelockedStr,
        &kOrvaneLockedPageNumberTitleStr,
    };
    for (const OVStringResourceID* text : texts) {
        const std::string shown = Orvane(*text);
        EXPECT_FALSE(shown.empty());
        EXPECT_NE(shown, "-") << "a reserved entry";
    }
    // 132 is the prompt for a scene number and 137 the prompt for a locked page number, as the
    // tests of those dialogs below show.
    EXPECT_FALSE(OVStringResource(132).GetString().empty());
    EXPECT_FALSE(OVStringResource(137).GetString().empty());
}

// ---- Validation ----

TEST_F(OVSPCommandHndlrLockingTest, TheLockingIdsAreEnabledByTheStateOfThePages)
{
    FillPages(3);
    // The same six IDs are checked in three states: no locked pages, ordinary locked pages, and
    // locked pages with an A-page. Each column holds the enabled value expected in that state.
    // Unlock A Pages, for example, is 0, 0, 1 because the first two states have no A-page to
    // unlock.
    struct Case
    {
        int mId;
        int mUnlocked;
        int mLocked;
        int mWithAPages;
    };
    const std::vector<Case> cases{
        {OVSPCommandHndlr::kLockPagesCommandId, 1, 1, 1},
        {OVSPCommandHndlr::kUnlockAPagesCommandId, 0, 0, 1},
        {OVSPCommandHndlr::kUnlockAllPagesCommandId, 0, 1, 1},
        {OVSPCommandHndlr::kRelockPagesCommandId, 0, 1, 1},
        {OVSPCommandHndlr::kAdjustLockedPageCommandId, 0, 1, 1},
        // With an A-page on it, page 1 shows a range, which no locked page
        // carries.
        {OVSPCommandHndlr::kEditLockedPageNumberCommandId, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Update(c.mId).mEnabled, c.mUnlocked) << c.mId;
    EXPECT_EQ(Update(OVSPCommandHndlr::kLockPagesCommandId).mTitle,
              Orvane(kOrvaneLockPagesMenuStr));
    EXPECT_EQ(Update(OVSPCommandHndlr::kLockNewPageCommandId, true).mEnabled, 0);
    EXPECT_EQ(Update(OVSPCommandHndlr::kUnlockPageCommandId, true).mEnabled, 0);

    Pages().LockPages();
    for (const Case& c : cases)
        EXPECT_EQ(Update(c.mId).mEnabled, c.mLocked) << c.mId;
    // Lock Pages stays enabled once pages are locked, but its title changes to the unlocking one.
    EXPECT_EQ(Update(OVSPCommandHndlr::kLockPagesCommandId).mTitle,
              Orvane(kOrvaneUnlockPagesMenuStr));
    EXPECT_EQ(Update(OVSPCommandHndlr::kLockNewPageCommandId, true).mEnabled, 1);
    EXPECT_EQ(Update(OVSPCommandHndlr::kUnlockPageCommandId, true).mEnabled, 1);

    // Each run gives its start position, its page counted from 0, its A-page number within that
    // page and its label: {10, 0, 1, "1A"} starts at 10 and is the first A-page after page 1.
    Pages().SetLockedPagesList({{0, 0, 0, "1"}, {10, 0, 1, "1A"}, {PageStart(1), 1, 0, "2"}});
    for (const Case& c : cases)
        EXPECT_EQ(Update(c.mId).mEnabled, c.mWithAPages) << c.mId;
}

TEST_F(OVSPCommandHndlrLockingTest, ASecureOrSharedDocumentOrAPagelessViewDisablesTheLockingIds)
{
    FillPages(2);
    Pages().SetLockedPagesList({{0, 0, 0, "1"}, {10, 0, 1, "1A"}, {PageStart(1), 1, 0, "2"}});
    // All five have to be enabled first, or the zeros expected below would prove nothing about the
    // secure flag or the sharing.
    for (int id = 2500; id <= 2504; ++id)
        EXPECT_EQ(Update(id).mEnabled, 1) << id;
    // One cause at a time: the first pass makes the document secure, the second shares it. Both
    // are reset at the end of each pass, which also keeps the installed factory from reaching
    // later tests.
    for (const bool secure : {true, false}) {
        if (secure)
            mDocument->SetSecure(true);
        else
            OVCollabFactory::Install(std::make_unique<SharingEverything>());
        for (int id : {2500, 2501, 2502, 2503, 2504, 2507})
            EXPECT_EQ(Update(id).mEnabled, 0) << id;
        // Lock New Page and Unlock Page ask only for locked pages.
        EXPECT_EQ(Update(OVSPCommandHndlr::kLockNewPageCommandId, true).mEnabled, 1);
        mDocument->SetSecure(false);
        OVCollabFactory::Install(nullptr);
    }
    mText->SetContinuousView();
    // The continuous view turns off Lock Pages but not Relock Pages, so it affects fewer IDs than
    // the secure flag and sharing do.
    EXPECT_EQ(Update(OVSPCommandHndlr::kLockPagesCommandId).mEnabled, 0);
    EXPECT_EQ(Update(OVSPCommandHndlr::kRelockPagesCommandId).mEnabled, 1);
}

TEST_F(OVSPCommandHndlrLockingTest, EditLockedPageNumberNeedsALockedPageAtTheSelection)
{
    FillPages(3);
    // Only pages 1 and 2 of the three are locked. The caret is still at 0, on page 1, so the
    // command starts out enabled.
    Pages().SetLockedPagesList({{0, 0, 0, "1"}, {PageStart(1), 1, 0, "2"}});
    EXPECT_EQ(Update(OVSPCommandHndlr::kEditLockedPageNumberCommandId).mEnabled, 1);
    // Page 3 counts on from the last locked page: no locked page carries 3.
    mText->Select(OVRangeSpec(PageStart(2) + 5, PageStart(2) + 5), false);
    EXPECT_EQ(Update(OVSPCommandHndlr::kEditLockedPageNumberCommandId).mEnabled, 0);
}

TEST_F(OVSPCommandHndlrLockingTest, WithPlainMenuTitlesLockPagesSaysWhatItDoesToLockedPages)
{
    FillPages(2);
    // The old application is destroyed before the new one is built. A plain assignment would build
    // the second while the first still exists.
    mApp.reset();
    mApp = std::make_unique<PlainTitlesApp>();
    EXPECT_EQ(Update(OVSPCommandHndlr::kLockPagesCommandId).mTitle,
              Orvane(kOrvaneLockPagesMenuStr));
    Pages().LockPages();
    // With locked pages this application shows a title about A-pages in place of the unlocking
    // one. The text is compared literally, not looked up in the string lists.
    EXPECT_EQ(Update(OVSPCommandHndlr::kLockPagesCommandId).mTitle, "Lock \"A\" Pages");
}

TEST_F(OVSPCommandHndlrLockingTest, TheScriptCommandsValidatorFillsTheLockingIdsTheSameWay)
{
    FillPages(2);
    Pages().LockPages();
    for (int id : {2500, 2501, 2502, 2503, 2504, 2507}) {
        LockingItemState state;
        state.mTag = id;
        OVCommandUIObject item(new LockingRecordingItem(state));
        // The qualified name calls this class's UpdateCommand itself, without virtual dispatch to
        // an override in the document. Its result is held against the direct validator, so the two
        // routes cannot drift apart unnoticed.
        ASSERT_TRUE(mDocument->OVSPCommandHndlr::UpdateCommand(item)) << id;
        const LockingItemState direct = Update(id);
        EXPECT_EQ(state.mEnabled, direct.mEnabled) << id;
        EXPECT_EQ(state.mTitle, direct.mTitle) << id;
    }
}

TEST_F(OVSPCommandHndlrLockingTest, AnUnknownIdIsLeftToTheOtherValidators)
{
    FillPages(1);
    // 2505 and 2506 lie between known IDs and 2499 just below them, so a plain range check in the
    // validator would fail here. -2 means it returned false, and the title shows that it wrote
    // none.
    for (int id : {2505, 2506, 2508, 2499, 1101, 11}) {
        const LockingItemState state = Update(id);
        EXPECT_EQ(state.mEnabled, -2) << id;
        EXPECT_EQ(state.mTitle, "untouched") << id;
    }
}

// ---- Locking and unlocking ----

TEST_F(OVSPCommandHndlrLockingTest, LockingOffersRevisionModeOnAFirstLock)
{
    for (const bool yes : {true, false}) {
        FillPages(3);
        // The second pass starts with what the first one left, so the pages and the revision mode
        // are reset to make it a first lock again.
        Pages().UnlockPages(true);
        mText->GetTextData().mRevisionMgr.SetRevisionMode(false);
        MakeUndoStep();
        Dialogs().mMessageBoxes.clear();
        Dialogs().mNextAnswer = yes ? OVDialogFactory::kYesAnswer : OVDialogFactory::kNoAnswer;
        // A real selection, 40 to 60, to show below that the command leaves a caret at its start.
        mText->Select(OVRangeSpec(40, 60), false);
        EventRecorder events;
        mDocument->LockPages();

        ASSERT_EQ(Pages().GetLockedPageCount(), 3);
        EXPECT_EQ(Pages().GetRunAt(2).GetPageLabel(), "3");
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& box = Dialogs().mMessageBoxes[0];
        EXPECT_EQ(box.mMessage, Orvane(kOrvaneTurnOnRevisionModeQuestionStr));
        EXPECT_EQ(box.mInformative, Orvane(kOrvaneTurnOnRevisionModeInformativeStr));
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kYesNoButtons);
        EXPECT_EQ(box.mParent, nullptr);
        EXPECT_EQ(mText->GetTextData().mRevisionMgr.GetRevisionMode(), yes);
        // Lock Pages is reported whatever the answer, Revision Mode only after Yes. The history is
        // dropped and the document made dirty in both cases, since the pages are locked either
        // way.
        const std::vector<std::string> usage =
            yes ? std::vector<std::string>{"Lock Pages", "Revision Mode"}
                : std::vector<std::string>{"Lock Pages"};
        EXPECT_EQ(events.mUsage, usage);
        EXPECT_FALSE(mDocument->CanUndo());
        EXPECT_TRUE(IsDirty());
        EXPECT_EQ(mText->GetSelection().mStart, 40);
        EXPECT_EQ(mText->GetSelection().mEnd, 40);
    }
}

TEST_F(OVSPCommandHndlrLockingTest, LockingLockedPagesTellsSoAndOffersNothing)
{
    FillPages(3);
    Pages().SetLockedPagesList({{0, 0, 0, "1"}, {PageStart(2), 2, 0, "3"}});
    MakeUndoStep();
    EventRecorder events;
    mDocument->LockPages();
    EXPECT_EQ(Pages().GetLockedPageCount(), 3);
    // Page 2 was the gap between the locked pages 1 and 3. It is labelled 1A, not 2, so the pages
    // locked earlier keep their labels.
    EXPECT_EQ(Pages().GetRunAt(1).GetPageLabel(), "1A");
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u);
    EXPECT_EQ(Dialogs().mMessages[0], Orvane(kOrvanePagesRelockedStr));
    // Pages were locked already, so a plain notice with OK appears in place of the question about
    // revision mode.
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_FALSE(mText->GetTextData().mRevisionMgr.GetRevisionMode());
    EXPECT_EQ(events.mUsage, std::vector<std::string>{"Lock Pages"});
    EXPECT_FALSE(mDocument->CanUndo());
}

TEST_F(OVSPCommandHndlrLockingTest, UnlockingAsksFirstAndNoChangesNothing)
{
    struct Case
    {
        std::function<void(OVSPDocument&)> mCommand;
        const OVStringResourceID* mQuestion;
        const char* mUsage;
        // Counts what remains of the three runs set up below (1, 1A and 2): unlocking all leaves
        // 0, unlocking the A-pages removes 1A and leaves 2.
        int mLeftWhenConfirmed;
    };
    const std::vector<Case> cases{
        {[](OVSPDocument& d) { d.UnlockAllPages(); }, &kOrvaneUnlockAllPagesQuestionStr,
         "Unlock All Pages", 0},
        {[](OVSPDocument& d) { d.UnlockAPages(); }, &kOrvaneUnlockAPagesQuestionStr,
         "Unlock 'A' Pages", 2},
    };
    for (const Case& c : cases) {
        for (const bool yes : {false, true}) {
            FillPages(2);
            Pages().SetLockedPagesList(
                {{0, 0, 0, "1"}, {10, 0, 1, "1A"}, {PageStart(1), 1, 0, "2"}});
            MakeUndoStep();
            Dialogs().mMessageBoxes.clear();
            Dialogs().mMessages.clear();
            Dialogs().mNextAnswer = yes ? OVDialogFactory::kYesAnswer : OVDialogFactory::kNoAnswer;
            EventRecorder events;
            c.mCommand(*mDocument);
            ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u);
            EXPECT_EQ(Dialogs().mMessages[0], Orvane(*c.mQuestion));
            EXPECT_EQ(Dialogs().mMessageBoxes[0].mButtonSet, OVDialogFactory::kYesNoButtons);
            // Usage is reported even when the answer is No, so the event stands for choosing the
            // command, not for completing it.
            EXPECT_EQ(events.mUsage, std::vector<std::string>{c.mUsage});
            if (yes) {
                EXPECT_EQ(Pages().GetLockedPageCount(), c.mLeftWhenConfirmed) << c.mUsage;
                EXPECT_FALSE(mDocument->CanUndo());
                EXPECT_EQ(events.mNotifications,
                          std::vector<std::string>{kScriptChangedNotification});
                EXPECT_TRUE(IsDirty());
            } else {
                EXPECT_EQ(Pages().GetLockedPageCount(), 3) << c.mUsage;
                EXPECT_TRUE(mDocument->CanUndo());
                EXPECT_TRUE(events.mNotifications.empty());
                EXPECT_FALSE(IsDirty());
            }
        }
    }
}

TEST_F(OVSPCommandHndlrLockingTest, WithoutLockedPagesThePageCommandsDoNothingAndAskNothing)
{
    struct Case
    {
        std::function<void(OVSPDocument&)> mCommand;
        // Null marks the command that opens an input dialog instead of asking a question; it takes
        // part in the first half of the loop only.
        const OVStringResourceID* mQuestion;
        const char* mUsage;
    };
    const std::vector<Case> cases{
        {[](OVSPDocument& d) { d.RelockPages(); }, &kOrvaneRelockPagesQuestionStr, "Relock pages"},
        {[](OVSPDocument& d) { d.AdjustCurrentLockedPage(); }, &kOrvaneAdjustLockedPageQuestionStr,
         "Adjust locked page"},
        {[](OVSPDocument& d) { d.AddLockedPage(); }, &kOrvaneLockNewPageQuestionStr,
         "Lock New Page"},
        {[](OVSPDocument& d) { d.UnlockPage(); }, &kOrvaneUnlockPageQuestionStr, "Unlock Page"},
        {[](OVSPDocument& d) { d.EditLockedPageNumber(); }, nullptr, "Edit Locked Page #"},
    };
    for (const Case& c : cases) {
        FillPages(2);
        // An earlier case leaves its pages locked from its second half, so they are unlocked here
        // through the manager, which asks nothing.
        Pages().UnlockPages(true);
        EventRecorder events;
        Dialogs().mMessageBoxes.clear();
        Dialogs().mMessages.clear();
        c.mCommand(*mDocument);
        EXPECT_TRUE(Dialogs().mMessageBoxes.empty()) << c.mUsage;
        EXPECT_TRUE(Dialogs().mInputDialogs.empty()) << c.mUsage;
        EXPECT_EQ(events.mUsage, std::vector<std::string>{c.mUsage});
        EXPECT_FALSE(Pages().HasLockedPages());
        EXPECT_FALSE(IsDirty()) << c.mUsage;

        // With locked pages they ask, and No changes nothing.
        if (!c.mQuestion)
            continue;
        Pages().LockPages();
        const std::vector<OVPageRun> locked = Pages().GetLockedPagesList();
        // The dirty flag is reset in here, after the locking, so a flag found set at the end could
        // only come from the command.
        MakeUndoStep();
        Dialogs().mNextAnswer = OVDialogFactory::kNoAnswer;
        c.mCommand(*mDocument);
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u) << c.mUsage;
        EXPECT_EQ(Dialogs().mMessages[0], Orvane(*c.mQuestion));
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mButtonSet, OVDialogFactory::kYesNoButtons);
        EXPECT_EQ(Pages().GetLockedPageCount(), static_cast<std::int32_t>(locked.size()));
        EXPECT_TRUE(mDocument->CanUndo()) << c.mUsage;
        EXPECT_FALSE(IsDirty()) << c.mUsage;
    }
}

TEST_F(OVSPCommandHndlrLockingTest, RelockingAndAdjustingClearTheHistoryAndTellTheScript)
{
    FillPages(3);
    Pages().SetLockedPagesList({{0, 0, 0, "1"}, {PageStart(1), 1, 0, "2"}});
    MakeUndoStep();
    Dialogs().mNextAnswer = OVDialogFactory::kYesAnswer;
    mText->Select(OVRangeSpec(PageStart(1) + 4, PageStart(1) + 4), false);
    EventRecorder events;
    mDocument->RelockPages();
    EXPECT_EQ(Pages().GetLockedPageCount(), 3);
    EXPECT_EQ(Pages().GetRunAt(2).GetPageLabel(), "3");
    EXPECT_FALSE(mDocument->CanUndo());
    EXPECT_TRUE(IsDirty());

    // Adjusting hands the caret's paragraph start to the chosen page.
    struct Chooser : OVRelockPageDialog
    {
        // The dialog is replaced for as long as chooser lives, and the destructor takes it out
        // again however the test ends.
        Chooser() { Install(this); }
        ~Chooser() override { Install(nullptr); }
        Choice ChooseLockedPage(const std::vector<std::string>& labels) override
        {
            mLabels = labels;
            // Index 1 of the labels offered, 2 and 3, is page 3. The list starts at page 2, so the
            // choice stands for run 2, not run 1.
            return {kOK, 1};
        }
        std::vector<std::string> mLabels;
    } chooser;
    // The paragraph start is taken before MakeUndoStep types its x. The typing happens behind that
    // start, at the selection, so the position is still right for the check below.
    const std::int32_t paragraph = mText->GetParagraphRange(PageStart(1) + 30).mStart;
    mText->Select(OVRangeSpec(paragraph + 2, paragraph + 4), false);
    MakeUndoStep();
    mDocument->AdjustCurrentLockedPage();
    EXPECT_EQ(chooser.mLabels, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Pages().GetRunAt(2).GetPosition(), paragraph);
    EXPECT_FALSE(mDocument->CanUndo());
    EXPECT_EQ(events.mUsage, (std::vector<std::string>{"Relock pages", "Adjust locked page"}));
    EXPECT_EQ(events.mNotifications,
              (std::vector<std::string>{kScriptChangedNotification, kScriptChangedNotification}));
}

TEST_F(OVSPCommandHndlrLockingTest, ALockedPageIsAddedOrUnlockedAtTheSelectionButNeverTheFirst)
{
    FillPages(3);
    Pages().LockPages();
    MakeUndoStep();
    Dialogs().mNextAnswer = OVDialogFactory::kYesAnswer;
    // Taken after the undo step, since the typed x may shift the page starts. The new page has to
    // begin at exactly this position, 20 characters into page 2.
    const std::int32_t inside = PageStart(1) + 20;
    mText->Select(OVRangeSpec(inside, inside), false);
    EventRecorder events;
    mDocument->AddLockedPage();
    EXPECT_EQ(Pages().GetLockedPageCount(), 4);
    EXPECT_TRUE(Pages().IsLockedPageStart(inside));
    EXPECT_TRUE(mDocument->CanUndo()) << "a single page keeps the history";
    EXPECT_TRUE(IsDirty());

    // The selection is still at inside, so this removes the page just added and the count returns
    // from 4 to 3.
    mDocument->UnlockPage();
    EXPECT_EQ(Pages().GetLockedPageCount(), 3);
    EXPECT_FALSE(Pages().IsLockedPageStart(inside));

    // The first page: the question, then the refusal.
    mText->Select(OVRangeSpec(5, 5), false);
    Dialogs().mMessageBoxes.clear();
    Dialogs().mMessages.clear();
    mDocument->UnlockPage();
    EXPECT_EQ(Pages().GetLockedPageCount(), 3);
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 2u);
    EXPECT_EQ(Dialogs().mMessages[1], Orvane(kOrvaneLockedPageChangeStr));
    EXPECT_EQ(events.mUsage,
              (std::vector<std::string>{"Lock New Page", "Unlock Page", "Unlock Page"}));
    EXPECT_EQ(events.mNotifications.size(), 3u);
}

TEST_F(OVSPCommandHndlrLockingTest, ALockedPageNumberIsTakenAsTyped)
{
    FillPages(3);
    Pages().LockPages();
    mText->Select(OVRangeSpec(PageStart(1) + 3, PageStart(1) + 3), false);
    EventRecorder events;
    // No answer is queued, so the fake input dialog acts as cancelled and the page keeps its label
    // 2.
    mDocument->EditLockedPageNumber();
    ASSERT_EQ(Dialogs().mInputDialogs.size(), 1u);
    const OVFakeInputDialog& asked = Dialogs().mInputDialogs[0];
    EXPECT_EQ(asked.mPrompt, OVStringResource(137).GetString());
    EXPECT_FALSE(asked.mPrompt.empty());
    EXPECT_EQ(asked.mTitle, Orvane(kOrvaneLockedPageNumberTitleStr));
    // The field starts empty although the page has the label 2, unlike the scene number dialog,
    // which offers the present number.
    EXPECT_EQ(asked.mInitialText, "");
    EXPECT_EQ(asked.mOKTitle, "OK");
    EXPECT_FALSE(asked.mFlag);
    EXPECT_EQ(Pages().GetRunAt(1).GetPageLabel(), "2") << "cancelled";
    EXPECT_FALSE(IsDirty());
    EXPECT_TRUE(events.mNotifications.empty());

    // The form of the text does not matter: "2 bis" is no plain number, and an empty label is
    // stored as well.
    for (const std::string typed : {"2 bis", ""}) {
        Dialogs().mInputAnswers.push_back({OVInputDialogResult::kConfirmed, typed});
        mDocument->EditLockedPageNumber();
        EXPECT_EQ(Pages().GetRunAt(1).GetPageLabel(), typed);
    }
    EXPECT_TRUE(IsDirty());
    EXPECT_EQ(events.mNotifications, (std::vector<std::string>{kSceneNumbersChangedNotification,
                                                               kSceneNumbersChangedNotification}));
    // Three uses but two notifications: the cancelled call is reported as used, yet it changes
    // nothing.
    EXPECT_EQ(events.mUsage.size(), 3u);
}

// ---- Numbering ----

TEST_F(OVSPCommandHndlrLockingTest, ASceneNumberIsAskedWithItsOwnAsTheDefault)
{
    SetScenes(2);
    EventRecorder events;
    // The caret at 25 lies inside the heading that starts at 23. The number belongs to the
    // paragraph, so the checks look it up at its start.
    mText->Select(OVRangeSpec(Heading(1) + 2, Heading(1) + 2), false);
    mDocument->EditSceneNumber();
    ASSERT_EQ(Dialogs().mInputDialogs.size(), 1u);
    EXPECT_EQ(Dialogs().mInputDialogs[0].mPrompt, OVStringResource(132).GetString());
    EXPECT_FALSE(Dialogs().mInputDialogs[0].mPrompt.empty());
    EXPECT_EQ(Dialogs().mInputDialogs[0].mTitle, Orvane(kOrvaneEditSceneNumberTitleStr));
    EXPECT_EQ(Dialogs().mInputDialogs[0].mInitialText, "");
    EXPECT_EQ(Dialogs().mInputDialogs[0].mOKTitle, "OK");
    EXPECT_FALSE(Numbers().HasNumbers(OVSceneNumberMgr::kSceneNumber)) << "cancelled";
    EXPECT_FALSE(IsDirty());

    Dialogs().mInputAnswers.push_back({OVInputDialogResult::kConfirmed, "7A"});
    mDocument->EditSceneNumber();
    EXPECT_EQ(Numbers().GetNumberString(OVSceneNumberMgr::kSceneNumber, Heading(1)), "7A");
    EXPECT_TRUE(IsDirty());
    EXPECT_EQ(events.mNotifications, std::vector<std::string>{kSceneNumbersChangedNotification});

    // With no answer queued this call is cancelled; it is made only to see 7A offered as the
    // default.
    mDocument->EditSceneNumber();
    EXPECT_EQ(Dialogs().mInputDialogs.back().mInitialText, "7A");
    // Confirming an empty text is not the same as cancelling: it removes the number.
    Dialogs().mInputAnswers.push_back({OVInputDialogResult::kConfirmed, ""});
    mDocument->EditSceneNumber();
    EXPECT_EQ(Numbers().GetNumberString(OVSceneNumberMgr::kSceneNumber, Heading(1)), "");
    EXPECT_EQ(events.mUsage, std::vector<std::string>(4, "Edit Scene Number"));
}

TEST_F(OVSPCommandHndlrLockingTest, ALabelIsAskedAndStoredOnTheParagraph)
{
    SetScenes(2);
    EventRecorder events;
    // 23 + 13 = 36 is inside the action paragraph, which starts at 35. The label must land there
    // and not on the heading at 23.
    mText->Select(OVRangeSpec(Heading(1) + 13, Heading(1) + 13), false);
    Dialogs().mInputAnswers.push_back({OVInputDialogResult::kConfirmed, "Flashback"});
    mDocument->Label();
    ASSERT_EQ(Dialogs().mInputDialogs.size(), 1u);
    EXPECT_EQ(Dialogs().mInputDialogs[0].mPrompt, Orvane(kOrvaneLabelPromptStr));
    EXPECT_EQ(Dialogs().mInputDialogs[0].mTitle, Orvane(kOrvaneLabelTitleStr));
    EXPECT_EQ(Dialogs().mInputDialogs[0].mInitialText, "");
    EXPECT_EQ(Numbers().GetNumberString(OVSceneNumberMgr::kLabel, Heading(1) + 12), "Flashback");
    EXPECT_EQ(Numbers().GetNumberString(OVSceneNumberMgr::kLabel, Heading(1)), "");
    EXPECT_TRUE(IsDirty());

    // Reset so that the cancelled call can be seen to leave the flag alone.
    mDocument->SetDirty(false);
    mDocument->Label();
    EXPECT_EQ(Dialogs().mInputDialogs[1].mInitialText, "Flashback");
    EXPECT_FALSE(IsDirty()) << "cancelled";
    EXPECT_EQ(events.mUsage, (std::vector<std::string>{"Label", "Label"}));
}

TEST_F(OVSPCommandHndlrLockingTest, RenumberingAsksBeforeReplacingNumbersUnlessItKeepsThem)
{
    SetScenes(3);
    const OVElement& heading =
        *mDocument->GetScript()->GetElementList().FindByType(OVElement::kSceneHeadingType);
    const auto numbers = [this] {
        std::vector<std::string> result;
        for (int i = 0; i < 3; ++i)
            result.push_back(Numbers().GetNumberString(OVSceneNumberMgr::kSceneNumber, Heading(i)));
        return result;
    };
    // A fresh script is numbered without a question.
    mDocument->RenumberScenes(heading, false, "1", false);
    EXPECT_TRUE(Dialogs().mMessageBoxes.empty());
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(IsDirty());

    mDocument->SetDirty(false);
    // Now that numbers exist, the same command asks first. After No the start value 10 has no
    // effect and 1, 2, 3 remain.
    Dialogs().mNextAnswer = OVDialogFactory::kNoAnswer;
    mDocument->RenumberScenes(heading, false, "10", false);
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u);
    EXPECT_EQ(Dialogs().mMessages[0], Orvane(kOrvaneRenumberScenesQuestionStr));
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mInformative, Orvane(kOrvaneRenumberScenesInformativeStr));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(IsDirty());

    Dialogs().mNextAnswer = OVDialogFactory::kYesAnswer;
    mDocument->RenumberScenes(heading, false, "10", false);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10", "11", "12"}));

    // Keeping them: no question; a heading without a number fits between.
    Numbers().SetNumberString(OVSceneNumberMgr::kSceneNumber, "", Heading(1));
    // The second argument keeps existing numbers. The start value 1 does not show in the result:
    // the gap between 10 and 12 gets 10A, and no third question appears.
    mDocument->RenumberScenes(heading, true, "1", false);
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 2u);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10", "10A", "12"}));
}

TEST_F(OVSPCommandHndlrLockingTest, DeletingSceneNumbersNamesTheElement)
{
    SetScenes(2);
    const OVElement& heading =
        *mDocument->GetScript()->GetElementList().FindByType(OVElement::kSceneHeadingType);
    Numbers().Renumber(heading, false, "1", 0);
    mDocument->SetDirty(false);
    Dialogs().mNextAnswer = OVDialogFactory::kNoAnswer;
    mDocument->DeleteSceneNumbers(heading);
    ASSERT_EQ(Dialogs().mMessages.size(), 1u);
    // The question is two shipped strings joined with the element's name and a question mark,
    // spaces included, so a change to one of them shows up here.
    EXPECT_EQ(Dialogs().mMessages[0], Orvane(kOrvaneDeleteSceneNumbersQuestionStr) +
                                          Orvane(kOrvaneDeleteSceneNumbersOfElementStr) +
                                          " Scene Heading ?");
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mButtonSet, OVDialogFactory::kYesNoButtons);
    EXPECT_TRUE(Numbers().HasNumbers(OVSceneNumberMgr::kSceneNumber));
    EXPECT_FALSE(IsDirty());

    Dialogs().mNextAnswer = OVDialogFactory::kYesAnswer;
    // Created after the refused call, so the one notification belongs to the confirmed deletion.
    // Deleting reports no usage event, unlike Edit Scene Number and Label.
    EventRecorder events;
    mDocument->DeleteSceneNumbers(heading);
    EXPECT_FALSE(Numbers().HasNumbers(OVSceneNumberMgr::kSceneNumber));
    EXPECT_TRUE(IsDirty());
    EXPECT_EQ(events.mNotifications, std::vector<std::string>{kSceneNumbersChangedNotification});
    EXPECT_TRUE(events.mUsage.empty());
}

} // namespace
