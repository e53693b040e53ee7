#pragma once

#include "OVCollabPacket.h"
#include "OVCollabSecureChannel.h"
#include "OVNetworkAddress.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class OVNetworkSocketImp;
class OVSocketResponder;

// The cross-platform end of one connection or listener of a live session:
// it owns the platform transport, keeps the bytes waiting to go and the
// bytes received but not yet consumed, turns packets into bytes and back,
// and reports to one responder. Every operation on the queues runs in a
// critical section of its own, so a transport may deliver on its own
// thread; the sections let the holding thread in again, as a responder
// reads packets while a delivery holds one.
class OVNetworkSocket
{
public:
    // Names above this length, and data above the next, close the
    // connection: nobody sends them, and trusting them would let a peer
    // make us hold any amount of memory. The responder sets a lower limit
    // for each packet name.
    static constexpr std::uint32_t kMaxNameLength = 1024;
    static constexpr std::uint32_t kMaxDataLength = 64u * 1024u * 1024u;
    // The packets' bytes a participant's client takes in one turn of the
    // event loop before the rest waits for the next: a peer sending without
    // pause then costs each turn about one chat message's showing, and the
    // transport reads nothing more meanwhile.
    static constexpr std::size_t kTurnBytes = 4096;

    // The transport comes from the collaboration factory.
    explicit OVNetworkSocket(OVSocketResponder* responder);
    OVNetworkSocket(const OVNetworkSocket&) = delete;
    OVNetworkSocket& operator=(const OVNetworkSocket&) = delete;
    virtual ~OVNetworkSocket();

    void Close();
    // Takes the listener's waiting connection into the other socket.
    bool Accept(OVNetworkSocket& connection);
    bool Connect(const OVNetworkAddress& address);
    bool Listen(const OVNetworkAddress& address);
    // From here on every byte of the connection goes through TLS keyed by
    // the invitation's key, for a host's accepted connection or a joiner's
    // own; a handshake not over by the deadline (milliseconds, none when 0)
    // fails the channel. A channel that fails closes the connection and
    // tells the responder; nothing is ever sent in the clear.
    void Secure(OVCollabSecureChannel::Role role, const std::string& key, int deadline);
    // The handshake is over: the other end holds the key.
    bool IsSecured() const;
    bool HasChannel() const { return mChannel != nullptr; }
    bool IsConnected() const;
    bool IsListening() const;
    OVNetworkAddress GetLocalAddress() const;
    OVNetworkAddress GetPeerAddress() const;

    virtual void NotifyDataAvailable();
    virtual void NotifyIncomingConnection();
    void NotifyDisconnected();
    // Same transport and same responder.
    virtual bool IsEqual(const OVNetworkSocket& other) const;

    void SendPacket(const OVCollabPacket& packet);
    // Bytes for the other end, through the channel when there is one.
    void SendBytes(const std::string& bytes);
    // Consumes the next complete packet; false, consuming nothing, when none
    // is complete yet (or the connection was closed for an oversized one).
    bool TakePacket(OVCollabPacket& packet);
    // The next complete packet, or the "Invalid" packet when there is none.
    OVCollabPacket ReadPacket();

    // The transport's bytes: through the channel when there is one, then
    // on to OnDataReceived.
    void OnBytesArrived(const std::string& bytes);
    // Appends the bytes and lets the responder consume packets as long as
    // it does.
    void OnDataReceived(const std::string& bytes);
    // Answers how many chunks wait to go.
    std::size_t QueueSend(const std::string& bytes);
    // The chunk goes out before the others.
    void PutBackUnsent(const std::string& bytes);
    // "" when nothing waits.
    std::string TakeNextToSend();
    // Copies exactly count bytes from the receive queue and answers count,
    // or copies nothing and answers 0 when fewer are queued.
    std::size_t ReadBytes(char* buffer, std::size_t count);

    // Received packets wait for a later turn: the transport holds back.
    bool IsHoldingBack() const { return mContinuing; }

    // What waits to go, here and in the transport.
    std::size_t GetBytesWaitingToSend() const;
    // True once a packet over its limits closed the connection.
    bool IsBroken() const { return mBroken; }
    std::size_t GetReceivedSize() const { return mReceivedSize; }
    OVSocketResponder* GetResponder() const { return mResponder; }
    OVNetworkSocketImp* GetImp() const { return mImp.get(); }

private:
    // The count bytes at the offset of the received bytes, left in place.
    bool PeekBytes(std::size_t offset, std::size_t count, std::string& bytes) const;
    // The 32-bit word at the offset of the received bytes, left in place.
    bool PeekWord(std::size_t offset, std::uint32_t& value) const;
    void Break();
    // Closes for a packet over its limits and tells the responder.
    void Refuse(const std::string& name, std::uint32_t length);
    // Hands the channel's bytes to the transport.
    void FlushChannel();
    // Closes for a failed channel and tells the responder.
    void FailChannel(OVCollabSecureChannel::Failure failure);
    void OnHandshakeDeadline();
    // Lets the responder take packets for one turn's share.
    void HandleReceived();

    std::unique_ptr<OVNetworkSocketImp> mImp;
    OVSocketResponder* mResponder;
    std::deque<std::string> mSendQueue;
    std::deque<std::string> mReceiveQueue;
    std::size_t mReceivedSize = 0;
    bool mBroken = false;
    // A later turn takes the packets left.
    bool mContinuing = false;
    std::unique_ptr<OVCollabSecureChannel> mChannel;
    // Deferred calls find the socket gone through this.
    std::shared_ptr<OVNetworkSocket*> mSelf;
};
