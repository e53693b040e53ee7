/*
 * Tests the application object through the three ways a command reaches it: ids validated against
 * the application alone, items performed from a window's menu bar, and direct calls to end the
 * program. The application, the preferences, the document factory and the document controller are
 * process-wide, so the fixture sets them up before a test and puts them back afterwards. Small
 * fakes record what they are asked: the bytes a document is made from, the delegate's termination
 * calls, the message boxes and the usage events. The tests then compare those records, in order,
 * with what the command should have caused.
 */
#include "OMOrvaneApplication.h"
#include "CommandItemValidation.h"
#include "FileTestSupport.h"
#include "OMApplicationDelegate.h"
#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMDocumentFactory.h"
#include "OMMainMenuBar.h"
#include "OMMenuLookup.h"
#include "OMNSDocument.h"
#include "OMOrvaneAboutDialog.h"
#include "OMRTDocument.h"
#include "OMWindowController.h"
#include "OVAppPrefs.h"
#include "OVAppToolHandoffs.h"
#include "OVCommandUIObject.h"
#include "OVException.h"
#include "OVFakeSpelling.h"
#include "OVFileSpec.h"
#include "OVFindDialog.h"
#include "OVNotificationCenter.h"
#include "OVTestApp.h"
#include "OVUsageEvent.h"
#include "ScriptTestSupport.h"
#include "SenderRecorder.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Rich texts with their windows; a document read from bytes records them.
class RoutedTextFactory : public OMDocumentFactory
{
public:
    explicit RoutedTextFactory(std::string stationery) : mStationery(std::move(stationery)) {}

    std::unique_ptr<OMDocument> CreateDocument(OMNSDocument& host, const std::string& data,
                                               const std::string&, const std::string&) override
    {
        // The bytes are kept as they came and not parsed, so a test can tell from the content
        // which file was opened, for example MINE or STATIONERY.
        mRead.push_back(data);
        return std::make_unique<OMRTDocument>(&host);
    }
    // A script request gets a rich text document too, and nothing is added to mRead, so mRead
    // lists just the documents made from bytes.
    std::unique_ptr<OMDocument> NewSPDocument(OMNSDocument& host, bool) override
    {
        return std::make_unique<OMRTDocument>(&host);
    }
    std::unique_ptr<OMDocument> NewRTDocument(OMNSDocument& host, bool) override
    {
        return std::make_unique<OMRTDocument>(&host);
    }
    // This is a fixed path that takes no notice of the default template preference, so a template
    // that does get opened was chosen outside this factory.
    std::string GetStationeryURL() override { return mStationery; }
    bool WriteForType(OMDocument&, const std::string&, const std::string&, OVMemObject&) override
    {
        return false;
    }

    std::string mStationery;
    std::vector<std::string> mRead;
};

// The types an application opens, as the program lists them.
class ExtensionsTestApp : public OVTestApp
{
public:
    std::vector<std::string> GetDocumentExtensions() const override { return {".ovx", ".txt"}; }
};

// Records the termination questions and answers them as told.
class TerminationRecordingDelegate : public OMApplicationDelegate
{
public:
    bool RespondsToAction(const std::string&) const override { return false; }
    bool PerformAction(const std::string&, QAction*) override { return false; }
    // Claims whatever command it is asked about and switches it off. An item that still validates
    // as enabled while this delegate is installed, as Quit does below, was not decided by this
    // answer.
    bool UpdateCommand(OVCommandUIObject& command) override
    {
        command.SetEnabled(false);
        return true;
    }
    TerminateReply ApplicationShouldTerminate() override
    {
        // Recorded before the reply is given, so a refused or postponed quit still leaves this
        // entry, without a WillTerminate after it.
        mCalls.push_back("ShouldTerminate");
        return mReply;
    }
    void ApplicationWillTerminate() override { mCalls.push_back("WillTerminate"); }

    TerminateReply mReply = TerminateReply::kNow;
    std::vector<std::string> mCalls;
};

// An object whose custom events throw what it is told to.
class ThrowingReceiver : public QObject
{
public:
    // Qt leaves the numbers from QEvent::User (1000) upwards to programs, so 1056 cannot be taken
    // for one of Qt's own events.
    static constexpr QEvent::Type kThrowEvent = QEvent::Type(QEvent::User + 56);

