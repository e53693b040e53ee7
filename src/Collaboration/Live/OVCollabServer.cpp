/*
 * Takes connections in as strangers, keeps their state in mConnections and passes packets between
 * those let in. OnIncomingConnection stores an entry and secures its socket. HandleData then takes
 * one packet per call: "add user" leads through Ask to Admit, and a packet of an admitted writer
 * goes through Spend, CheckAdmitted, Apply and Relay in that order. Refuse and Drop erase entries,
 * so a Connection pointer is stale after any call that may reach them. Work put off with Later
 * finds the server through mSelf and its entry through the socket's address.
 */
#include "OVCollabServer.h"

#include "OVCollabControllerFactory.h"
#include "OVCollabPacketLimits.h"
#include "OVNetworkSocket.h"

#include <algorithm>
#include <iostream>

namespace {

// Without a factory the action is destroyed unrun, and whatever it captured is released at once.
void Later(int milliseconds, std::function<void()> action)
{
    if (OVCollabControllerFactory* factory = OVCollabControllerFactory::Get())
        factory->CallAfter(milliseconds, std::move(action));
}

} // namespace

OVCollabServer::OVCollabServer()
    : mSocket(std::make_unique<OVNetworkSocket>(this)),
      mSelf(std::make_shared<OVCollabServer*>(this))
{}

// Deferred calls hold a weak pointer to mSelf, but one that is running has locked it. Clearing the
// value lets such a call, for example Ask during its question, see that the server is gone
// although the lock still succeeds.
OVCollabServer::~OVCollabServer()
{
    *mSelf = nullptr;
}

bool OVCollabServer::Listen(const OVNetworkAddress& address)
{
    return mSocket->Listen(address);
}

bool OVCollabServer::IsListening() const
{
    return mSocket->IsListening();
}

void OVCollabServer::Close()
{
    mSocket->Close();
}

OVNetworkAddress OVCollabServer::GetListeningAddress() const
{
    return mSocket->GetLocalAddress();
}

// Admitted writers whose connection has ended still count, because OnDisconnected keeps their
// entries.
std::size_t OVCollabServer::GetAdmittedCount() const
{
    return static_cast<std::size_t>(
        std::count_if(mConnections.begin(), mConnections.end(), [](const Connection& connection) {
            return connection.mAdmission == Admission::kAdmitted;
        }));
}

// Matches by the socket's address, not by its network address. The result points into mConnections
// and holds only until an entry is added or erased.
OVCollabServer::Connection* OVCollabServer::Find(const OVNetworkSocket& socket)
{
    for (Connection& connection : mConnections)
        if (connection.mSocket.get() == &socket)
            return &connection;
    return nullptr;
}

// A null socket matches no entry, so a mHolder that is not set gives null here.
const OVCollabServer::Connection* OVCollabServer::Find(const OVNetworkSocket* socket) const
{
    for (const Connection& connection : mConnections)
        if (connection.mSocket.get() == socket)
            return &connection;
    return nullptr;
}

std::string OVCollabServer::GetControlHolderName() const
{
    const Connection* holder = Find(mHolder);
    return holder ? holder->mName : std::string();
}

