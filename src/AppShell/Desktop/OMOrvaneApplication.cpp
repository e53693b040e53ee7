/*
 * Routes the application-wide commands and runs the quit sequence. Menu actions arrive as strings
 * in PerformAction, while UpdateCommand decides by numeric id whether an item is enabled. Tool
 * windows are reached through callbacks in OVAppToolHandoffs, which may be empty and are tested
 * before use. A quit passes through Terminate, EndSheetsBeforeQuit and FinishTerminate, with
 * mQuitAfterSheets and mWaitingToTerminate marking one that is suspended.
 */
#include "OMOrvaneApplication.h"

#include "OMAppPreferencesDialog.h"
#include "OMApplicationDelegate.h"
#include "OMChain.h"
#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMHelpActions.h"
#include "OMNSDocument.h"
#include "OMNewDocDialog.h"
#include "OMOrvaneAboutDialog.h"
#include "OMWindowSheets.h"
#include "OVApp.h"
#include "OVAppPrefs.h"
#include "OVAppToolHandoffs.h"
#include "OVCommandUIObject.h"
#include "OVDialogFactory.h"
#include "OVException.h"
#include "OVFindDialog.h"
#include "OVSpellCheckEngineImp.h"
#include "OVString.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"

#include <QThread>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The application-wide commands that are always on: two of the program's
// own, the maker's home page, Check for Updates and Send Feedback.
constexpr int kAlwaysEnabledApplicationIds[] = {1000, 1776, 1650, 1652, 1661};
// UpdateCommand compares these ids with the command's tag, so they must stay equal to the tags of
// the menu items.
constexpr int kFindNextCommandId = 1401;
constexpr int kSpellingCommandId = 1410;
constexpr int kThesaurusCommandId = 1411;
constexpr int kCorlanSignInOutCommandId = 6002;
constexpr int kCorlanWindowCommandId = 6000;
constexpr int kOpenCorlanProjectCommandId = 6004;

// The online projects' window commands, by action and by item id; null for
// others. An entry left empty leaves its item disabled.
const std::function<OVCommand()>* CorlanWindowCommand(const std::string& action, int id)
{
    // The result is the address of the hand-off slot, so callers can tell an unknown command
    // (null) from a known one with nothing installed (an empty function). Callers search by one
    // key and pass a neutral value for the other: id 0 and the empty action match neither command.
    OVAppToolHandoffs& tools = OVAppToolHandoffs::Get();
    if (action == OMOrvaneApplication::kCorlanWindowAction || id == kCorlanWindowCommandId)
        return &tools.mCorlanWindowCommand;
    if (action == OMOrvaneApplication::kOpenCorlanProjectAction ||
        id == kOpenCorlanProjectCommandId)
        return &tools.mOpenCorlanProjectCommand;
    return nullptr;
}

// Whether the spelling engine is there with its dictionary loaded (it loads
// on the first question). A load that fails leaves the commands off; the
// next question tries again.
bool IsSpellCheckEngineInitialized()
{
    // An exception let out here would leave UpdateCommand, so a mere refresh of a menu item could
    // end in notify's message box.
    try {
        OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::EnsureDictionariesLoaded();
        return engine && engine->IsSpellingAvailable();
    } catch (...) {
        return false;
    }
}

void ShowEventProblem(const std::string& message)
{
    OVDialogFactory::ShowMessageBox(message, std::string(), OVDialogFactory::kOKButtons,
                                    kNoteDialogType);
}

} // namespace

OMOrvaneApplication::OMOrvaneApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    SetApplicationResponder(this);
    // Quitting is Terminate's, with its questions and the delegate's steps.
    setQuitOnLastWindowClosed(false);
}

OMOrvaneApplication::~OMOrvaneApplication()
{
    // The About window is a widget and must be deleted while the QApplication base still exists.
    // Its static holder would otherwise delete it only at process exit.
    OMOrvaneAboutDialog::Destroy();
    // Cleared only while it is still this object, so that a responder set since then is kept.
    if (GetApplicationResponder() == this)
        SetApplicationResponder(nullptr);
    SetDelegate(nullptr);
}

OMOrvaneApplication* OMOrvaneApplication::Instance()
{
    return dynamic_cast<OMOrvaneApplication*>(QCoreApplication::instance());
}

bool OMOrvaneApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const OVException& exception) {
        ShowEventProblem(exception.GetMessage());
    } catch (...) {
        ShowEventProblem(OVString(OVXMLStringKey("kUnknownEventProblem")).mString);
    }
    // Reached only after an exception: the event is reported to Qt as not handled.
    return false;
}

void OMOrvaneApplication::SetDelegate(OMApplicationDelegate* delegate)
{
    // Another delegate link set meanwhile stays.
    if (delegate || GetDelegateResponder() == mDelegate)
        SetDelegateResponder(delegate);
    mDelegate = delegate;
}