    std::function<void()> mThrow;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == kThrowEvent) {
            // The exception leaves through Qt's event delivery, which is the path under test.
            // mThrow must be set before the event arrives, since an empty std::function would
            // throw std::bad_function_call instead.
            mThrow();
            return true;
        }
        return QObject::event(event);
    }
};

class OMOrvaneApplicationTest : public ScriptTest
{
protected:
    OMOrvaneApplicationTest()
    {
        // The pointer stays usable until DeleteInstance in the destructor; tests read mRead
        // through it. mFolder is a member, so the folder already exists when this body runs.
        mFactory = new RoutedTextFactory(mFolder / "Stationery.ovxt");
        WriteWholeFile(mFolder / "Stationery.ovxt", "STATIONERY");
        OMDocumentFactory::SetInstance(mFactory);
        OMDocumentController::SetInstance(new OMDocumentController);
        // The preferences outlive the test, so the value found here is kept and restored in the
        // destructor.
        mOldTemplate = OVAppPrefs::GetInstance().mDefaultTemplate;
    }
    ~OMOrvaneApplicationTest() override
    {
        OVAppPrefs::GetInstance().mDefaultTemplate = mOldTemplate;
        // The delegates are local to the test bodies and are already destroyed by now, so the
        // application must let go of its pointer before the rest of the teardown runs.
        OMOrvaneApplication::Instance()->SetDelegate(nullptr);
        OMOrvaneAboutDialog::Destroy();
        // The controller goes before the factory, the reverse of the order in which the
        // constructor set them up.
        OMDocumentController::DeleteInstance();
        OMDocumentFactory::DeleteInstance();
        // Delivers what this test's windows and objects left in the event queue, so that it does
        // not run in the middle of the next test.
        QApplication::processEvents();
    }

    static OMOrvaneApplication& App() { return *OMOrvaneApplication::Instance(); }

    // Validates an item of the tag through the application alone.
    static bool AppEnables(int tag, bool* known)
    {
        // The item has a tag but no action and belongs to no window, so the tag is all the
        // application has to go by. The result says whether the command is on, and known whether
        // the application recognised it at all.
        QAction item;
        item.setData(tag);
        return ValidateCommandUIItem(&item, App(), known);
    }

    // A document with its window, with or without a file and changes.
    OMNSDocument& Document(const std::string& file, bool changed)
    {
        OMNSDocument* document = OMNSDocument::DocumentWithBlankTextDoc(false);
        EXPECT_NE(document, nullptr);
        // An empty name leaves the document untitled. Otherwise the file is written first, so the
        // URL names a file that exists. The caller must not delete the document, which is listed
        // by the document controller.
        if (!file.empty()) {
            WriteWholeFile(mFolder / file, "x");
            document->SetFileURL(mFolder / file);
        }
        if (changed)
            document->UpdateChangeCount(true);
        return *document;
    }

    // The item of the window's bar that sends the action.
    static QAction& ItemOf(QWidget& window, const std::string& action)
    {
        QMenuBar* bar = OMMainMenuBar::InstallFor(&window);
        // Looks one level deep, at the direct items of each top menu; an item inside a submenu
        // would not be found. Each top entry is expected to have a menu.
        for (QAction* top : bar->actions())
            for (QAction* item : top->menu()->actions())
                if (GetMenuItemAction(*item) == action)
                    return *item;
        // A reference has to be returned even on a miss, so the failure is recorded with the
        // missing action's name and the first top entry is handed back.
        ADD_FAILURE() << action;
        return *bar->actions().front();
    }

    StTemporaryFolder mFolder;
    RoutedTextFactory* mFactory;
    OVFileSpec mOldTemplate;
};

TEST_F(OMOrvaneApplicationTest, TheApplicationIsTheApplicationLinkOfTheChains)
{
    ASSERT_NE(OMOrvaneApplication::Instance(), nullptr);
    EXPECT_EQ(GetApplicationResponder(), OMOrvaneApplication::Instance());
    TerminationRecordingDelegate delegate;
    App().SetDelegate(&delegate);
    EXPECT_EQ(GetDelegateResponder(), &delegate);
    // Clearing is checked as well as setting: the chain must lose its delegate link and not keep
    // the last one.
    App().SetDelegate(nullptr);
    EXPECT_EQ(GetDelegateResponder(), nullptr);
}