void OVCollabServer::OnIncomingConnection()
{
    auto socket = std::make_shared<OVNetworkSocket>(this);
    if (!mSocket->Accept(*socket))
        return;
    // However many connect, the host holds only a few strangers at a time.
    if (mConnections.size() - GetAdmittedCount() >= kMaxWaiting) {
        // The difference counts waiting and asked entries alike, and the newcomer is not in the
        // list yet: with eight strangers held, the ninth is closed.
        Tell(socket->GetPeerAddress().mHost + " closed: " + std::to_string(kMaxWaiting) +
             " writers already wait to be let in");
        socket->Close();
        // The empty action does nothing but own the socket, which so outlives the current
        // callback.
        Later(0, [socket] {});
        return;
    }
    // Nobody is taken in the clear.
    if (mKey.empty()) {
        socket->Close();
        Later(0, [socket] {});
        return;
    }
    Connection connection;
    connection.mSocket = socket;
    connection.mAddress = socket->GetPeerAddress().mHost;
    // Stored before Secure, which can fail at once and call OnChannelFailed; that looks the entry
    // up to log and drop it.
    mConnections.push_back(std::move(connection));
    // Everything from here on goes through the channel: the acknowledgement
    // waits for the handshake, and nothing the writer sends is read before.
    socket->Secure(OVCollabSecureChannel::Role::kHost, mKey, mHandshakeTimeout);
    // The entry is gone if Secure failed. The local shared pointer still keeps the socket for this
    // test.
    if (!Find(*socket))
        return;
    const std::string version = OVCollabControllerFactory::Get()
                                    ? OVCollabControllerFactory::Get()->GetProtocolVersion()
                                    : std::string();
    socket->SendPacket(OVCollabPacket(kCollabAcknowledgement, version, kCollabKindEveryone));
    std::weak_ptr<OVCollabServer*> self = mSelf;
    const OVNetworkSocket* key = socket.get();
    // The time runs from the accept, so the handshake and the host's answer share it: with the
    // defaults, a handshake of 10 seconds leaves 50 for the answer. A raw pointer is captured
    // because a shared one would keep a closed socket until the timer ends.
    Later(mAdmissionTimeout, [self, key] {
        if (const auto server = self.lock(); server && *server) {
            OVCollabServer& owner = **server;
            if (Connection* connection = owner.Find(*key);
                connection && connection->mAdmission != Admission::kAdmitted)
                owner.Drop(key);
        }
    });
}

// True asks the socket to call again for the next packet. False ends its loop, because no whole
// packet waits or the connection was just closed.
bool OVCollabServer::HandleData(OVNetworkSocket& socket)
{
    OVCollabPacket packet;
    if (!socket.TakePacket(packet))
        return false;
    Connection* connection = Find(socket);
    // A packet without a name means nothing to anyone: it is consumed and
    // the next one read.
    if (!connection || packet.mName.empty())
        return true;
    if (connection->mAdmission == Admission::kAdmitted) {
        // The host's own writer is the host: it has no budget.
        if (!connection->mHost && !Spend(*connection, packet)) {
            // Refuse erases the entry, so connection must not be used after it.
            Refuse(socket, "more packets than a writer sends");
            return false;
        }
        const std::string why = CheckAdmitted(*connection, packet);
        if (!why.empty()) {
            Refuse(socket, why);
            return false;
        }
        // Apply comes before Relay, because Relay may refuse a slow reader and erase entries,
        // after which connection may be stale.
        Apply(*connection, packet);
        Relay(packet, socket);
        return true;
    }
    // Before the host lets a writer in, only its name counts.
    if (connection->mAdmission != Admission::kWaiting || packet.mName != kCollabAddUser)
        return true;
    // Kept so that Admit can relay it later. Once the state is kAsked, a repeated "add user" is
    // consumed without effect and raises no second question.
    connection->mAddUser = packet;
    // The address matches on host and port together, so another connection from the same host is
    // still asked about.
    if (mTrustedPeer && socket.GetPeerAddress() == *mTrustedPeer) {
        connection->mHost = true;
        Admit(*connection);
        return true;
    }
    connection->mAdmission = Admission::kAsked;
    // Asked outside the delivery, which must not wait on a person.
    std::weak_ptr<OVCollabServer*> self = mSelf;
    const OVNetworkSocket* key = &socket;
    Later(0, [self, key] {
        if (const auto server = self.lock(); server && *server)
            (*server)->Ask(key);
    });
    return true;
}

