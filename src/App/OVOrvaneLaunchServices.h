#pragma once

#include "OVAppLaunchServices.h"
#include "OVUsageEventForwarder.h"

// The program's one set of launch services. Usage tracking is the step built
// so far; the other steps belong to subsystems that fill them in here when
// they come (Scribefill, the navigator's window, the updater).
class OVOrvaneLaunchServices : public OVAppLaunchServices
{
public:
    OVOrvaneLaunchServices() = default;
    ~OVOrvaneLaunchServices() override;

    void InitializeScribefill() override;
    void ShowNavigatorPalette() override;
    void DeleteNavigatorWindow() override;
    void RemoveUpdateLeftovers() override;
    void CheckForUpdates(const std::string& prompt, const std::string& accept,
                         const std::string& decline, bool force) override;
    // From now on every usage event goes to the tracking client; then the
    // client connects and sends the start when tracking is on.
    void StartUsageTracking() override;

private:
    OVUsageEventForwarder mForwarder;
};