TEST_F(OMOrvaneApplicationTest, TheApplicationEnablesItsOwnIds)
{
    for (int id : {1000, 1776, 1650, 1652, 1661}) {
        // Starts as the opposite of the expected answer, so a call that does not write the flag
        // fails the test.
        bool known = false;
        EXPECT_TRUE(AppEnables(id, &known)) << id;
        EXPECT_TRUE(known) << id;
    }
    // The samples are always on; the navigator's show/hide is off while no
    // navigator is installed.
    for (int id : {1784, 1785, 1786, 1439}) {
        bool known = false;
        // Off and unknown are different answers. For 1439 the result is false but known is true,
        // while for 1784 both are true.
        EXPECT_EQ(AppEnables(id, &known), id != 1439) << id;
        EXPECT_TRUE(known) << id;
    }
    // Ids answered elsewhere, or by later parts of the application.
    for (int id : {0, 7, 11, 1651, 1660, 6005}) {
        // Starts true here because these ids must come back as unknown, so the application has to
        // clear the flag itself.
        bool known = true;
        EXPECT_FALSE(AppEnables(id, &known)) << id;
        EXPECT_FALSE(known) << id;
    }
}

// A find window that is only there to be found.
class ApplicationTestFindDialog : public OVFindDialog
{
public:
    void Show(int) override {}
    void Hide() override {}
};

TEST_F(OMOrvaneApplicationTest, FindNextWaitsForAFindText)
{
    const auto findNext = [] {
        bool known = false;
        const bool enabled = AppEnables(1401, &known);
        // Find Next is the application's command even while it is off, so it must be known in all
        // three states: no window, a window with empty text, and a window with text.
        EXPECT_TRUE(known);
        return enabled;
    };
    // No find window yet.
    EXPECT_FALSE(findNext());
    ApplicationTestFindDialog dialog;
    OVFindDialog::SetApplicationDialog(&dialog);
    std::string findText;
    // The text is captured by reference, so assigning findText changes the next answer without
    // installing the handoff again.
    OVAppToolHandoffs::Get().mGetFindText = [&findText](OVFindDialog&) { return findText; };
    EXPECT_FALSE(findNext());
    findText = "cat";
    EXPECT_TRUE(findNext());
    // The handoff refers to a local string and the registered dialog is a local object, so both
    // must be taken out before this scope ends.
    OVAppToolHandoffs::Get().mGetFindText = nullptr;
    OVFindDialog::SetApplicationDialog(nullptr);
}

// The window is made when first asked for: the menus' validation of Find
// Next, which runs as they open, asks after it without making it.
TEST_F(OMOrvaneApplicationTest, TheFindWindowIsMadeOnceWhenFirstAskedForNotByFindNextsCheck)
{
    ApplicationTestFindDialog dialog;
    int made = 0;
    OVFindDialog::SetApplicationDialogMaker([&made, &dialog] {
        ++made;
        // The maker has to register the dialog itself. That registration is what lets the second
        // request below find a window and leave made at 1.
        OVFindDialog::SetApplicationDialog(&dialog);
    });
    OVAppToolHandoffs::Get().mGetFindText = [](OVFindDialog&) { return std::string("cat"); };
    bool known = false;
    // The handoff would supply "cat", so the missing window is the one reason left for Find Next
    // to be off.
    EXPECT_FALSE(AppEnables(1401, &known));
    EXPECT_TRUE(known);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(OVFindDialog::FindApplicationDialog(), nullptr);

    EXPECT_EQ(OVFindDialog::GetApplicationDialog(), &dialog);
    EXPECT_EQ(OVFindDialog::GetApplicationDialog(), &dialog);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(AppEnables(1401, &known));
    OVAppToolHandoffs::Get().mGetFindText = nullptr;
    // The maker holds references to two locals. Were it left installed, a later request for the
    // find window would call it after they are gone.
    OVFindDialog::SetApplicationDialogMaker(nullptr);
    OVFindDialog::SetApplicationDialog(nullptr);
}

