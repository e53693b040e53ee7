#include "OMNetworkSocket.h"

#include "OVNetworkSocket.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <string>

namespace {

int& ConnectTimeout()
{
    static int timeout = OMNetworkSocket::kConnectTimeout;
    return timeout;
}

// A literal address as it is, a name through the resolver (its first IPv4
// address, else its first); null when it names nothing.
QHostAddress Resolve(const std::string& host)
{
    const QString text = QString::fromStdString(host);
    QHostAddress address;
    if (address.setAddress(text))
        return address;
    const QHostInfo info = QHostInfo::fromName(text);
    for (const QHostAddress& found : info.addresses())
        if (found.protocol() == QAbstractSocket::IPv4Protocol)
            return found;
    return info.addresses().isEmpty() ? QHostAddress() : info.addresses().first();
}

OVNetworkAddress AddressOf(const QHostAddress& host, quint16 port)
{
    bool isIPv4 = false;
    const quint32 ipv4 = host.toIPv4Address(&isIPv4);
    const QString text = isIPv4 ? QHostAddress(ipv4).toString() : host.toString();
    return OVNetworkAddress(text.toStdString(), port);
}

} // namespace

OMNetworkSocket::OMNetworkSocket(OVNetworkSocket* owner)
    : OVNetworkSocketImp(owner), mContext(std::make_unique<QObject>())
{}

OMNetworkSocket::~OMNetworkSocket()
{
    // Nothing is handed on from here: the owner is going.
    mContext.reset();
    DropSocket();
}

void OMNetworkSocket::DropSocket()
{
    if (!mSocket)
        return;
    QObject::disconnect(mSocket, nullptr, mContext.get(), nullptr);
    mSocket->abort();
    // It may be the one whose signal is being delivered.
    mSocket->deleteLater();
    mSocket = nullptr;
}

void OMNetworkSocket::SetConnectTimeoutForTests(int milliseconds)
{
    ConnectTimeout() = milliseconds;
}

void OMNetworkSocket::Close()
{
    if (mServer)
        mServer->close();
    // What was queued still goes out before the connection ends: handed to
    // the network now, as the transport may go before the next turn.
    if (mSocket && mSocket->state() != QAbstractSocket::UnconnectedState) {
        mSocket->flush();
        mSocket->disconnectFromHost();
    }
}

OVNetworkAddress OMNetworkSocket::GetLocalAddress() const
{
    if (mServer && mServer->isListening())
        return AddressOf(mServer->serverAddress(), mServer->serverPort());
    if (mSocket)
        return AddressOf(mSocket->localAddress(), mSocket->localPort());
    return OVNetworkAddress();
}

OVNetworkAddress OMNetworkSocket::GetPeerAddress() const
{
    if (mSocket)
        return AddressOf(mSocket->peerAddress(), mSocket->peerPort());
    return OVNetworkAddress();
}

bool OMNetworkSocket::Accept(OVNetworkSocketImp& connection)
{
    auto* other = dynamic_cast<OMNetworkSocket*>(&connection);
    if (!mServer || !other || other->mSocket || !mServer->hasPendingConnections())
        return false;
    QTcpSocket* socket = mServer->nextPendingConnection();
    if (!socket)
        return false;
    // The connection lives with the transport that takes it, not with the
    // listener.
    socket->setParent(nullptr);
    other->Adopt(socket);
    return true;
}

bool OMNetworkSocket::Connect(const OVNetworkAddress& address)
{
    if (mServer || IsConnected() || address.mPort <= 0 || address.mPort > 65535)
        return false;
    // A session ended before: its connection makes way for the new one.
    DropSocket();
    const QHostAddress host = Resolve(address.mHost);
    if (host.isNull())
        return false;
    auto* socket = new QTcpSocket;
    socket->connectToHost(host, static_cast<quint16>(address.mPort));
    if (!socket->waitForConnected(ConnectTimeout())) {
        socket->abort();
        delete socket;
        return false;
    }
    Adopt(socket);
    return true;
}

bool OMNetworkSocket::Listen(const OVNetworkAddress& address)
{
    if (mSocket || address.mPort < 0 || address.mPort > 65535)
        return false;
    // Only on the address asked: never every interface unasked.
    const QHostAddress host = Resolve(address.mHost);
    if (host.isNull())
        return false;
    if (!mServer) {
        mServer = std::make_unique<QTcpServer>();
        QObject::connect(mServer.get(), &QTcpServer::newConnection, mContext.get(),
                         [this] { OnIncomingConnection(); });
    }
    return mServer->listen(host, static_cast<quint16>(address.mPort));
}

bool OMNetworkSocket::IsConnected() const
{
    return mSocket && mSocket->state() == QAbstractSocket::ConnectedState;
}

bool OMNetworkSocket::IsListening() const
{
    return mServer && mServer->isListening();
}

void OMNetworkSocket::StartSending()
{
    // A closed connection takes nothing: what waits is let go rather than
    // kept for ever.
    const bool open = IsConnected();
    for (std::string chunk = TakeBytesToSend(); !chunk.empty(); chunk = TakeBytesToSend()) {
        if (!open)
            continue;
        const qint64 written = mSocket->write(chunk.data(), static_cast<qint64>(chunk.size()));
        if (written < 0)
            break;
        if (written < static_cast<qint64>(chunk.size())) {
            PutBackUnsentBytes(chunk.substr(static_cast<std::size_t>(written)));
            break;
        }
    }
}

std::size_t OMNetworkSocket::GetBytesToWrite() const
{
    return mSocket ? static_cast<std::size_t>(mSocket->bytesToWrite()) : 0;
}

void OMNetworkSocket::Adopt(QTcpSocket* socket)
{
    mSocket = socket;
    socket->setReadBufferSize(kReadAhead);
    QObject::connect(socket, &QTcpSocket::readyRead, mContext.get(), [this] { Deliver(); });
    QObject::connect(socket, &QTcpSocket::disconnected, mContext.get(),
                     [this] { NotifyDisconnected(); });
    // Bytes that came with the connection.
    if (socket->bytesAvailable() > 0)
        DeliverLater();
}

void OMNetworkSocket::DeliverLater()
{
    if (mDeliveryPosted)
        return;
    mDeliveryPosted = true;
    QMetaObject::invokeMethod(
        mContext.get(),
        [this] {
            mDeliveryPosted = false;
            Deliver();
        },
        Qt::QueuedConnection);
}

void OMNetworkSocket::ResumeDelivery()
{
    if (mSocket && mSocket->bytesAvailable() > 0)
        DeliverLater();
}

void OMNetworkSocket::Deliver()
{
    if (!mSocket)
        return;
    QPointer<QObject> alive(mContext.get());
    qint64 delivered = 0;
    while (alive && mSocket && mSocket->bytesAvailable() > 0) {
        // The owner has packets left for a later turn; it asks for more
        // once it took them.
        if (GetOwner() && GetOwner()->IsHoldingBack())
            return;
        // The rest waits for the next turn: repaints, menus and the other
        // writers come first.
        if (delivered >= kDeliveryShare) {
            DeliverLater();
            return;
        }
        const QByteArray bytes = mSocket->read(64 * 1024);
        if (bytes.isEmpty())
            break;
        delivered += bytes.size();
        DeliverReceivedBytes(
            std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
}