// The text returned completes the log line of Refuse. The kind is checked first, then the rules of
// each name; a name that no rule mentions is allowed.
std::string OVCollabServer::CheckAdmitted(Connection& connection, const OVCollabPacket& packet)
{
    const std::string& name = packet.mName;
    const std::string& data = packet.mData;
    const std::string& own = connection.mName;
    const bool holder = mHolder == connection.mSocket.get();
    const std::string quoted = "\"" + name + "\"";
    if (packet.mKind != kCollabKindLocal && packet.mKind != kCollabKindEveryone &&
        packet.mKind != kCollabKindOthers)
        return quoted + " of kind " + std::to_string(packet.mKind);
    if (name == kCollabAcknowledgement || name == kCollabSessionEnd || name == kCollabInvalid)
        return quoted + ", which only the host's side makes";
    if (name == kCollabAddUser)
        return "a second " + quoted;
    // For example, while another admitted writer is "Ann", a second "Ann" may call itself "Ann2".
    // Apply then stores "Ann2", and a later "Ann" from it is refused.
    if (name == kCollabUpdateUser) {
        // A writer whose name clashed takes the name with a "2" after it.
        if (data == own || (data == own + "2" && HasOtherNamed(connection, own)))
            return std::string();
        return quoted + " as \"" + data + "\"";
    }
    // The text must start with the writer's own name, a colon and a space: for "Ann" the first
    // five characters must be "Ann: ". Shorter data simply fails to match.
    if (name == kCollabChat)
        return data.compare(0, own.size() + 2, own + ": ") == 0
                   ? std::string()
                   : std::string("a chat message in another writer's name");
    if (name == kCollabDisconnect || name == kCollabRequestControl)
        return data == own ? std::string() : quoted + " as \"" + data + "\"";
    if (name == kCollabChangeControl) {
        // The host's writer passes this test without holding control, which is how it takes
        // control back.
        if (!holder && !connection.mHost)
            return quoted + " without holding control";
        if (data != own && !FindRequester(data))
            return "control for \"" + data + "\", who did not ask for it";
        return std::string();
    }
    // A release is relayed but moves nothing here: Apply changes the holder only on a change of
    // control.
    if (name == kCollabReleaseControl)
        return holder ? std::string() : quoted + " without holding control";
    if (name == kCollabSessionStart || name == kCollabDocumentTitle || name == kCollabDocument)
        return connection.mHost ? std::string() : quoted + ", which only the host sends";
    if (name == kCollabCommand) {
        // This binds the host's own writer too: after passing control it cannot edit until it has
        // it again.
        if (!holder)
            return "an edit without holding control";
        // Without a check set, the holder's edits pass unread.
        if (mCommandCheck && !mCommandCheck(data))
            return "an edit that does not read";
    }
    return std::string();
}

// Refills by the time since the last reckoning, then pays. With 5 left and 0.2 seconds gone the
// budget is 15; a chat takes 10, and a second chat at once finds 5 and fails.
bool OVCollabServer::Spend(Connection& connection, const OVCollabPacket& packet)
{
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - connection.mReckoned).count();
    // Moved on even when the packet is then refused, so that no stretch of time is credited twice.
    connection.mReckoned = now;
    // The cap stops a quiet writer from saving up: ten idle seconds would add 500, but the budget
    // stays at 100.
    connection.mBudget = std::min(kBudget, connection.mBudget + seconds * kBudgetPerSecond);
    // A writer's client answers every arrival with its own name: those
    // answers come as fast as others join, not as the writer acts.
    const double cost = packet.mName == kCollabCommand || packet.mName == kCollabUpdateUser
                            ? kEditCost
                            : kOtherCost;
    if (connection.mBudget < cost)
        return false;
    connection.mBudget -= cost;
    return true;
}

// Relies on CheckAdmitted having passed the packet just before; it does not test the sender's
// rights again.
void OVCollabServer::Apply(Connection& connection, const OVCollabPacket& packet)
{
    if (packet.mName == kCollabUpdateUser) {
        connection.mName = packet.mData;
    } else if (packet.mName == kCollabRequestControl) {
        connection.mRequested = true;
    } else if (packet.mName == kCollabChangeControl) {
        // The sender is taken directly, since a writer taking control for itself need not have
        // asked.
        Connection* target =
            packet.mData == connection.mName ? &connection : FindRequester(packet.mData);
        if (target) {
            // The request is used up: passing control to this writer again needs a new one.
            target->mRequested = false;
            mHolder = target->mSocket.get();
        }
    }
}

// If several requesters share the name, the one accepted first is found.
OVCollabServer::Connection* OVCollabServer::FindRequester(const std::string& name)
{
    for (Connection& connection : mConnections)
        if (connection.mAdmission == Admission::kAdmitted && connection.mRequested &&
            connection.mName == name)
            return &connection;
    return nullptr;
}

// The writer itself is left out by address, so connection must be the entry in mConnections and
// not a copy.
bool OVCollabServer::HasOtherNamed(const Connection& connection, const std::string& name) const
{
    return std::any_of(mConnections.begin(), mConnections.end(), [&](const Connection& other) {
        return &other != &connection && other.mAdmission == Admission::kAdmitted &&
               other.mName == name;
    });
}

