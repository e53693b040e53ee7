#include "TallywickEvents.h"

#include "OVUsageTracker.h"
#include "XPCConnection.h"
#include "XPCDictionary.h"
#include "XPCObject.h"
#include "XPCSocketLink.h"

#include <memory>
#include <string>
#include <utility>

void Tallywick_event_handler(XPCSocketLink* peer, std::function<void(int status)> end)
{
    if (!peer)
        return;
    peer->SetEventHandler([peer, end = std::move(end)](const XPCObject& event) {
        const int status = Tallywick_peer_event_handler(peer, event);
        if (status != kTallywickGoOn && end)
            end(status);
    });
    peer->Resume();
}

int Tallywick_peer_event_handler(XPCSocketLink* peer, const XPCObject& event)
{
    if (event.IsError()) {
        // A peer's link never recovers from an error (closed, broken, or its
        // socket failed), so every error is the end of the program's
        // connection: waiting on would keep the service for nobody.
        OVUsageTracker::Stop();
        return kTallywickConnectionEnded;
    }
    if (!event.IsDictionary())
        return kTallywickGoOn;
    const XPCObject message = XPCObject::XPCRetained(event);
    const std::string name = XPCDictionary::GetStringValue(message, OVUsageTracker::kEventNameKey);
    if (name == OVUsageTracker::kUTXPCStartEvent) {
        OVUsageTracker::Start(std::string());
    } else if (name == OVUsageTracker::kUTXPCStopEvent) {
        OVUsageTracker::Stop();
        XPCObject reply = XPCObject::XPCDictionary();
        XPCDictionary::SetStringValue(reply, OVUsageTracker::kEventNameKey,
                                      OVUsageTracker::kUTXPCStopEvent);
        // Borrowed: deleting the wrapper leaves the peer open.
        const std::unique_ptr<XPCConnection> connection(XPCConnection::XPCRetainedConnection(peer));
        connection->SendMessage(reply);
    } else {
        OVUsageTracker::TrackEvent(name);
    }
    return kTallywickGoOn;
}
