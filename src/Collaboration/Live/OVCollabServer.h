#pragma once

#include "OVCollabPacket.h"
#include "OVNetworkAddress.h"
#include "OVSocketResponder.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OVNetworkSocket;

// The host's end of a session: listens, takes only connections that prove
// they hold the session's invitation code (TLS keyed by it, see
// OVCollabSecureChannel), acknowledges each and
// relays every packet by its kind (0 nowhere, 1 to everyone, 2 to everyone
// but its sender). A new writer is relayed nothing, and nothing of it is
// relayed, until the host allows it in: its first "add user" names it for
// the question; one refused, or not answered in time, is closed.
//
// The server is where the session knows who sent what, so it holds each
// writer to its rights: the name the host let in is the only one it speaks
// as; control moves only when its holder passes it to a writer who asked,
// or the host takes it back; only the holder edits and only the host shares
// the script; each packet stays within its size. A packet that breaks a
// rule is logged and closes its sender's connection; the others go on.
class OVCollabServer : public OVSocketResponder
{
public:
    // Asked with the writer's name and address; true lets it in.
    using JoinQuestion = std::function<bool(const std::string& name, const std::string& address)>;
    // Whether a command's data reads as an edit of the host's script.
    using CommandCheck = std::function<bool(const std::string& data)>;
    // Where refusals are told.
    using Log = std::function<void(const std::string& line)>;

    static constexpr int kDefaultAdmissionTimeout = 60000;
    // How long a connection has to prove it holds the code.
    static constexpr int kDefaultHandshakeTimeout = 10000;
    // Writers waiting for the host's answer at one time; more are closed
    // as they come.
    static constexpr std::size_t kMaxWaiting = 8;
    // A writer with more than this still to receive reads nothing of what
    // it is sent: it is closed rather than let the host's memory grow.
    static constexpr std::size_t kMaxUnsentBytes = 80u * 1024u * 1024u;
    // What a writer may send: a budget that refills with time. An edit
    // (or the name a client gives each newcomer) costs one, any other packet (a chat, a name,
    // control) ten: a burst of 100 edits or 10 others, then 50 edits or 5 others a second, above
    // what a person types (key repeat included) or says. A writer past its
    // budget is closed, so that no one's traffic keeps the host's event
    // loop busy.
    static constexpr double kBudget = 100.0;
    static constexpr double kBudgetPerSecond = 50.0;
    static constexpr double kEditCost = 1.0;
    static constexpr double kOtherCost = 10.0;

    OVCollabServer();
    ~OVCollabServer() override;

    // The session's key, derived from its invitation code; without one no
    // connection is taken.
    void SetInvitationKey(const std::string& key) { mKey = key; }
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
    void SetHandshakeTimeout(int milliseconds) { mHandshakeTimeout = milliseconds; }
    void SetCommandCheck(CommandCheck check) { mCommandCheck = std::move(check); }
    // Refusals go to standard error until a log is set.
    void SetLog(Log log) { mLog = std::move(log); }

    // The writer in control sent what the host's script cannot take: its
    // connection is closed and control is the host's again.
    void RefuseControlHolder(const std::string& why);

    void OnIncomingConnection() override;
    bool HandleData(OVNetworkSocket& socket) override;
    void OnDisconnected(OVNetworkSocket& socket) override;
    std::uint32_t GetDataLimit(const OVNetworkSocket& socket, const std::string& name) override;
    void OnOversized(OVNetworkSocket& socket, const std::string& name,
                     std::uint32_t length) override;
    void OnChannelFailed(OVNetworkSocket& socket, OVCollabSecureChannel::Failure failure) override;

    // Connections in accept order, let in or not.
    std::size_t GetConnectionCount() const { return mConnections.size(); }
    std::size_t GetAdmittedCount() const;
    // The name the host let in for the writer in control; "" before the
    // host's own writer is in.
    std::string GetControlHolderName() const;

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
        // Where it came from, kept for the log once the connection is gone.
        std::string mAddress;
        Admission mAdmission = Admission::kWaiting;
        std::optional<OVCollabPacket> mAddUser;
        // The name the host let in (renamed once when it clashed).
        std::string mName;
        // The host's own writer.
        bool mHost = false;
        // Asked for control and not yet given it.
        bool mRequested = false;
        // What is left of its budget, and when that was reckoned.
        double mBudget = kBudget;
        std::chrono::steady_clock::time_point mReckoned = std::chrono::steady_clock::now();
    };

    Connection* Find(const OVNetworkSocket& socket);
    const Connection* Find(const OVNetworkSocket* socket) const;
    // Empty when the admitted writer may send the packet; else why not.
    std::string CheckAdmitted(Connection& connection, const OVCollabPacket& packet);
    // Takes the packet's cost from the writer's budget; false when it has
    // not that much left.
    static bool Spend(Connection& connection, const OVCollabPacket& packet);
    // Acts on what an allowed packet changes: names and control.
    void Apply(Connection& connection, const OVCollabPacket& packet);
    Connection* FindRequester(const std::string& name);
    bool HasOtherNamed(const Connection& connection, const std::string& name) const;
    void Refuse(const OVNetworkSocket& socket, const std::string& why);
    void Tell(const std::string& line) const;
    // Control is the host's writer's again, and everyone hears it.
    void ReturnControlToHost();
    void Relay(const OVCollabPacket& packet, const OVNetworkSocket& from);
    void Admit(Connection& connection);
    void Ask(const OVNetworkSocket* socket);
    void Drop(const OVNetworkSocket* socket);

    std::unique_ptr<OVNetworkSocket> mSocket;
    std::vector<Connection> mConnections;
    std::optional<OVNetworkAddress> mTrustedPeer;
    JoinQuestion mJoinQuestion;
    CommandCheck mCommandCheck;
    Log mLog;
    // The writer in control: the host's own until it passes it.
    const OVNetworkSocket* mHolder = nullptr;
    int mAdmissionTimeout = kDefaultAdmissionTimeout;
    int mHandshakeTimeout = kDefaultHandshakeTimeout;
    std::string mKey;
    // Deferred calls find the server gone through this.
    std::shared_ptr<OVCollabServer*> mSelf;
};
