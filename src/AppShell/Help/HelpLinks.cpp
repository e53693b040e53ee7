/*
 * Turns a command id into a usage event and a web address, and acts on both. HelpMenuAction is the
 * shared way in for the menu actions and the help commands: it looks up the event, then either
 * starts the update check or opens the page.
 */
#include "HelpLinks.h"

#include "OVApplicationLauncher.h"
#include "OVAutoUpdater.h"
#include "OVUsageEvent.h"
#include "OVUsageTracker.h"

std::string HelpPageURL(int commandId)
{
    switch (commandId) {
    case kHomePageCommandId:
        return std::string(kMakerWebHost) + "/";
    case kSupportPageCommandId:
        return std::string(kMakerWebHost) + "/support/";
    case kFeedbackPageCommandId:
        return std::string(kMakerWebHost) + "/company/feedback.php?id=feedback";
    case kHelpPageCommandId:
        return std::string(kMakerWebHost) + "/help";
    case kOnlineManualCommandId:
        return std::string(kManualWebHost) + "/";
    case kOnlineProjectsCommandId:
        return std::string(kOnlineProjectsWebHost) + "/";
    default:
        return std::string();
    }
}

// Separate from HelpPageURL because the two sets differ: the update check has an event but no
// page, while the support, help and online projects pages have no event.
std::string HelpPageUsageEvent(int commandId)
{
    switch (commandId) {
    case kHomePageCommandId:
        return OVUsageTracker::kGoToHomePageEvent;
    case kFeedbackPageCommandId:
        return OVUsageTracker::kHelpSubmitFeedbackEvent;
    case kCheckForUpdatesCommandId:
        return OVUsageTracker::kHelpCheckForUpdatesEvent;
    case kOnlineManualCommandId:
        return OVUsageTracker::kHelpOrvaneUserGuideEvent;
    default:
        return std::string();
    }
}

void HelpMenuAction(int commandId)
{
    const std::string event = HelpPageUsageEvent(commandId);
    if (!event.empty())
        PostUsageEvent(event);
    // Must come before the address lookup: this id has no page, so the empty address would end the
    // function without a check.
    if (commandId == kCheckForUpdatesCommandId) {
        CheckForUpdatesNow();
        return;
    }
    const std::string url = HelpPageURL(commandId);
    if (url.empty())
        return;
    if (OVApplicationLauncher* launcher = OVApplicationLauncher::Instance())
        launcher->OpenURL(url);
}
