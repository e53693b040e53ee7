#include "OVCollabClient.h"

#include "OVCollabController.h"
#include "OVCollabPacketLimits.h"
#include "OVNetworkAddress.h"
#include "OVNetworkSocket.h"

OVCollabClient::OVCollabClient(OVCollabController& controller)
    : mSocket(std::make_unique<OVNetworkSocket>(this)), mController(controller)
{}

OVCollabClient::~OVCollabClient() = default;

bool OVCollabClient::Connect(const OVNetworkAddress& address, const std::string& key)
{
    mAcknowledged = false;
    // A session ended before leaves its channel behind: a new socket
    // starts clean.
    mSocket = std::make_unique<OVNetworkSocket>(this);
    if (!mSocket->Connect(address))
        return false;
    mSocket->Secure(OVCollabSecureChannel::Role::kJoiner, key, kHandshakeTimeout);
    return true;
}

void OVCollabClient::Send(const OVCollabPacket& packet)
{
    mSocket->SendPacket(packet);
}

bool OVCollabClient::IsConnected() const
{
    return mSocket->IsConnected();
}

void OVCollabClient::Close()
{
    mSocket->Close();
}

OVCollabPacket OVCollabClient::PopPacket()
{
    if (mQueue.empty())
        return OVCollabPacket::Invalid();
    OVCollabPacket packet = std::move(mQueue.front());
    mQueue.pop_front();
    return packet;
}

void OVCollabClient::ClearQueue()
{
    mQueue.clear();
}

void OVCollabClient::OnIncomingConnection() {}

bool OVCollabClient::HandleData(OVNetworkSocket& socket)
{
    OVCollabPacket packet;
    if (!socket.TakePacket(packet))
        return false;
    // Nameless packets mean nothing; the next one is read.
    if (packet.mName.empty())
        return true;
    if (packet.mName == kCollabAcknowledgement)
        mAcknowledged = true;
    mQueue.push_back(std::move(packet));
    // A packet handled here may ask the writer something; packets arriving
    // meanwhile wait for the handling under way to take them.
    while (!mQueue.empty() && mController.IsActive() && !mController.IsProcessing())
        mController.ProcessNextPacket();
    return true;
}

void OVCollabClient::OnDisconnected(OVNetworkSocket&)
{
    mController.OnConnectionLost();
}

void OVCollabClient::OnChannelFailed(OVNetworkSocket&, OVCollabSecureChannel::Failure failure)
{
    mController.OnChannelFailed(failure);
}

std::uint32_t OVCollabClient::GetDataLimit(const OVNetworkSocket&, const std::string& name)
{
    return OVCollabPacketLimits::DataLimit(name);
}
