#pragma once

#include "OVNetworkSocketImp.h"

#include <cstdint>
#include <memory>

class QObject;
class QTcpServer;
class QTcpSocket;

// The live session's transport on Qt's TCP classes, on the main thread:
// a listener on one address, or one connection. Received bytes go to the
// owner as they arrive, a share at a time, so that a peer sending without
// pause leaves the event loop its turn; Qt holds only a bounded amount
// unread, and the network holds the rest back. Queued bytes are written at
// once (Qt buffers what the network does not take yet).
class OMNetworkSocket : public OVNetworkSocketImp
{
public:
    // How long a connection attempt may take.
    static constexpr int kConnectTimeout = 10000;
    // Bytes handed on in one turn of the event loop.
    static constexpr std::int64_t kDeliveryShare = 64 * 1024;
    // Bytes Qt reads ahead of the owner.
    static constexpr std::int64_t kReadAhead = 1024 * 1024;

    explicit OMNetworkSocket(OVNetworkSocket* owner);
    ~OMNetworkSocket() override;

    void Close() override;
    OVNetworkAddress GetLocalAddress() const override;
    OVNetworkAddress GetPeerAddress() const override;
    bool Accept(OVNetworkSocketImp& connection) override;
    bool Connect(const OVNetworkAddress& address) override;
    bool Listen(const OVNetworkAddress& address) override;
    bool IsConnected() const override;
    bool IsListening() const override;
    void StartSending() override;
    std::size_t GetBytesToWrite() const override;
    void ResumeDelivery() override;

    // Test seam: the connect deadline in milliseconds.
    static void SetConnectTimeoutForTests(int milliseconds);

private:
    void Adopt(QTcpSocket* socket);
    void DropSocket();
    void Deliver();
    // Deliver again on a later turn of the event loop.
    void DeliverLater();

    bool mDeliveryPosted = false;
    std::unique_ptr<QObject> mContext;
    std::unique_ptr<QTcpServer> mServer;
    QTcpSocket* mSocket = nullptr;
};