TEST_F(OMOrvaneApplicationTest, SpellingAndThesaurusNeedTheLoadedDictionary)
{
    const auto both = [](bool expected, const char* state) {
        for (int id : {1410, 1411}) {
            bool known = false;
            EXPECT_EQ(AppEnables(id, &known), expected) << id << " " << state;
            EXPECT_TRUE(known) << id;
        }
    };
    // Begins without an engine, whatever an earlier test left behind, to show that a missing
    // engine turns the commands off and not unknown.
    OVSpellCheckEngineImp::DeleteInstance();
    both(false, "no engine");

    auto* engine = new OVFakeSpellCheckEngine;
    OVSpellCheckEngineImp::SetInstance(engine);
    // Each question tries the load again.
    engine->mFailLoads = 2;
    // One call of both asks two questions, for 1410 and then 1411. The two failing loads cover
    // exactly these, so the first question of the next call is the one that loads.
    both(false, "a load that fails");
    both(true, "loaded on the next question");
    // The engine stays loaded and just loses its dictionary, so the answer must be worked out at
    // each question and not remembered from the load.
    engine->mHasSpelling = false;
    both(false, "no spelling dictionary");
    OVSpellCheckEngineImp::DeleteInstance();
}

TEST_F(OMOrvaneApplicationTest, AnExceptionOutOfAnEventIsShownAndTheLoopRunsOn)
{
    // Replaces the real dialogs, so a message box is recorded at once and does not wait for a
    // click inside the event loop.
    StFakeDialogFactory dialogs;
    ThrowingReceiver receiver;
    const struct
    {
        const char* mName;
        std::function<void()> mThrow;
        std::string mMessage;
    } cases[] = {
        {"OVException", [] { throw OVException("The disk is on fire.", 3); },
         "The disk is on fire."},
        {"another exception", [] { throw std::runtime_error("internal"); },
         "An unknown problem was encountered. The last action could not be completed."},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the count of one below belongs to this exception alone.
        dialogs.Factory().mMessageBoxes.clear();
        receiver.mThrow = c.mThrow;
        QEventLoop loop;
        bool after = false;
        // The event is posted, not sent, so the exception is thrown inside loop.exec() and not
        // here in the test. Qt takes ownership of the event and deletes it after delivery.
        QCoreApplication::postEvent(&receiver, new QEvent(ThrowingReceiver::kThrowEvent));
        QTimer::singleShot(0, &loop, [&] {
            // Reached if the loop is still running after the throw; it is also what ends exec().
            after = true;
            loop.quit();
        });
        loop.exec();
        EXPECT_TRUE(after) << c.mName;
        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u) << c.mName;
        const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes.front();
        // An OVException's own text is meant for the user and shown as it is. For other exceptions
        // the text, here "internal", must give way to the general message.
        EXPECT_EQ(box.mMessage, c.mMessage) << c.mName;
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons) << c.mName;
        EXPECT_TRUE(box.mType.IsSameAs(kNoteDialogType)) << c.mName;
    }
}

TEST_F(OMOrvaneApplicationTest, AboutShowsOneCentredWindowWithTheVersion)
{
    QWidget window;
    QAction& about = ItemOf(window, "about:");
    EXPECT_TRUE(ValidateMenuItem(about, &window));
    EXPECT_TRUE(PerformMenuItem(about, &window));
    // The second About must bring back the window of the first, which the count below checks.
    EXPECT_TRUE(PerformMenuItem(about, &window));

    int aboutWindows = 0;
    // Counted by title over all top-level widgets, hidden ones included, so a second window would
    // be noticed even if it were not showing.
    for (QWidget* topLevel : QApplication::topLevelWidgets())
        if (topLevel->windowTitle() == "About Orvane")
            ++aboutWindows;
    EXPECT_EQ(aboutWindows, 1);
    OMOrvaneAboutDialog* dialog = OMOrvaneAboutDialog::Existing();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetWindow()->isVisible());
    EXPECT_EQ(dialog->GetVersionField()->text().toStdString(), "9.0.9 Build 200");
    const QPoint centre = dialog->GetWindow()->frameGeometry().center();
    const QPoint screenCentre = QApplication::primaryScreen()->availableGeometry().center();
    // Centres are whole pixels, so rounding may shift them: a width of 100 starting at 0 has its
    // centre at 49. The Manhattan length adds both axes, so one pixel off in x and one in y gives
    // 2 and still passes.
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

