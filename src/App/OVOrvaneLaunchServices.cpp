#include "OVOrvaneLaunchServices.h"

#include "OMXPCMainLoopDispatcher.h"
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

// The navigator's subsystem fills this step.
void OVOrvaneLaunchServices::ShowNavigatorPalette() {}

// The navigator's subsystem fills this step.
void OVOrvaneLaunchServices::DeleteNavigatorWindow() {}

// The updater fills this step.
void OVOrvaneLaunchServices::RemoveUpdateLeftovers() {}

// The updater fills this step.
void OVOrvaneLaunchServices::CheckForUpdates(const std::string&, const std::string&,
                                             const std::string&, bool)
{}

void OVOrvaneLaunchServices::StartUsageTracking()
{
    // The helper's replies come back on the main loop, which runs by now.
    if (!XPCDispatcher::Get())
        OMXPCMainLoopDispatcher::Install();
    mForwarder.StartForwarding();
    OVUsageTrackingClient::StartUsageTracking();
}
