/*
 * Holds the process-wide application pointer and the platform flag, and moves the application
 * between stopped and started. Start and Stop guard the virtual Startup and Shutdown with
 * mStarted, which changes only after the step returns. The autosave manager lives between those
 * two steps.
 */
#include "OVApp.h"

#include "OVAssert.h"
#include "OVAutoSaveMgr.h"
#include "OVFileSpec.h"
#include "OVFontMappingMgr.h"
#include "OVIdleHandler.h"
#include "OVTimeHandler.h"

#include <exception>

namespace {

// Not owned: SetApp only stores the pointer and deletes nothing.
OVApp* sApp = nullptr;
bool sHasPlatformApp = false;

} // namespace

OVApp::OVApp() : mStarted(false) {}

OVApp::~OVApp() noexcept(false)
{
    // Throwing while another exception unwinds would end the process, so the
    // check only speaks up on an ordinary destruction.
    if (mStarted && std::uncaught_exceptions() == 0)
        throw OVAssert(31, __FILE__);
}

OVApp* OVApp::GetApp()
{
    return sApp;
}

void OVApp::SetApp(OVApp* app)
{
    sApp = app;
}

bool OVApp::HasPlatformApp()
{
    return sHasPlatformApp;
}

void OVApp::SetHasPlatformApp(bool hasPlatformApp)
{
    sHasPlatformApp = hasPlatformApp;
}

void OVApp::Launch() {}

void OVApp::DidFinishLaunching() {}

void OVApp::ProcessIdle()
{
    // Timed callbacks come first, so idle handlers see what they changed in the same pass.
    OVTimeHandler::RunDue();
    OVIdleHandler::RunAll();
}

std::vector<std::string> OVApp::GetDocumentExtensions() const
{
    return {};
}

bool OVApp::OpenFileSpec(const OVFileSpec& spec)
{
    if (!spec.Exists())
        return false;
    return OpenDocument(spec);
}

void OVApp::Startup()
{
    // Substitutions the user's documents rely on survive between runs.
    if (OVFontMappingMgr* fontMapping = OVFontMappingMgr::Instance())
        fontMapping->Load();
    mAutoSaveMgr = std::make_unique<OVAutoSaveMgr>();
}

void OVApp::Shutdown()
{
    if (OVFontMappingMgr* fontMapping = OVFontMappingMgr::Instance())
        fontMapping->Save();
    // Comes after the save: if that throws, the manager remains and the application still counts
    // as started, so Stop can run again.
    mAutoSaveMgr.reset();
}

void OVApp::Start()
{
    if (mStarted)
        return;
    // IsStarted still answers false while Startup runs, and still true during Shutdown.
    Startup();
    mStarted = true;
}

void OVApp::Stop()
{
    if (!mStarted)
        return;
    Shutdown();
    mStarted = false;
}