TEST_F(OMOrvaneApplicationTest, RevertNeedsAFileAndUnsavedChanges)
{
    const struct
    {
        const char* mFile;
        bool mChanged;
        bool mEnabled;
    } cases[] = {
        {"", false, false},
        {"", true, false},
        {"Saved.ovx", false, false},
        {"Changed.ovx", true, true},
    };
    for (const auto& c : cases) {
        OMNSDocument& document = Document(c.mFile, c.mChanged);
        QWidget* window = document.GetWindowWidget();
        ASSERT_NE(window, nullptr);
        // Found by its tag, unlike the items below. The application alone does not know id 7, as
        // an earlier test shows, so the answer has to come from the document's side of the chain.
        QAction* revert = MenuItemWithTag(7, OMMainMenuBar::InstallFor(window));
        ASSERT_NE(revert, nullptr);
        EXPECT_EQ(ValidateMenuItem(*revert, window), c.mEnabled) << c.mFile << " " << c.mChanged;
        // Save and Save As are the document's whatever its state; nothing is
        // there to undo.
        EXPECT_TRUE(ValidateMenuItem(ItemOf(*window, "saveDocument:"), window));
        EXPECT_TRUE(ValidateMenuItem(ItemOf(*window, "saveDocumentAs:"), window));
        EXPECT_FALSE(ValidateMenuItem(ItemOf(*window, "undo:"), window));
    }
    // A window that is no document's has none of them.
    QWidget alone;
    EXPECT_FALSE(ValidateMenuItem(ItemOf(alone, "revertDocumentToSaved:"), &alone));
    EXPECT_FALSE(ValidateMenuItem(ItemOf(alone, "saveDocument:"), &alone));
}

TEST_F(OMOrvaneApplicationTest, NewOpensTheDefaultTemplateElseTheStationeryUntitled)
{
    SenderRecorder usage({kUsageEventNotification});
    QWidget window;
    QAction& newItem = ItemOf(window, "newDocument:");
    EXPECT_TRUE(ValidateMenuItem(newItem, &window));

    WriteWholeFile(mFolder / "Mine.ovxt", "MINE");
    OVAppPrefs::GetInstance().mDefaultTemplate = OVFileSpec(mFolder / "Mine.ovxt");
    EXPECT_TRUE(PerformMenuItem(newItem, &window));
    // The preference still names Mine.ovxt after the file is gone, so the second New has to notice
    // the missing file. The third covers a path whose folder is missing as well.
    std::filesystem::remove(mFolder / "Mine.ovxt");
    EXPECT_TRUE(PerformMenuItem(newItem, &window));
    OVAppPrefs::GetInstance().mDefaultTemplate = OVFileSpec(mFolder / "Gone/Mine.ovxt");
    EXPECT_TRUE(PerformMenuItem(newItem, &window));

    EXPECT_EQ(mFactory->mRead, (std::vector<std::string>{"MINE", "STATIONERY", "STATIONERY"}));
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    ASSERT_EQ(documents.size(), 3u);
    // The documents are made from a file's content but must not take its path, or they would pass
    // for the template itself.
    for (const OMNSDocument* document : documents)
        EXPECT_EQ(document->GetFileURL(), "");
    EXPECT_EQ(usage.mArguments, (std::vector<std::string>{"New", "New", "New"}));
}

TEST_F(OMOrvaneApplicationTest, OpenOffersTheProgramsTypesFilesOnly)
{
    SenderRecorder usage({kUsageEventNotification});
    // Supplies the extensions while it is alive, so it has to be constructed before the panel is
    // opened.
    ExtensionsTestApp app;
    QStringList filters;
    // Starts with a mode other than the expected one, so the check fails if the runner is not
    // called.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    // Runs in place of showing the panel. Returning false stands for a cancelled panel, so nothing
    // is opened.
    OMDocumentController::SetOpenPanelRunnerForTests([&](QFileDialog& panel) {
        filters = panel.nameFilters();
        mode = panel.fileMode();
        return false;
    });
    QWidget window;
    QAction& open = ItemOf(window, "openDocument:");
    EXPECT_TRUE(ValidateMenuItem(open, &window));
    EXPECT_TRUE(PerformMenuItem(open, &window));
    OMDocumentController::SetOpenPanelRunnerForTests(nullptr);
    EXPECT_EQ(filters, QStringList{"*.ovx *.txt"});
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    // The usage event is sent for the command itself, even when the panel is cancelled, and
    // performing the item still counts as handled.
    EXPECT_EQ(usage.mArguments, (std::vector<std::string>{"File Open"}));
    EXPECT_TRUE(OMDocumentController::Instance()->GetDocuments().empty());
}

