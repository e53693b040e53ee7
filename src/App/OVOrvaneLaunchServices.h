#pragma once

#include "OVAppLaunchServices.h"
#include "OVUsageEventForwarder.h"

// The program's one set of launch services: Scribefill, the update check
// through the installed updater, and usage tracking; the navigator's steps
// belong to its subsystem, which fills them in here when it comes.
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
    // Once after launching.
    void SignInAutomatically() override;
    void DeleteProjectWindow() override;

private:
    OVUsageEventForwarder mForwarder;
};