void OVCollabServer::Tell(const std::string& line) const
{
    if (mLog)
        mLog(line);
    else
        std::cerr << "Live collaboration: " << line << std::endl;
}

// Refuse and Relay can call each other, when a target of the farewell is itself too slow. This
// ends because each round erases an entry before it relays, and a socket without an entry returns
// at once.
void OVCollabServer::Refuse(const OVNetworkSocket& socket, const std::string& why)
{
    const Connection* connection = Find(&socket);
    if (!connection)
        return;
    std::string who = connection->mAddress;
    if (!connection->mName.empty())
        who += " (" + connection->mName + ")";
    Tell(who + " refused and closed: " + why);
    // What is needed after Drop is copied first, as Drop erases the entry; closed keeps the socket
    // alive as the sender for Relay.
    const bool held = mHolder == &socket;
    const bool admitted = connection->mAdmission == Admission::kAdmitted;
    const std::string name = connection->mName;
    const std::shared_ptr<OVNetworkSocket> closed = connection->mSocket;
    Drop(&socket);
    // The others hear the writer go, as if it had left.
    if (admitted)
        Relay(OVCollabPacket(kCollabDisconnect, name, kCollabKindEveryone), *closed);
    // Comes after the farewell, so the others hear the writer go before they hear who has control.
    if (held)
        ReturnControlToHost();
}

// Does nothing while the host's own writer holds control or nobody does.
void OVCollabServer::RefuseControlHolder(const std::string& why)
{
    const Connection* holder = Find(mHolder);
    if (holder && !holder->mHost)
        Refuse(*holder->mSocket, why);
}

void OVCollabServer::ReturnControlToHost()
{
    // Cleared first, so that nobody holds control if the host's writer is not in the list.
    mHolder = nullptr;
    for (Connection& connection : mConnections) {
        if (connection.mHost && connection.mAdmission == Admission::kAdmitted) {
            mHolder = connection.mSocket.get();
            Relay(OVCollabPacket(kCollabChangeControl, connection.mName, kCollabKindEveryone),
                  *connection.mSocket);
            // The loop must end here: Relay may have erased entries, which invalidates the
            // iteration.
            return;
        }
    }
}

// The socket asks once the name and the length have arrived, before the data is complete. A limit
// of 0 still lets a packet without data through.
std::uint32_t OVCollabServer::GetDataLimit(const OVNetworkSocket& socket, const std::string& name)
{
    const Connection* connection = Find(&socket);
    if (!connection)
        return 0;
    std::uint32_t limit = OVCollabPacketLimits::DataLimit(name);
    if (connection->mAdmission != Admission::kAdmitted)
        return std::min(limit, OVCollabPacketLimits::kMaxBeforeAdmissionBytes);
    // A script's worth only from the writers who may send one.
    const bool mayCarryScript = name == kCollabCommand ? mHolder == &socket : connection->mHost;
    // The right depends on the name: for an edit it lies with the holder, for other names with the
    // host's writer. Without it the smaller of the two limits counts.
    if (!mayCarryScript)
        limit = std::min(limit, OVCollabPacketLimits::kMaxUnknownBytes);
    return limit;
}

// The socket has already broken itself when it calls this; Refuse removes the entry and tells the
// others.
void OVCollabServer::OnOversized(OVNetworkSocket& socket, const std::string& name,
                                 std::uint32_t length)
{
    Refuse(socket, name.empty() ? "a packet name of " + std::to_string(length) + " bytes"
                                : "a packet \"" + name + "\" of " + std::to_string(length) +
                                      " bytes, more than it may send");
}

// When a connection ends during its handshake the socket calls this first and OnDisconnected after
// it, which then finds no entry and does nothing.
void OVCollabServer::OnChannelFailed(OVNetworkSocket& socket,
                                     OVCollabSecureChannel::Failure failure)
{
    const Connection* connection = Find(&socket);
    if (!connection)
        return;
    Tell(connection->mAddress +
         " refused before joining: " + OVCollabSecureChannel::Describe(failure));
    Drop(&socket);
}