TEST_F(OMOrvaneApplicationTest, QuitAsksEachChangedDocumentAndCancelKeepsThemAll)
{
    StFakeDialogFactory dialogs;
    TerminationRecordingDelegate delegate;
    App().SetDelegate(&delegate);
    Document("One.ovx", true);
    Document("Two.ovx", false);
    Document("Three.ovx", true);
    QWidget window;
    QAction& quit = ItemOf(window, "terminate:");
    EXPECT_TRUE(ValidateMenuItem(quit, &window));

    // The first Cancel ends the questions: One.ovx is asked about, Three.ovx no longer, and the
    // delegate is not consulted at all.
    dialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    EXPECT_TRUE(PerformMenuItem(quit, &window));
    EXPECT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_TRUE(delegate.mCalls.empty());
    EXPECT_FALSE(App().IsTerminating());
    EXPECT_EQ(OMDocumentController::Instance()->GetDocuments().size(), 3u);

    // Don't Save for both: the delegate is asked, and may keep the program.
    dialogs.Factory().mMessageBoxes.clear();
    dialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
    delegate.mReply = TerminationRecordingDelegate::TerminateReply::kCancel;
    PerformMenuItem(quit, &window);
    // One box each for One.ovx and Three.ovx; Two.ovx has no changes and is passed over. The
    // earlier cancelled quit must have left both marked as changed.
    EXPECT_EQ(dialogs.Factory().mMessageBoxes.size(), 2u);
    EXPECT_EQ(delegate.mCalls, (std::vector<std::string>{"ShouldTerminate"}));
    EXPECT_FALSE(App().IsTerminating());

    delegate.mCalls.clear();
    delegate.mReply = TerminationRecordingDelegate::TerminateReply::kNow;
    PerformMenuItem(quit, &window);
    // Both calls come in this order when the delegate agrees. The list was emptied first, so the
    // refused attempt does not show in it.
    EXPECT_EQ(delegate.mCalls, (std::vector<std::string>{"ShouldTerminate", "WillTerminate"}));
    EXPECT_TRUE(App().IsTerminating());
    // The documents stay for the program's last steps.
    EXPECT_EQ(OMDocumentController::Instance()->GetDocuments().size(), 3u);
}

TEST_F(OMOrvaneApplicationTest, QuitAnsweredLaterEndsOnlyWhenTheDelegateRepliesYes)
{
    TerminationRecordingDelegate delegate;
    App().SetDelegate(&delegate);
    delegate.mReply = TerminationRecordingDelegate::TerminateReply::kLater;
    App().Terminate();
    // Waiting and terminating are separate states. With kLater the program is in the first and
    // enters the second when a yes arrives.
    EXPECT_TRUE(App().IsWaitingToTerminate());
    EXPECT_FALSE(App().IsTerminating());
    // A second Quit while one waits asks nothing more.
    App().Terminate();
    EXPECT_EQ(delegate.mCalls, (std::vector<std::string>{"ShouldTerminate"}));

    // A no ends the waiting completely, so the next Terminate starts over and asks the delegate
    // again.
    App().ReplyToApplicationShouldTerminate(false);
    EXPECT_FALSE(App().IsWaitingToTerminate());
    EXPECT_FALSE(App().IsTerminating());

    App().Terminate();
    App().ReplyToApplicationShouldTerminate(true);
    // The first entry is from the first Terminate and the second from the one after the no; the
    // Terminate made while waiting adds none. WillTerminate comes with the yes.
    EXPECT_EQ(delegate.mCalls,
              (std::vector<std::string>{"ShouldTerminate", "ShouldTerminate", "WillTerminate"}));
    EXPECT_TRUE(App().IsTerminating());
    // A late second answer changes nothing.
    App().ReplyToApplicationShouldTerminate(true);
    EXPECT_EQ(delegate.mCalls.size(), 3u);
}

} // namespace