bool OMOrvaneApplication::RespondsToAction(const std::string& action) const
{
    // This list must match what PerformAction accepts, so a new action belongs in both. The Corlan
    // actions count only while their hand-off is installed. The find, spelling and thesaurus
    // actions are accepted even without one, and then no window is shown.
    return action == kAboutAction || action == kNewDocumentAction ||
           action == kOpenDocumentAction || action == kTerminateAction ||
           action == kFindNextAction || action == kFindSelectionAction ||
           action == kSpellingAction || action == kNewFromTemplateAction ||
           action == kPreferencesAction || action == kThesaurusAction ||
           action == kValidateMenuItemAction || OMHelpActions::RespondsToAction(action) ||
           (action == kCorlanSignInOutAction && OVAppToolHandoffs::Get().mCorlanSignInOutCommand) ||
           [&action] {
               const auto* corlan = CorlanWindowCommand(action, 0);
               return corlan && *corlan;
           }();
}

bool OMOrvaneApplication::PerformAction(const std::string& action, QAction* item)
{
    // Here the result is the validator's own answer about the item, not whether an action was run,
    // as in the branches below.
    if (action == kValidateMenuItemAction)
        return OMHelpActions::ValidateMenuItem(item);
    // The help actions are tried first: one they accept never reaches the chain below.
    if (OMHelpActions::PerformAction(action, item))
        return true;
    if (action == kAboutAction)
        ShowAbout();
    else if (action == kNewDocumentAction)
        NewDocument();
    else if (action == kOpenDocumentAction)
        OpenDocument();
    else if (action == kTerminateAction)
        Terminate();
    else if (action == kFindNextAction || action == kFindSelectionAction)
        RunFindAction(action);
    else if (action == kSpellingAction)
        ShowSpelling();
    else if (action == kNewFromTemplateAction)
        NewFromTemplate();
    else if (action == kPreferencesAction)
        ShowPreferences();
    else if (action == kThesaurusAction)
        ShowThesaurus();
    else if (action == kCorlanSignInOutAction && OVAppToolHandoffs::Get().mCorlanSignInOutCommand)
        OVAppToolHandoffs::Get().mCorlanSignInOutCommand().Execute();
    else if (const auto* corlan = CorlanWindowCommand(action, 0); corlan && *corlan)
        (*corlan)().Execute();
    else
        return false;
    // True means the action was recognised, even if its method returned early, for example because
    // there is no document controller.
    return true;
}

void OMOrvaneApplication::ShowSpelling()
{
    // Posted before the hand-off is tested, so the request is reported even when there is no
    // window to show.
    PostUsageEvent("Spelling");
    if (const auto& show = OVAppToolHandoffs::Get().mShowSpellingWindow)
        show();
}

void OMOrvaneApplication::ShowThesaurus()
{
    PostUsageEvent("Thesaurus");
    if (const auto& show = OVAppToolHandoffs::Get().mShowThesaurusWindow)
        show();
}

void OMOrvaneApplication::RunFindAction(const std::string& action)
{
    const OVAppToolHandoffs& tools = OVAppToolHandoffs::Get();
    // Asking this way can build the window through the maker OMOrvaneApp registers. UpdateCommand
    // uses FindApplicationDialog instead, so that refreshing a menu does not create it.
    OVFindDialog* dialog = OVFindDialog::GetApplicationDialog();
    if (!dialog)
        return;
    if (action == kFindNextAction && tools.mFindNext)
        tools.mFindNext(*dialog);
    else if (action == kFindSelectionAction && tools.mFindSelection)
        tools.mFindSelection(*dialog);
}

bool OMOrvaneApplication::UpdateCommand(OVCommandUIObject& command)
{
    // For the ids settled here, true means decided, not enabled. An installed Corlan command gives
    // its own answer, and ids not matched below go on to OMHelpActions.
    const int id = command.GetTag();
    for (int alwaysEnabled : kAlwaysEnabledApplicationIds)
        if (id == alwaysEnabled) {
            command.SetEnabled(true);
            return true;
        }
    if (id == kFindNextCommandId) {
        // A window not made yet has no find text.
        OVFindDialog* dialog = OVFindDialog::FindApplicationDialog();
        const auto& findText = OVAppToolHandoffs::Get().mGetFindText;
        // The order of the tests matters: the callback runs only when both it and the dialog
        // exist. With "cat" as find text the item is on; with an empty text it is off.
        command.SetEnabled(dialog && findText && !findText(*dialog).empty());
        return true;
    }
    if (id == kCorlanSignInOutCommandId) {
        if (const auto& make = OVAppToolHandoffs::Get().mCorlanSignInOutCommand)
            return make().UpdateUI(command);
        command.SetEnabled(false);
        return true;
    }
    if (const auto* corlan = CorlanWindowCommand(std::string(), id)) {
        if (*corlan)
            return (*corlan)().UpdateUI(command);
        command.SetEnabled(false);
        return true;
    }
    if (id == kSpellingCommandId || id == kThesaurusCommandId) {
        // The first update of either item can trigger the loading of the dictionary.
        command.SetEnabled(IsSpellCheckEngineInitialized());
        return true;
    }
    // The samples and the navigator's show/hide item.
    return OMHelpActions::UpdateCommand(command);
}

