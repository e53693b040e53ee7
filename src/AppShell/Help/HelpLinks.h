#pragma once

#include <string>

// The web pages the Help menu opens, by command id, each through the
// application launcher, and its update check.

inline constexpr const char* kMakerWebHost = "https://orvane.org";
inline constexpr const char* kManualWebHost = "https://manual.orvane.org";
inline constexpr const char* kOnlineProjectsWebHost = "https://corlan.orvane.org";

inline constexpr int kHomePageCommandId = 1650;
inline constexpr int kSupportPageCommandId = 1651;
inline constexpr int kCheckForUpdatesCommandId = 1652;
inline constexpr int kHelpPageCommandId = 1660;
inline constexpr int kFeedbackPageCommandId = 1661;
inline constexpr int kOnlineManualCommandId = -99;
inline constexpr int kOnlineProjectsCommandId = 6005;

// The page's address; "" for an id that names no page.
std::string HelpPageURL(int commandId);
// The usage event reported before the page opens; "" for none.
std::string HelpPageUsageEvent(int commandId);
// Reports the page's event, then opens the page; an id without a page, or
// an empty address, opens nothing. kCheckForUpdatesCommandId runs the update
// check after its event.
void HelpMenuAction(int commandId);
