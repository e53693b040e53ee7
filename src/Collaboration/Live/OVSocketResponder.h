#pragma once

#include "OVCollabSecureChannel.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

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
    // The most data a packet of the name may carry on the socket, asked as
    // soon as the name has come; the socket's own limit holds as well.
    virtual std::uint32_t GetDataLimit(const OVNetworkSocket&, const std::string&)
    {
        return std::numeric_limits<std::uint32_t>::max();
    }
    // The packets' bytes the responder takes in one turn of the event loop
    // before the rest waits for the next (the transport hands on a bounded
    // share a turn already).
    virtual std::size_t GetTurnShare() const { return std::numeric_limits<std::size_t>::max(); }
    // The socket closed its connection for a packet over its limits (the
    // name is empty when the name itself was too long).
    virtual void OnOversized(OVNetworkSocket&, const std::string&, std::uint32_t) {}
    // The socket's channel failed (another code, no handshake, none in
    // time) and its connection is closed: nothing of it was read.
    virtual void OnChannelFailed(OVNetworkSocket&, OVCollabSecureChannel::Failure) {}
};
