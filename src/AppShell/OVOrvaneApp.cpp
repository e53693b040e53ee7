#include "OVOrvaneApp.h"

#include "OVAdditionalStrings.h"
#include "OVAppLaunchServices.h"
#include "OVAppPrefs.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocument.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFindDialog.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVRTText.h"
#include "OVSPScriptChangeReporter.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteInsertUndoObject.h"
#include "OVStringResourceMgr.h"
#include "OVTextToSpeechEngine.h"
#include "OVTextToSpeechException.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLDocumentRoadImp.h"
#include "ScriptUtilities.h"
#include "TemplateTextColors.h"

#include <clocale>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* kProductFolder = "Orvane";
// The two major versions before this one, newest first.
constexpr int kEarlierVersions[] = {8, 7};

// The data folder of an earlier version when it exists; each level is looked
// up, never made. Empty when it is missing or cannot be named.
std::filesystem::path FindEarlierVersionFolder()
{
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (!factory)
        return {};
    const std::filesystem::path support =
        factory->GetUserApplicationSupportDirectorySpec().GetPath();
    if (support.empty())
        return {};
    for (int version : kEarlierVersions) {
        const std::filesystem::path candidate =
            support / kProductFolder /
            (std::string(kProductFolder) + " " + std::to_string(version));
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return {};
}

} // namespace

OVOrvaneApp::OVOrvaneApp()
{
    OVRTText::SetCapitalizationSource([] { return OVAppPrefs::GetInstance().mCapitalize; });
    OVSPText::SetCapitalizationSource([] { return OVAppPrefs::GetInstance().mCapitalize; });
    SetFunctionKeyShortcutSource([] { return OVAppPrefs::GetInstance().GetElementShortcuts(); });
    SetBlackOnWhiteSource([] { return OVAppPrefs::GetInstance().GetBlackOnWhite(); });
    OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>());
    OVSPScriptChangeReporter::Install();
    // The production features' factory, when the program installed it first,
    // answers the insertion too.
    if (!OVScript::HasUndoObjectFactory())
        OVScript::SetUndoObjectFactory(OVScriptNoteInsertUndoObject::CreateScriptUndoObject);
}

OVOrvaneApp::~OVOrvaneApp() noexcept(false) = default;

void OVOrvaneApp::Initialize()
{
    Start();
    if (OVAppLaunchServices* services = OVAppLaunchServices::Get())
        services->InitializeScribefill();
    // Display texts follow the user's language; files and byte case do not
    // depend on it (they use the classic locale and Mac OS Roman).
    const std::string locale = GetResourceString(kAdditionalLocaleNameStr);
    if (!locale.empty())
        std::setlocale(LC_ALL, locale.c_str());
    if (OVAppPrefs::GetInstance().GetMigrateDictionaries())
        MigrateUserDictionaries();
}

void OVOrvaneApp::DidFinishLaunching()
{
    OVApp::DidFinishLaunching();
    OVAppPrefs::GetInstance().SetMigrateDictionaries(false);
    ShowNavigatorIfVisible();
    if (OVAppLaunchServices* services = OVAppLaunchServices::Get()) {
        services->RemoveUpdateLeftovers();
        services->CheckForUpdates(kUpdatePrompt, "Yes", "No", false);
        services->StartUsageTracking();
        services->SignInAutomatically();
    }
}

void OVOrvaneApp::ShowNavigatorIfVisible()
{
    OVAppLaunchServices* services = OVAppLaunchServices::Get();
    if (!services)
        return;
    bool visible = true;
    if (OVPreferencesFactory::Instance())
        OVPreference().GetBool(kNavigatorVisiblePrefKey, visible);
    if (visible)
        services->ShowNavigatorPalette();
}

