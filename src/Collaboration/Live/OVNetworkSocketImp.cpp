/*
 * Relays a platform transport's events and received bytes to the socket that owns it, and fetches
 * outgoing chunks from there; with the owner forgotten, these calls do nothing.
 */
#include "OVNetworkSocketImp.h"

#include "OVNetworkSocket.h"

OVNetworkSocketImp::OVNetworkSocketImp(OVNetworkSocket* owner) : mOwner(owner) {}

OVNetworkSocketImp::~OVNetworkSocketImp() = default;

void OVNetworkSocketImp::OnDataAvailable()
{
    if (mOwner)
        mOwner->NotifyDataAvailable();
}

void OVNetworkSocketImp::OnIncomingConnection()
{
    if (mOwner)
        mOwner->NotifyIncomingConnection();
}

void OVNetworkSocketImp::DeliverReceivedBytes(const std::string& bytes)
{
    if (bytes.empty() || !mOwner)
        return;
    mOwner->OnBytesArrived(bytes);
}

void OVNetworkSocketImp::PutBackUnsentBytes(const std::string& bytes)
{
    // An empty chunk put back at the front would look to TakeBytesToSend's caller like an empty
    // queue.
    if (bytes.empty() || !mOwner)
        return;
    mOwner->PutBackUnsent(bytes);
}

std::string OVNetworkSocketImp::TakeBytesToSend()
{
    // No owner reads the same as nothing waiting.
    return mOwner ? mOwner->TakeNextToSend() : std::string();
}

void OVNetworkSocketImp::NotifyDisconnected()
{
    if (mOwner)
        mOwner->NotifyDisconnected();
}