void OMOrvaneApplication::NewDocument()
{
    PostUsageEvent("New");
    OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller)
        return;
    const std::filesystem::path file(OVAppPrefs::GetInstance().mDefaultTemplate.GetPath());
    std::error_code error;
    // With an error_code these tests answer false for a missing or unreadable path instead of
    // throwing, and control falls through to the controller's NewDocument. A bare file name has an
    // empty parent path, so it fails the folder test too.
    if (!file.empty() && std::filesystem::is_regular_file(file, error) &&
        std::filesystem::is_directory(file.parent_path(), error)) {
        // A template opens untitled.
        controller->OpenDocument(file.string());
        return;
    }
    controller->NewDocument();
}

void OMOrvaneApplication::NewFromTemplate()
{
    PostUsageEvent("New From Template");
    OMNewDocDialog::RunNewDocDialog();
}

void OMOrvaneApplication::ShowPreferences()
{
    OMAppPreferencesDialog::DoPreferencesDialog();
}

void OMOrvaneApplication::OpenDocument()
{
    PostUsageEvent("File Open");
    OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller)
        return;
    // Without an application object the list stays empty and the panel is still opened.
    std::vector<std::string> extensions;
    if (const OVApp* app = OVApp::GetApp())
        extensions = app->GetDocumentExtensions();
    controller->OpenDocumentWithPanel(extensions);
}

void OMOrvaneApplication::ShowAbout()
{
    OMOrvaneAboutDialog::Shared().ShowWindow();
}

void OMOrvaneApplication::Terminate()
{
    // A Quit already waits for the delegate's answer.
    if (mWaitingToTerminate || mQuitAfterSheets)
        return;
    // Reset for each attempt, so a quit that stops at a return below leaves IsTerminating false.
    mTerminating = false;
    if (!EndSheetsBeforeQuit())
        return;
    if (OMDocumentController* controller = OMDocumentController::Instance()) {
        // A copy: saving may change the controller's list.
        const std::vector<OMNSDocument*> documents = controller->GetDocuments();
        // IsOpen is asked first because an earlier question may have closed a document still in
        // the copy, and its pointer must not be used then. One refusal ends the quit: with three
        // documents, a refusal at the second leaves the third unasked and the delegate uncalled.
        for (OMNSDocument* document : documents)
            if (controller->IsOpen(document) && !document->AskToSaveChanges())
                return;
    }
    const OMApplicationDelegate::TerminateReply reply =
        mDelegate ? mDelegate->ApplicationShouldTerminate()
                  : OMApplicationDelegate::TerminateReply::kNow;
    // The flag is set only after the delegate has returned, so a delegate answering kLater must
    // send its reply after that, not from inside ApplicationShouldTerminate. Until then further
    // Terminate calls do nothing.
    if (reply == OMApplicationDelegate::TerminateReply::kLater)
        mWaitingToTerminate = true;
    if (reply == OMApplicationDelegate::TerminateReply::kNow)
        FinishTerminate();
}

bool OMOrvaneApplication::EndSheetsBeforeQuit()
{
    if (OMDocumentController* controller = OMDocumentController::Instance()) {
        // Looping over a copy stays valid if cancelling a sheet changes the controller's list, and
        // IsOpen skips documents that have gone.
        const std::vector<OMNSDocument*> documents = controller->GetDocuments();
        for (OMNSDocument* document : documents)
            if (controller->IsOpen(document))
                OMWindowSheets::CancelSheetsOf(document->GetWindowWidget());
    }
    // Three outcomes follow: no sheet runs and the quit goes on; one is still shown and the quit
    // is dropped; one is hidden but its loop still runs, and the quit is retried.
    if (!OMWindowSheets::AnySheetRunning())
        return true;
    // A sheet that stayed up keeps its document: no quit.
    if (OMWindowSheets::AnyRunningSheetShown())
        return false;
    // The cancelled sheet's loop returns once this event is over; its window
    // must stand until then.
    mQuitAfterSheets = true;
    // The flag is cleared before the retry, since Terminate would otherwise return at its first
    // test. The retry starts from the top, and queues another if a hidden sheet is still running.
    QTimer::singleShot(0, this, [this] {
        mQuitAfterSheets = false;
        Terminate();
    });
    return false;
}

void OMOrvaneApplication::ReplyToApplicationShouldTerminate(bool terminate)
{
    if (!mWaitingToTerminate)
        return;
    // Cleared first, so a second reply finds nothing waiting and cannot finish the quit twice.
    mWaitingToTerminate = false;
    if (terminate)
        FinishTerminate();
}

void OMOrvaneApplication::FinishTerminate()
{
    // Set before the delegate is told, so IsTerminating already answers true inside
    // ApplicationWillTerminate.
    mTerminating = true;
    if (mDelegate)
        mDelegate->ApplicationWillTerminate();
    // Not quit(): that would ask every window to close again, and a
    // document's window answers by asking its close question. Outside a
    // running loop there is nothing to end (and ending it would end the
    // next loop at once).
    if (QThread::currentThread()->loopLevel() > 0)
        exit(0);
}