void OVOrvaneApp::MigrateUserDictionaries()
{
    // A failed copy only means the user starts with an empty dictionary.
    try {
        const std::filesystem::path earlier = FindEarlierVersionFolder();
        if (earlier.empty())
            return;
        const std::filesystem::path current =
            OVDirectoryFactory::Instance()->GetUserVersionDirectory().GetPath();
        if (current.empty())
            return;
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(earlier)) {
            std::error_code error;
            if (!entry.is_directory(error))
                continue;
            const std::filesystem::path source = entry.path() / kUserDictionaryFileName;
            if (!std::filesystem::is_regular_file(source, error))
                continue;
            const std::filesystem::path target = current / entry.path().filename();
            std::filesystem::create_directories(target, error);
            if (error)
                continue;
            // A dictionary already there is the user's own and stays; the
            // copy appears whole or not at all.
            OVFile(OVFileSpec(source.string()))
                .CopyTo(OVFileSpec((target / kUserDictionaryFileName).string()), false);
        }
    } catch (...) {
    }
}

std::string OVOrvaneApp::GetDefaultFontName() const
{
    // The screenplay font shipped with the application.
    return "Courier Orvane";
}

bool OVOrvaneApp::KeepsCommandTitles() const
{
    return false;
}

std::uint32_t OVOrvaneApp::GetStreamSignature() const
{
    return kStreamSignature;
}

std::uint32_t OVOrvaneApp::GetSecureStreamSignature() const
{
    return kSecureStreamSignature;
}

// No document windows exist yet, so there is no active document and nothing
// can be opened.
OVDocument* OVOrvaneApp::GetActiveDocument()
{
    return nullptr;
}

bool OVOrvaneApp::OpenDocument(const OVFileSpec&)
{
    return false;
}

OVDocument* OVOrvaneApp::OpenFile(const OVFileSpec&)
{
    return nullptr;
}

void OVOrvaneApp::Startup()
{
    OVApp::Startup();
    try {
        mSpeechEngine = std::make_unique<OVTextToSpeechEngine>();
    } catch (const OVTextToSpeechException&) {
        // Speech features find no engine.
    }
}

void OVOrvaneApp::Shutdown()
{
    if (OVAppLaunchServices* services = OVAppLaunchServices::Get()) {
        services->DeleteNavigatorWindow();
        services->DeleteProjectWindow();
    }
    mSpeechEngine.reset();
    OVApp::Shutdown();
}

OVQuireDocument* OVOrvaneApp::GetFrontDocument()
{
    return nullptr;
}

void OVOrvaneApp::OpenStartupDocuments()
{
    OpenStartupDocumentsHook();
}

void OVOrvaneApp::OpenStartupDocumentsHook() {}

void OVOrvaneApp::SaveWorkspace()
{
    if (!OVPreferencesFactory::Instance())
        return;
    OVPreference preferences;
    int count = 0;
    for (OVDocument* document : OVDocument::GetOpenDocuments()) {
        if (!document->HasFile())
            continue;
        // A file removed since it was opened cannot be opened again.
        const OVFileSpec file = document->GetFileSpec();
        if (!file.Exists())
            continue;
        preferences.SetFile(kWorkspaceFilePrefKey + std::to_string(++count), file);
    }
    // A shorter list than last time must not end in the older files.
    for (int stale = count + 1;; ++stale) {
        const std::string key = kWorkspaceFilePrefKey + std::to_string(stale);
        OVFileSpec stored;
        preferences.GetFile(key, stored);
        if (stored.GetPath().empty())
            break;
        preferences.RemoveKey(key);
    }
}

OVOrvaneApp* GetOrvaneApp()
{
    return dynamic_cast<OVOrvaneApp*>(OVApp::GetApp());
}

OVFindDialog* OVOrvaneApp::GetFindDialog()
{
    // The application's maker, when it has one, sets it.
    if (!mFindDialog)
        OVFindDialog::GetApplicationDialog();
    return mFindDialog;
}

void OVOrvaneApp::SetFindDialog(OVFindDialog* dialog)
{
    mFindDialog = dialog;
    OVFindDialog::SetApplicationDialog(dialog);
}
