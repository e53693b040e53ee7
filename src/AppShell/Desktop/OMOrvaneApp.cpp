#include "OMOrvaneApp.h"

#include "DocumentTypeTable.h"
#include "OMDisplayMgr.h"
#include "OMDocument.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMRelockPageDialog.h"
#include "OMSPWindow.h"
#include "OMScriptEventEndpoint.h"
#include "OMStringConversion.h"
#include "OVAppToolHandoffs.h"
#include "OVDisplayMgr.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFindDialog.h"
#include "OVFourCharCode.h"
#include "OVNotificationCenter.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVQuireDocument.h"
#include "OVQuireFindReplace.h"
#include "OVScriptEvent.h"
#include "ScriptEventCodes.h"
#include "ScriptEventHandler.h"

#include <QCoreApplication>
#include <QStringList>

#include <exception>
#include <filesystem>
#include <system_error>

namespace {

OMDocument* DesktopDocumentOf(OMNSDocument* document)
{
    return document ? document->GetOMDocument() : nullptr;
}

// A path as the document controller keeps it: absolute, so that the same
// file named two ways opens once.
std::string AbsoluteDocumentPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The script text of the front document's window: null when nothing is in
// front or a text document is.
OVSPText* FrontScriptEventText()
{
    OMOrvaneApp* app = GetOMOrvaneApp();
    if (!app || !app->GetFrontDocument())
        return nullptr;
    OMDocument* document = OMDisplayMgr::GetFrontMacDocument();
    auto* window = document ? dynamic_cast<OMSPWindow*>(document->GetMacWindow()) : nullptr;
    return window ? window->GetSPText() : nullptr;
}

constexpr int kFindTextCommandId = 1002;

} // namespace

OMOrvaneApp::OMOrvaneApp()
{
    OVApp::SetApp(this);
}

OMOrvaneApp::~OMOrvaneApp() noexcept(false)
{
    struct StUnregister
    {
        OMOrvaneApp* mApp;
        ~StUnregister()
        {
            if (OVApp::GetApp() == mApp)
                OVApp::SetApp(nullptr);
        }
    } unregister{this};
    // The speech panel speaks through the application's engine: it goes
    // first.
    if (const auto& deleteSpeechControl = OVAppToolHandoffs::Get().mDeleteSpeechControl)
        deleteSpeechControl();
    OMRelockPageDialog::Remove();
    Stop();
    if (mDependancyMgr.IsStarted()) {
        mDependancyMgr.Stop();
        mDependancyMgr.SetStarted(false);
    }
    if (mMakesFindDialog)
        OVFindDialog::SetApplicationDialogMaker(nullptr);
    SetFindDialog(nullptr);
    mOwnedFindDialog.reset();
    mScriptEvents.reset();
    OMDisplayMgr::Remove();
}

void OMOrvaneApp::Launch()
{
    Initialize();
    OMRelockPageDialog::Install();
}

void OMOrvaneApp::RunStartup()
{
    // Every text stands on the engine: it starts before anything opens.
    if (!mDependancyMgr.IsStarted()) {
        mDependancyMgr.SetStarted(true);
        mDependancyMgr.Start();
    }
    Launch();
    // Without the endpoint the program still runs; other programs cannot
    // reach it.
    InstallAppleEventHandlers();
    // The one Find/Replace window, from the proofing tools, made when first
    // asked for: a window the writer has not opened is no part of the
    // start-up.
    if (OVAppToolHandoffs::Get().mMakeFindDialog) {
        mMakesFindDialog = true;
        OVFindDialog::SetApplicationDialogMaker([this] { MakeFindDialog(); });
    }
    LaunchIndexerOnFirstRun();
    mLaunching = false;
    // From here on the front document window is followed (the platform made
    // the centre; without one nothing is posted).
    OMDisplayMgr::Install();
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        OVDisplayMgr::Instance()->StartObserving(*centre);
    DidFinishLaunching();
    mStartupDone = true;
    if (mDidFinishSeen)
        mLaunching = false;
}

void OMOrvaneApp::MakeFindDialog()
{
    const auto& makeFindDialog = OVAppToolHandoffs::Get().mMakeFindDialog;
    if (mOwnedFindDialog || !makeFindDialog)
        return;
    mOwnedFindDialog = makeFindDialog();
    SetFindDialog(mOwnedFindDialog.get());
}

void OMOrvaneApp::NoteLaunchFinished()
{
    if (mStartupDone)
        mLaunching = false;
    else
        mDidFinishSeen = true;
}

void OMOrvaneApp::LaunchIndexerOnFirstRun()
{
    if (!OVPreferencesFactory::Instance())
        return;
    OVPreference preferences;
    bool indexed = false;
    preferences.GetBool(kDidFirstRunIndexPrefKey, indexed);
    if (indexed)
        return;
    // The desktop's own search indexes the documents folder; there is no
    // helper of the program's to launch. The key records that the first run
    // is over, as it does where a helper is launched.
    preferences.SetBool(kDidFirstRunIndexPrefKey, true);
}

