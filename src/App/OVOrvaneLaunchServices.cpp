#include "OVOrvaneLaunchServices.h"

#include "OMXPCMainLoopDispatcher.h"
#include "OVUsageTrackingClient.h"
#include "XPCDispatcher.h"

OVOrvaneLaunchServices::~OVOrvaneLaunchServices() = default;

// Scribefill's subsystem fills this step.
void OVOrvaneLaunchServices::InitializeScribefill() {}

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
