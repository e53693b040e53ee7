#pragma once

class OVNetworkSocket;

// Hears the events of one or more sockets: the collaboration server or
// client.
class OVSocketResponder
{
public:
    OVSocketResponder() = default;
    OVSocketResponder(const OVSocketResponder&) = delete;
    OVSocketResponder& operator=(const OVSocketResponder&) = delete;
    virtual ~OVSocketResponder() = default;

    // A listening socket has a connection to accept.
    virtual void OnIncomingConnection() = 0;
    // Consumes one packet of the socket's received bytes; answers false when
    // nothing more can be consumed now.
    virtual bool HandleData(OVNetworkSocket& socket) = 0;
    // The connection is gone.
    virtual void OnDisconnected(OVNetworkSocket& socket) = 0;
};
