#pragma once

#include <functional>

class XPCObject;
class XPCSocketLink;

// The service's handling of its peers (the programs that connect).

// What Tallywick_peer_event_handler answers when the service goes on.
inline constexpr int kTallywickGoOn = -1;
// The status the service ends with when a program's connection ends.
inline constexpr int kTallywickConnectionEnded = 9;

// Installs the event handling on a new peer and resumes it; when an event
// ends the service, end gets the exit status. Every peer is treated alike.
void Tallywick_event_handler(XPCSocketLink* peer, std::function<void(int status)> end);

// One event of a peer: the start message starts the analytics client, the
// stop message stops it and is always answered (the peer stays open), any
// other name, the empty one included, is tracked unchanged. An error ends
// the connection: the client stops and the answer is
// kTallywickConnectionEnded; anything else kTallywickGoOn.
int Tallywick_peer_event_handler(XPCSocketLink* peer, const XPCObject& event);
