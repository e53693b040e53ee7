#pragma once

#include "OVNetworkAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>

class OVNetworkSocket;

// The platform's transport under one OVNetworkSocket. The transport hands
// what it receives to DeliverReceivedBytes, takes what to send with
// TakeBytesToSend after each StartSending (putting back what it could not
// send), and reports a waiting connection and a lost one.
class OVNetworkSocketImp
{
public:
    explicit OVNetworkSocketImp(OVNetworkSocket* owner);
    OVNetworkSocketImp(const OVNetworkSocketImp&) = delete;
    OVNetworkSocketImp& operator=(const OVNetworkSocketImp&) = delete;
    virtual ~OVNetworkSocketImp();

    virtual void Close() = 0;
    // This end of the connection (or the listening address).
    virtual OVNetworkAddress GetLocalAddress() const = 0;
    // The other end of the connection.
    virtual OVNetworkAddress GetPeerAddress() const = 0;
    // Takes the waiting connection of this listening transport into the
    // other one.
    virtual bool Accept(OVNetworkSocketImp& connection) = 0;
    // Gives up after the transport's own deadline.
    virtual bool Connect(const OVNetworkAddress& address) = 0;
    // Listens on the address's host only; port 0 lets the system choose.
    virtual bool Listen(const OVNetworkAddress& address) = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsListening() const = 0;
    virtual void OnDataAvailable();
    virtual void OnIncomingConnection();
    // The owner took what it held back for: deliver what waits.
    virtual void ResumeDelivery() {}
    // Bytes were queued to send.
    virtual void StartSending() = 0;
    // Bytes taken to send that the network has not taken yet.
    virtual std::size_t GetBytesToWrite() const { return 0; }

    void DeliverReceivedBytes(const std::string& bytes);
    void PutBackUnsentBytes(const std::string& bytes);
    std::string TakeBytesToSend();
    void NotifyDisconnected();

    OVNetworkSocket* GetOwner() const { return mOwner; }
    // The owner goes first: the transport then hands nothing on.
    void ForgetOwner() { mOwner = nullptr; }

private:
    OVNetworkSocket* mOwner;
};
