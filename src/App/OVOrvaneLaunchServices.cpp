#include "OVOrvaneLaunchServices.h"

#include "OMFirstDocumentPaint.h"
#include "OMOrvaneApplication.h"
#include "OMXPCMainLoopDispatcher.h"
#include "OVAutoUpdater.h"
#include "OVCorlanDialogFactory.h"
#include "OVCorlanSignInCommand.h"
#include "OVCorlanVersionHistoryDialogFactory.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVOrvaneApp.h"
#include "OVScribefillMgr.h"
#include "OVUsageTrackingClient.h"
#include "XPCDispatcher.h"

OVOrvaneLaunchServices::~OVOrvaneLaunchServices() = default;

// The settings and the pop-up list, before any script opens.
void OVOrvaneLaunchServices::InitializeScribefill()
{
    if (OVScribefillMgr* scribefill = OVScribefillMgr::GetInstalledMgr())
        scribefill->Startup();
}

// The navigator's palette, made on first use; the application has read
// "Navigator Visible" already.
void OVOrvaneLaunchServices::ShowNavigatorPalette()
{
    if (OVNavigatorWindow* window = OVNavigator::GetInstance().GetNavigatorWindow())
        window->Show();
}

// The window goes at shut-down; the navigator itself stays until exit.
void OVOrvaneLaunchServices::DeleteNavigatorWindow()
{
    if (OVNavigator* navigator = OVNavigator::FindInstance())
        navigator->DestroyWindow();
}

// The unpacked folder of an earlier update.
void OVOrvaneLaunchServices::RemoveUpdateLeftovers()
{
    if (OVAutoUpdater* updater = OVAutoUpdater::Instance())
        updater->RemoveOldUpdate();
}

// The automatic check after start-up, offered through the installed updater.
// It waits for the first document window to be drawn: the TLS library, the
// certificate store and the connection's thread it brings up are no part
// of that window, which would otherwise come up later and larger for them.
void OVOrvaneLaunchServices::CheckForUpdates(const std::string& prompt, const std::string& accept,
                                             const std::string& decline, bool force)
{
    OMFirstDocumentPaint::Then([prompt, accept, decline, force] {
        // The program may have begun to quit meanwhile.
        const OMOrvaneApplication* application = OMOrvaneApplication::Instance();
        if (!GetOrvaneApp() ||
            (application && (application->IsTerminating() || application->IsWaitingToTerminate())))
            return;
        if (OVAutoUpdater* updater = OVAutoUpdater::Instance())
            updater->CheckForUpdates(prompt, accept, decline, force);
    });
}

void OVOrvaneLaunchServices::StartUsageTracking()
{
    // The helper's replies come back on the main loop, which runs by now.
    if (!XPCDispatcher::Get())
        OMXPCMainLoopDispatcher::Install();
    mForwarder.StartForwarding();
    OVUsageTrackingClient::StartUsageTracking();
}

void OVOrvaneLaunchServices::SignInAutomatically()
{
    AutoSignIn();
}

void OVOrvaneLaunchServices::DeleteProjectWindow()
{
    if (OVCorlanDialogFactory* projectWindow = OVCorlanDialogFactory::Instance())
        projectWindow->CloseDialog();
    if (OVCorlanVersionHistoryDialogFactory* history =
            OVCorlanVersionHistoryDialogFactory::Instance())
        history->DeleteDialog();
}
