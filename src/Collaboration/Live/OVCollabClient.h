#pragma once

#include "OVCollabPacket.h"
#include "OVNetworkSocket.h"
#include "OVSocketResponder.h"

#include <deque>
#include <memory>

class OVCollabController;
struct OVNetworkAddress;

// One participant's connection to the host's server. Received packets wait
// in arrival order until the controller's session is active, and are then
// handed over one at a time.
class OVCollabClient : public OVSocketResponder
{
public:
    // How long the host has to prove it holds the code.
    static constexpr int kHandshakeTimeout = 10000;

    explicit OVCollabClient(OVCollabController& controller);
    ~OVCollabClient() override;

    // Connects and starts the channel keyed by the invitation's key; the
    // handshake ends, or fails, on later turns of the event loop.
    bool Connect(const OVNetworkAddress& address, const std::string& key);
    void Send(const OVCollabPacket& packet);
    bool IsConnected() const;
    void Close();
    // The first waiting packet, or the "Invalid" packet when none waits.
    OVCollabPacket PopPacket();
    void ClearQueue();
    bool IsAcknowledged() const { return mAcknowledged; }
    std::size_t GetQueuedCount() const { return mQueue.size(); }
    OVNetworkSocket& GetSocket() { return *mSocket; }

    void OnIncomingConnection() override;
    bool HandleData(OVNetworkSocket& socket) override;
    void OnDisconnected(OVNetworkSocket& socket) override;
    // Each packet name's own limit.
    std::uint32_t GetDataLimit(const OVNetworkSocket& socket, const std::string& name) override;
    void OnChannelFailed(OVNetworkSocket& socket, OVCollabSecureChannel::Failure failure) override;
    // A packet a writer sees (a chat line, an edit) costs the event loop
    // far more than the server's relaying it: one chat message's worth a
    // turn, so that a flood relayed from any writer leaves every turn short.
    std::size_t GetTurnShare() const override { return OVNetworkSocket::kTurnBytes; }

private:
    std::unique_ptr<OVNetworkSocket> mSocket;
    std::deque<OVCollabPacket> mQueue;
    bool mAcknowledged = false;
    OVCollabController& mController;
};
