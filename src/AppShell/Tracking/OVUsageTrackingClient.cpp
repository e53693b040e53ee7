/*
 * Keeps one connection to the usage helper for the whole program and sends it start, event and
 * stop messages. The connection and its serial number sit in one function-local static that the
 * methods share without a lock, so calls belong on the main loop. Starting and dropping raise the
 * serial, by which a late stop reply sees that the connection is no longer its own. The preference
 * gates starting and sending events, but not stopping.
 */
#include "OVUsageTrackingClient.h"

#include "OVCorePreferenceKeys.h"
#include "OVPreference.h"
#include "OVUsageTracker.h"
#include "XPCConnection.h"
#include "XPCDictionary.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace {

struct UsageTrackingConnection
{
    std::shared_ptr<XPCConnection> mConnection;
    // Tells a stop reply whether the connection it was sent on is still
    // the current one.
    std::uint64_t mSerial = 0;
};

UsageTrackingConnection& CurrentUsageConnection()
{
    static UsageTrackingConnection connection;
    return connection;
}

XPCObject UsageTrackingMessage(const std::string& eventName)
{
    XPCObject message = XPCObject::XPCDictionary();
    XPCDictionary::SetStringValue(message, OVUsageTracker::kEventNameKey, eventName);
    return message;
}

} // namespace

bool OVUsageTrackingClient::IsUsageTrackingEnabled()
{
    bool enabled = kUsageTrackingEnabledDefault;
    OVPreference().GetBool(kUsageTrackingEnabledPrefKey, enabled);
    return enabled;
}

void OVUsageTrackingClient::StartUsageTracking()
{
    if (!IsUsageTrackingEnabled())
        return;
    UsageTrackingConnection& current = CurrentUsageConnection();
    current.mConnection.reset(XPCConnection::CreateXPCConnection(kServiceName));
    ++current.mSerial;
    // The helper's own events (errors, interruptions) change nothing here.
    current.mConnection->SetEventHandler([](const XPCObject&) {});
    current.mConnection->Resume();
    current.mConnection->SendMessage(UsageTrackingMessage(OVUsageTracker::kUTXPCStartEvent));
}

void OVUsageTrackingClient::TrackUsageEvent(const std::string& eventName)
{
    const UsageTrackingConnection& current = CurrentUsageConnection();
    if (current.mConnection && IsUsageTrackingEnabled())
        current.mConnection->SendMessage(UsageTrackingMessage(eventName));
}

void OVUsageTrackingClient::StopUsageTracking(std::function<void()> whenStopped)
{
    UsageTrackingConnection& current = CurrentUsageConnection();
    if (!current.mConnection)
        return;
    // Captured by value for the reply. If a stop goes out under serial 1 and a new start makes it
    // 2, the reply compares 2 with 1 and leaves the new connection alone.
    const std::uint64_t serial = current.mSerial;
    current.mConnection->SendMessage(
        UsageTrackingMessage(OVUsageTracker::kUTXPCStopEvent),
        [serial, whenStopped = std::move(whenStopped)](const XPCObject&) {
            // A connection started since is not this stop's to end.
            UsageTrackingConnection& now = CurrentUsageConnection();
            if (now.mSerial == serial)
                now.mConnection.reset();
            // The callback runs even when the reply came too late to empty the connection.
            if (whenStopped)
                whenStopped();
        });
}

void OVUsageTrackingClient::SetUsageTrackingEnabled(bool on)
{
    const bool wasOn = IsUsageTrackingEnabled();
    if (on && !wasOn) {
        // The switch is written first, because the two calls after it read it and would do nothing
        // while it is off.
        OVPreference().SetBool(kUsageTrackingEnabledPrefKey, true);
        StartUsageTracking();
        TrackUsageEvent(OVUsageTracker::kTrackingTurnedOnEvent);
    } else if (!on && wasOn) {
        // The order is reversed here: the event is sent only while the switch is still on, and it
        // must go out ahead of the stop message.
        TrackUsageEvent(OVUsageTracker::kTrackingTurnedOffEvent);
        StopUsageTracking();
        OVPreference().SetBool(kUsageTrackingEnabledPrefKey, false);
    }
}

bool OVUsageTrackingClient::IsConnected()
{
    return CurrentUsageConnection().mConnection != nullptr;
}

void OVUsageTrackingClient::DropConnection()
{
    UsageTrackingConnection& current = CurrentUsageConnection();
    current.mConnection.reset();
    // A stop reply still on its way no longer matches the serial after this.
    ++current.mSerial;
}
