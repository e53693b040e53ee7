#include "OVCollabServer.h"

#include "OVCollabControllerFactory.h"
#include "OVNetworkSocket.h"

#include <algorithm>

namespace {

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

std::size_t OVCollabServer::GetAdmittedCount() const
{
    return static_cast<std::size_t>(
        std::count_if(mConnections.begin(), mConnections.end(), [](const Connection& connection) {
            return connection.mAdmission == Admission::kAdmitted;
        }));
}

OVCollabServer::Connection* OVCollabServer::Find(const OVNetworkSocket& socket)
{
    for (Connection& connection : mConnections)
        if (connection.mSocket.get() == &socket)
            return &connection;
    return nullptr;
}

void OVCollabServer::OnIncomingConnection()
{
    auto socket = std::make_shared<OVNetworkSocket>(this);
    if (!mSocket->Accept(*socket))
        return;
    mConnections.push_back({socket, Admission::kWaiting, std::nullopt});
    const std::string version = OVCollabControllerFactory::Get()
                                    ? OVCollabControllerFactory::Get()->GetProtocolVersion()
                                    : std::string();
    socket->SendPacket(OVCollabPacket(kCollabAcknowledgement, version, kCollabKindEveryone));
    std::weak_ptr<OVCollabServer*> self = mSelf;
    const OVNetworkSocket* key = socket.get();
    Later(mAdmissionTimeout, [self, key] {
        if (const auto server = self.lock(); server && *server) {
            OVCollabServer& owner = **server;
            if (Connection* connection = owner.Find(*key);
                connection && connection->mAdmission != Admission::kAdmitted)
                owner.Drop(key);
        }
    });
}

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
        Relay(packet, socket);
        return true;
    }
    // Before the host lets a writer in, only its name counts.
    if (connection->mAdmission != Admission::kWaiting || packet.mName != kCollabAddUser)
        return true;
    connection->mAddUser = packet;
    if (mTrustedPeer && socket.GetPeerAddress() == *mTrustedPeer) {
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

void OVCollabServer::OnDisconnected(OVNetworkSocket& socket)
{
    // A writer gone before it was let in is forgotten; the others stay, as
    // sending to them costs nothing.
    Connection* connection = Find(socket);
    if (connection && connection->mAdmission != Admission::kAdmitted) {
        std::weak_ptr<OVCollabServer*> self = mSelf;
        const OVNetworkSocket* key = &socket;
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
    for (const std::shared_ptr<OVNetworkSocket>& target : targets) {
        if (packet.mKind == kCollabKindOthers && target->IsEqual(from))
            continue;
        target->SendPacket(packet);
    }
}

void OVCollabServer::Admit(Connection& connection)
{
    connection.mAdmission = Admission::kAdmitted;
    std::optional<OVCollabPacket> held;
    held.swap(connection.mAddUser);
    if (held)
        Relay(*held, *connection.mSocket);
}

void OVCollabServer::Ask(const OVNetworkSocket* socket)
{
    Connection* connection = Find(*socket);
    if (!connection || connection->mAdmission != Admission::kAsked || !connection->mAddUser)
        return;
    const std::string name = connection->mAddUser->mData;
    const std::string address = socket->GetPeerAddress().mHost;
    std::weak_ptr<OVCollabServer*> self = mSelf;
    const bool allowed = mJoinQuestion && mJoinQuestion(name, address);
    // The question may have taken long: the server, or the connection, may
    // be gone, closed by the deadline.
    if (const auto server = self.lock(); !server || !*server)
        return;
    connection = Find(*socket);
    if (!connection || connection->mAdmission != Admission::kAsked)
        return;
    if (allowed)
        Admit(*connection);
    else
        Drop(socket);
}

void OVCollabServer::Drop(const OVNetworkSocket* socket)
{
    const auto found = std::find_if(
        mConnections.begin(), mConnections.end(),
        [socket](const Connection& connection) { return connection.mSocket.get() == socket; });
    if (found == mConnections.end())
        return;
    std::shared_ptr<OVNetworkSocket> dropped = found->mSocket;
    mConnections.erase(found);
    dropped->Close();
    // The socket may be in the middle of delivering: it goes once that is
    // over.
    Later(0, [dropped] {});
}