int OMOrvaneApp::InstallAppleEventHandlers()
{
    if (mScriptEvents)
        return 0;
    auto endpoint = std::make_unique<OMScriptEventEndpoint>();
    int error = 0;
    const std::string path = OMScriptEventEndpoint::GetDefaultSocketPath(error);
    if (error == 0)
        error = endpoint->Open(path);
    if (error != 0)
        return error;
    const auto scriptHandler = [](const OVScriptEvent& event, OVScriptEvent& reply) {
        return ScriptEventHandler(event, reply, &FrontScriptEventText);
    };
    endpoint->InstallHandler(kScriptEventClassText, scriptHandler);
    endpoint->InstallHandler(
        static_cast<std::uint32_t>(OVFourCharCode(std::string(kScriptEventClassProgram)).GetCode()),
        scriptHandler);
    endpoint->InstallHandler(kScriptEventClassCommand,
                             [this](const OVScriptEvent& event, OVScriptEvent&) {
                                 std::int16_t command = 0;
                                 if (event.GetShort(kScriptEventDirectKeyword, command))
                                     DoCommandWithEvent(event, command);
                                 return kScriptEventNotHandled;
                             });
    mScriptEvents = std::move(endpoint);
    return 0;
}

void OMOrvaneApp::DoCommandWithEvent(const OVScriptEvent& event, int commandId)
{
    if (commandId != kFindTextCommandId)
        return;
    std::string text;
    if (!event.GetText(kScriptEventSearchTextKeyword, text) || text.empty())
        return;
    OVQuireFindReplace finder;
    // Forward means from the selection on, as Find Next goes: a new finder
    // would otherwise start at the top and find the same match every time.
    finder.ResetSearch();
    finder.FindNext(text, false, false, OVFindReplace::kForward, true);
}

OVQuireDocument* OMOrvaneApp::GetFrontDocument()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    return manager ? manager->GetFrontDocument() : nullptr;
}

OVDocument* OMOrvaneApp::GetActiveDocument()
{
    return GetFrontDocument();
}

OMDocument* OMOrvaneApp::OpenDocumentURL(const std::string& path)
{
    OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller || path.empty())
        return nullptr;
    try {
        return DesktopDocumentOf(controller->OpenDocument(AbsoluteDocumentPath(path)));
    } catch (const std::exception&) {
        // The factory has told the user about the file; a failed open only
        // answers null.
        return nullptr;
    }
}

OMDocument* OMOrvaneApp::OpenDocumentFile(const OVFile& file)
{
    if (file.GetPath().empty() || !file.IsFile())
        return nullptr;
    return OpenDocumentURL(file.GetPath());
}

OMDocument* OMOrvaneApp::OpenDocumentFileSpec(const OVFileSpec& spec)
{
    return OpenDocumentURL(spec.GetPath());
}

OMDocument* OMOrvaneApp::OpenDocumentFromXML(const std::string& xml)
{
    if (!OMDocumentController::Instance())
        return nullptr;
    try {
        return DesktopDocumentOf(OMNSDocument::DocumentWithXmlString(xml));
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool OMOrvaneApp::OpenDocument(const OVFileSpec& spec)
{
    return OpenDocumentFileSpec(spec) != nullptr;
}

OVDocument* OMOrvaneApp::OpenFile(const OVFileSpec& spec)
{
    OMDocument* document = OpenDocumentFileSpec(spec);
    return document ? document->GetDocument() : nullptr;
}

std::vector<std::string> OMOrvaneApp::GetDocumentExtensions() const
{
    return GetOpenableDocumentExtensions();
}

void OMOrvaneApp::OpenDocumentWithPanel()
{
    OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller)
        return;
    controller->OpenDocumentWithPanel(GetDocumentExtensions());
}

void OMOrvaneApp::NewDocument()
{
    // The document layer reads the default template (or, when its file or
    // folder is gone, the built-in stationery) into an untitled document.
    if (OMDocumentController* controller = OMDocumentController::Instance())
        controller->NewDocument();
}

void OMOrvaneApp::OpenStartupDocumentsHook()
{
    OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller)
        return;
    // The files the desktop names: the arguments left once the toolkit took
    // its own options out.
    const QStringList arguments =
        QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const std::string path = QStringToNativePath(arguments.at(index));
        if (path.empty() || path.front() == '-')
            continue;
        OpenDocumentURL(path);
    }
    if (controller->GetDocuments().empty())
        NewDocument();
}

OMOrvaneApp* GetOMOrvaneApp()
{
    return dynamic_cast<OMOrvaneApp*>(OVApp::GetApp());
}
