#pragma once

#include "OVCollabPacket.h"
#include "OVNetworkAddress.h"
#include "OVSocketResponder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OVNetworkSocket;

// The host's end of a session: listens, acknowledges each connection and
// relays every packet by its kind (0 nowhere, 1 to everyone, 2 to everyone
// but its sender). A new writer is relayed nothing, and nothing of it is
// relayed, until the host allows it in: its first "add user" names it for
// the question; one refused, or not answered in time, is closed.
class OVCollabServer : public OVSocketResponder
{
public:
    // Asked with the writer's name and address; true lets it in.
    using JoinQuestion = std::function<bool(const std::string& name, const std::string& address)>;

    static constexpr int kDefaultAdmissionTimeout = 60000;

    OVCollabServer();
    ~OVCollabServer() override;

    bool Listen(const OVNetworkAddress& address);
    bool IsListening() const;
    // Stops listening; the connections stay.
    void Close();
    OVNetworkAddress GetListeningAddress() const;

    // The connection from this address (the host's own client) is let in
    // without asking.
    void SetTrustedPeer(const OVNetworkAddress& address) { mTrustedPeer = address; }
    void SetJoinQuestion(JoinQuestion question) { mJoinQuestion = std::move(question); }
    void SetAdmissionTimeout(int milliseconds) { mAdmissionTimeout = milliseconds; }

    void OnIncomingConnection() override;
    bool HandleData(OVNetworkSocket& socket) override;
    void OnDisconnected(OVNetworkSocket& socket) override;

    // Connections in accept order, let in or not.
    std::size_t GetConnectionCount() const { return mConnections.size(); }
    std::size_t GetAdmittedCount() const;

private:
    enum class Admission
    {
        kWaiting,
        kAsked,
        kAdmitted
    };

    struct Connection
    {
        std::shared_ptr<OVNetworkSocket> mSocket;
        Admission mAdmission = Admission::kWaiting;
        std::optional<OVCollabPacket> mAddUser;
    };

    Connection* Find(const OVNetworkSocket& socket);
    void Relay(const OVCollabPacket& packet, const OVNetworkSocket& from);
    void Admit(Connection& connection);
    void Ask(const OVNetworkSocket* socket);
    void Drop(const OVNetworkSocket* socket);

    std::unique_ptr<OVNetworkSocket> mSocket;
    std::vector<Connection> mConnections;
    std::optional<OVNetworkAddress> mTrustedPeer;
    JoinQuestion mJoinQuestion;
    int mAdmissionTimeout = kDefaultAdmissionTimeout;
    // Deferred calls find the server gone through this.
    std::shared_ptr<OVCollabServer*> mSelf;
};
