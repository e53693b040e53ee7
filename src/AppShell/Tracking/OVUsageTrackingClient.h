#pragma once

#include "OVUsageTracker.h"

#include <functional>
#include <string>

// The program's side of usage tracking: one connection to the helper service
// that receives the start message, one message per usage event and the stop
// message. Everything runs on the main loop; replies arrive there too.
// Connected from the start until the reply to the stop (or an error in its
// place) empties the connection; while stopping, events still go out.
class OVUsageTrackingClient
{
public:
    // The helper's name: the maker's reverse domain and "Tallywick".
    static constexpr const char* kServiceName = OVUsageTracker::kServiceName;

    OVUsageTrackingClient() = delete;

    // The preference "Usage Tracking Enabled"; absent counts as off: the
    // writer turns it on in the preferences.
    static bool IsUsageTrackingEnabled();
    // When the switch is on: a new connection (replacing any other), a
    // handler that ignores every event, resumed, then the start message,
    // with no reply wanted.
    static void StartUsageTracking();
    // The event's name, while connected and the switch is on; else nothing.
    static void TrackUsageEvent(const std::string& eventName);
    // When connected: the stop message with a reply wanted. Its reply, or an
    // error, empties the connection and then runs whenStopped. Not connected:
    // nothing, and whenStopped does not run.
    static void StopUsageTracking(std::function<void()> whenStopped = {});
    // From the preferences: on from off writes the switch, starts and
    // reports "Tracking On"; off from on reports "Tracking Off", stops and
    // writes the switch; the same state changes nothing.
    static void SetUsageTrackingEnabled(bool on);

    static bool IsConnected();
    // Lets the connection go without a stop message (the program's end).
    static void DropConnection();
};
