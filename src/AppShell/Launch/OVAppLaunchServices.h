#pragma once

#include <memory>
#include <string>

// The services of higher subsystems that the application starts and stops
// around its own steps: the Scribefill manager, the navigator's window, the
// update checker and the usage-tracking client. The shell cannot see them, so
// their subsystem installs one implementation; with none installed each step
// does nothing.
class OVAppLaunchServices
{
public:
    virtual ~OVAppLaunchServices() = default;

    // Takes ownership; null removes the installed one.
    static void Install(std::unique_ptr<OVAppLaunchServices> services);
    // The installed services, or null.
    static OVAppLaunchServices* Get();

    // Loads the Scribefill preferences and makes its pop-up list window.
    virtual void InitializeScribefill() = 0;
    // Shows the navigator's floating palette and refreshes its lists.
    virtual void ShowNavigatorPalette() = 0;
    // Deletes the navigator's window; the navigator itself stays.
    virtual void DeleteNavigatorWindow() = 0;
    // Removes what an earlier update download left in the data folder.
    virtual void RemoveUpdateLeftovers() = 0;
    virtual void CheckForUpdates(const std::string& prompt, const std::string& accept,
                                 const std::string& decline, bool force) = 0;
    // Connects to the helper and sends the start event when tracking is on.
    virtual void StartUsageTracking() = 0;
    // Signs in to the online projects when the user asked for it.
    virtual void SignInAutomatically() {}
    // Deletes the online projects' window while the toolkit still stands.
    virtual void DeleteProjectWindow() {}
};