void OVCollabServer::OnDisconnected(OVNetworkSocket& socket)
{
    // A writer gone before it was let in is forgotten; the others stay, as
    // sending to them costs nothing. Control held by a writer who went
    // without passing it is the host's again.
    Connection* connection = Find(socket);
    if (connection && mHolder == &socket && !connection->mHost)
        ReturnControlToHost();
    if (connection && connection->mAdmission != Admission::kAdmitted) {
        std::weak_ptr<OVCollabServer*> self = mSelf;
        const OVNetworkSocket* key = &socket;
        // Put off because the socket is still inside its own notification.
        Later(0, [self, key] {
            if (const auto server = self.lock(); server && *server)
                (*server)->Drop(key);
        });
    }
}

void OVCollabServer::Relay(const OVCollabPacket& packet, const OVNetworkSocket& from)
{
    if (packet.mKind == kCollabKindLocal)
        return;
    // Sending may not change the list, but a copy costs little and keeps
    // the walk safe.
    std::vector<std::shared_ptr<OVNetworkSocket>> targets;
    for (const Connection& connection : mConnections)
        if (connection.mAdmission == Admission::kAdmitted)
            targets.push_back(connection.mSocket);
    // Refuse below erases from mConnections. The copied pointers keep this walk valid and the
    // sockets alive.
    for (const std::shared_ptr<OVNetworkSocket>& target : targets) {
        if (packet.mKind == kCollabKindOthers && target->IsEqual(from))
            continue;
        // Tested before sending, so what waits may pass the limit by the last packet: at exactly
        // 80 MiB one more is still queued.
        if (target->GetBytesWaitingToSend() > kMaxUnsentBytes) {
            Refuse(*target, "reads nothing of what it is sent");
            continue;
        }
        target->SendPacket(packet);
    }
}

// The state changes before the relay, so the newcomer is itself among the targets of its "add
// user" when the kind is everyone.
void OVCollabServer::Admit(Connection& connection)
{
    connection.mAdmission = Admission::kAdmitted;
    std::optional<OVCollabPacket> held;
    // The swap empties mAddUser, so the packet is relayed once.
    held.swap(connection.mAddUser);
    if (held)
        connection.mName = held->mData;
    // The host's writer holds control first.
    if (connection.mHost && !mHolder)
        mHolder = connection.mSocket.get();
    // Last, because Relay can erase entries and leave connection stale.
    if (held)
        Relay(*held, *connection.mSocket);
}

void OVCollabServer::Ask(const OVNetworkSocket* socket)
{
    Connection* connection = Find(*socket);
    if (!connection || connection->mAdmission != Admission::kAsked || !connection->mAddUser)
        return;
    // Copied, since the entry may be erased while the question is open.
    const std::string name = connection->mAddUser->mData;
    const std::string address = socket->GetPeerAddress().mHost;
    std::weak_ptr<OVCollabServer*> self = mSelf;
    // Without a question set, the writer is turned away. No member may be read after this line
    // until the server is known to be still there.
    const bool allowed = mJoinQuestion && mJoinQuestion(name, address);
    // The question may have taken long: the server, or the connection, may
    // be gone, closed by the deadline.
    if (const auto server = self.lock(); !server || !*server)
        return;
    // Looked up afresh: the list may have grown or shrunk meanwhile and moved its entries.
    connection = Find(*socket);
    if (!connection || connection->mAdmission != Admission::kAsked)
        return;
    if (allowed)
        Admit(*connection);
    else
        Drop(socket);
}

// Leaves mHolder as it is; Refuse gives control back after calling this.
void OVCollabServer::Drop(const OVNetworkSocket* socket)
{
    const auto found = std::find_if(
        mConnections.begin(), mConnections.end(),
        [socket](const Connection& connection) { return connection.mSocket.get() == socket; });
    if (found == mConnections.end())
        return;
    // Taken before the erase, which would otherwise destroy the socket if the entry was its last
    // owner.
    std::shared_ptr<OVNetworkSocket> dropped = found->mSocket;
    // Erased before closing, so a callback made during Close finds no entry.
    mConnections.erase(found);
    dropped->Close();
    // The socket may be in the middle of delivering: it goes once that is
    // over.
    Later(0, [dropped] {});
}
