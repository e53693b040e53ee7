/*
 * Turns the transport's bytes into packets for a responder, and packets into bytes for the
 * transport. Incoming bytes pass from OnBytesArrived through the channel, if there is one, into
 * mReceiveQueue; HandleReceived then calls the responder, which pulls packets with TakePacket.
 * Outgoing bytes pass through the channel into mSendQueue, from which TakeNextToSend hands them
 * out. Both queues and the channel are used under StQueueSection. Once Break has set mBroken,
 * nothing more is received, and Secure must come before any packet that is to be encrypted.
 */
#include "OVNetworkSocket.h"

#include "OVCollabControllerFactory.h"
#include "OVNetworkSocketImp.h"
#include "OVScopedCriticalImp.h"
#include "OVSocketResponder.h"
#include "OVThreadSyncFactory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// One queue operation's critical section; none without a factory, where no
// transport runs threads.
class StQueueSection
{
public:
    // Sections nest on one thread: OnDataReceived holds one while the responder calls TakePacket,
    // which holds another while ReadBytes enters a third. Enter must therefore be possible again
    // before Leave.
    StQueueSection()
    {
        if (OVThreadSyncFactory* factory = OVThreadSyncFactory::Instance()) {
            mSection = factory->NewScopedCritical();
            mSection->Enter();
        }
    }
    ~StQueueSection()
    {
        if (mSection)
            mSection->Leave();
    }
    StQueueSection(const StQueueSection&) = delete;
    StQueueSection& operator=(const StQueueSection&) = delete;

private:
    std::unique_ptr<OVScopedCriticalImp> mSection;
};

} // namespace

// Without a factory mImp stays null, and the methods below then do nothing or return false or an
// empty address.
OVNetworkSocket::OVNetworkSocket(OVSocketResponder* responder)
    : mResponder(responder), mSelf(std::make_shared<OVNetworkSocket*>(this))
{
    if (OVCollabControllerFactory* factory = OVCollabControllerFactory::Get())
        mImp = factory->CreateSocketImp(this);
}

OVNetworkSocket::~OVNetworkSocket()
{
    *mSelf = nullptr;
    if (mImp) {
        // Before Close, so that a notification made while closing does not reach a socket that is
        // being destroyed.
        mImp->ForgetOwner();
        mImp->Close();
    }
}

void OVNetworkSocket::Close()
{
    if (mImp)
        mImp->Close();
}

bool OVNetworkSocket::Accept(OVNetworkSocket& connection)
{
    return mImp && connection.mImp && mImp->Accept(*connection.mImp);
}

bool OVNetworkSocket::Connect(const OVNetworkAddress& address)
{
    return mImp && mImp->Connect(address);
}

bool OVNetworkSocket::Listen(const OVNetworkAddress& address)
{
    return mImp && mImp->Listen(address);
}

// A failure while the channel is set up is reported to the responder before this returns, so the
// caller must be ready to find its connection gone.
void OVNetworkSocket::Secure(OVCollabSecureChannel::Role role, const std::string& key, int deadline)
{
    {
        StQueueSection section;
        mChannel = std::make_unique<OVCollabSecureChannel>(role, key);
    }
    if (mChannel->GetFailure() != OVCollabSecureChannel::Failure::kNone) {
        FailChannel(mChannel->GetFailure());
        return;
    }
    // Sends a joiner's first handshake bytes, which are ready as soon as the channel exists.
    FlushChannel();
    OVCollabControllerFactory* factory = OVCollabControllerFactory::Get();
    // A deadline of zero or less sets no timer.
    if (deadline <= 0 || !factory)
        return;
    std::weak_ptr<OVNetworkSocket*> self = mSelf;
    factory->CallAfter(deadline, [self] {
        if (const auto socket = self.lock(); socket && *socket)
            (*socket)->OnHandshakeDeadline();
    });
}

bool OVNetworkSocket::IsSecured() const
{
    StQueueSection section;
    return mChannel && mChannel->IsEstablished();
}

// Has no effect if the channel failed or was established before the timer ran.
void OVNetworkSocket::OnHandshakeDeadline()
{
    if (mChannel && !mBroken && !IsSecured())
        FailChannel(OVCollabSecureChannel::Failure::kTimedOut);
}

// Needed after each step that may leave bytes in the channel, as the channel sends nothing itself.
// The section covers just the taking; QueueSend enters its own.
void OVNetworkSocket::FlushChannel()
{
    if (!mImp || !mChannel)
        return;
    std::string bytes;
    {
        StQueueSection section;
        bytes = mChannel->TakeOutgoing();
    }
    if (bytes.empty())
        return;
    QueueSend(bytes);
    mImp->StartSending();
}

// Reports at most one failure: Break sets mBroken before the responder is called, so a further
// failure returns at the first test.
void OVNetworkSocket::FailChannel(OVCollabSecureChannel::Failure failure)
{
    if (mBroken)
        return;
    // The alert, if the channel made one, goes out before the connection
    // ends.
    FlushChannel();
    Break();
    if (mResponder)
        mResponder->OnChannelFailed(*this, failure);
}

bool OVNetworkSocket::IsConnected() const
{
    return mImp && mImp->IsConnected();
}

bool OVNetworkSocket::IsListening() const
{
    return mImp && mImp->IsListening();
}

OVNetworkAddress OVNetworkSocket::GetLocalAddress() const
{
    return mImp ? mImp->GetLocalAddress() : OVNetworkAddress();
}

OVNetworkAddress OVNetworkSocket::GetPeerAddress() const
{
    return mImp ? mImp->GetPeerAddress() : OVNetworkAddress();
}

void OVNetworkSocket::NotifyDataAvailable()
{
    if (mResponder)
        mResponder->HandleData(*this);
}

void OVNetworkSocket::NotifyIncomingConnection()
{
    if (mResponder)
        mResponder->OnIncomingConnection();
}

void OVNetworkSocket::NotifyDisconnected()
{
    // Gone before the handshake ended: the channel failed, and the
    // responder hears that first.
    if (mChannel && !mBroken && !IsSecured())
        FailChannel(OVCollabSecureChannel::Failure::kClosed);
    if (mResponder)
        mResponder->OnDisconnected(*this);
}

// Compares the transport object, not the addresses. Two sockets without a transport and with the
// same responder count as equal.
bool OVNetworkSocket::IsEqual(const OVNetworkSocket& other) const
{
    return mImp.get() == other.mImp.get() && mResponder == other.mResponder;
}

void OVNetworkSocket::SendPacket(const OVCollabPacket& packet)
{
    SendBytes(packet.Serialize());
}

void OVNetworkSocket::SendBytes(const std::string& bytes)
{
    if (!mImp)
        return;
    if (mChannel) {
        {
            StQueueSection section;
            // A failed channel takes nothing: never the clear text.
            if (mBroken)
                return;
            mChannel->Send(bytes);
        }
        FlushChannel();
        return;
    }
    QueueSend(bytes);
    mImp->StartSending();
}

// Copies from the queue without taking anything, across chunk borders. With chunks of 3 and 5
// bytes, offset 4 and count 2, the first chunk is skipped, skip becomes 1, and two bytes are
// copied from index 1 of the second. It enters no section itself; TakePacket holds one around it.
bool OVNetworkSocket::PeekBytes(std::size_t offset, std::size_t count, std::string& bytes) const
{
    if (mReceivedSize < offset + count)
        return false;
    bytes.clear();
    bytes.reserve(count);
    std::size_t skip = offset;
    for (const std::string& chunk : mReceiveQueue) {
        if (bytes.size() == count)
            break;
        if (skip >= chunk.size()) {
            skip -= chunk.size();
            continue;
        }
        const std::size_t take = std::min(chunk.size() - skip, count - bytes.size());
        bytes.append(chunk, skip, take);
        skip = 0;
    }
    return true;
}

bool OVNetworkSocket::PeekWord(std::size_t offset, std::uint32_t& value) const
{
    std::string bytes;
    if (!PeekBytes(offset, 4, bytes))
        return false;
    std::uint32_t wire = 0;
    // Copied rather than cast, since the bytes need not be aligned for a 32-bit read.
    std::memcpy(&wire, bytes.data(), sizeof wire);
    value = OVCollabControllerFactory::NetworkToHost32(wire);
    return true;
}

// The send queue is left alone, so an alert that FailChannel has just queued is not thrown away
// here.
void OVNetworkSocket::Break()
{
    mBroken = true;
    mReceiveQueue.clear();
    mReceivedSize = 0;
    if (mImp)
        mImp->Close();
}

// A packet is the name's length, the name, the kind, the data's length and the data, each number 4
// bytes. With a name of 8 bytes and 5 of data, the data's length is at offset 16 and the packet
// ends after 25. The caller's packet is changed only on success.
bool OVNetworkSocket::TakePacket(OVCollabPacket& packet)
{
    StQueueSection section;
    if (mBroken)
        return false;
    // The lengths are looked at where they wait, so that nothing is taken
    // until the packet's last byte is there, however many tries that takes.
    std::uint32_t nameLength = 0;
    if (!PeekWord(0, nameLength))
        return false;
    if (nameLength > kMaxNameLength) {
        Refuse(std::string(), nameLength);
        return false;
    }
    // The name decides how much data may follow: it is looked at before any
    // of the data is kept.
    std::string name;
    if (!PeekBytes(4, nameLength, name))
        return false;
    std::uint32_t dataLength = 0;
    if (!PeekWord(8 + std::size_t{nameLength}, dataLength))
        return false;
    std::uint32_t limit = kMaxDataLength;
    if (mResponder)
        limit = std::min(limit, mResponder->GetDataLimit(*this, name));
    // Refused as soon as the length is known, without waiting for the data to pile up.
    if (dataLength > limit) {
        Refuse(name, dataLength);
        return false;
    }
    if (mReceivedSize < 12 + std::size_t{nameLength} + dataLength)
        return false;
    char word[4];
    std::uint32_t wire = 0;
    OVCollabPacket read;
    // The name's length is already known; this read just takes it off the queue, as the one before
    // mDataLength does.
    ReadBytes(word, sizeof word);
    read.mNameLength = nameLength;
    read.mName.resize(nameLength);
    ReadBytes(read.mName.data(), nameLength);
    ReadBytes(word, sizeof word);
    std::memcpy(&wire, word, sizeof wire);
    read.mKind = static_cast<std::int32_t>(OVCollabControllerFactory::NetworkToHost32(wire));
    ReadBytes(word, sizeof word);
    read.mDataLength = dataLength;
    read.mData.resize(dataLength);
    ReadBytes(read.mData.data(), dataLength);
    packet = std::move(read);
    return true;
}

void OVNetworkSocket::Refuse(const std::string& name, std::uint32_t length)
{
    // Broken before the responder hears of it, so a call back into TakePacket returns false.
    Break();
    if (mResponder)
        mResponder->OnOversized(*this, name, length);
}

// Gives the same invalid packet whether the bytes are incomplete or were refused.
OVCollabPacket OVNetworkSocket::ReadPacket()
{
    OVCollabPacket packet;
    if (!TakePacket(packet))
        return OVCollabPacket::Invalid();
    return packet;
}

void OVNetworkSocket::OnBytesArrived(const std::string& bytes)
{
    if (!mChannel) {
        OnDataReceived(bytes);
        return;
    }
    std::string plain;
    bool received = false;
    {
        StQueueSection section;
        if (mBroken)
            return;
        received = mChannel->Receive(bytes, plain);
    }
    // On failure, plain text the channel may have added in this call is not delivered.
    if (!received) {
        FailChannel(mChannel->GetFailure());
        return;
    }
    // The handshake's answers, and what waited for it to end.
    FlushChannel();
    // During the handshake plain is usually empty, which OnDataReceived ignores.
    OnDataReceived(plain);
}

void OVNetworkSocket::OnDataReceived(const std::string& bytes)
{
    if (bytes.empty())
        return;
    StQueueSection section;
    if (mBroken)
        return;
    mReceiveQueue.push_back(bytes);
    mReceivedSize += bytes.size();
    // A turn already waits: it takes these too.
    if (!mContinuing)
        HandleReceived();
}

// Offers packets until the responder returns false or has taken its share of bytes. The rest then
// waits for a new turn through CallAfter, so one busy connection does not hold up the event loop.
// Without a factory it goes on in the same turn.
void OVNetworkSocket::HandleReceived()
{
    OVCollabControllerFactory* factory = OVCollabControllerFactory::Get();
    const std::size_t share =
        mResponder ? mResponder->GetTurnShare() : std::numeric_limits<std::size_t>::max();
    std::size_t taken = 0;
    while (mResponder && !mBroken) {
        const std::size_t before = mReceivedSize;
        if (!mResponder->HandleData(*this))
            break;
        // Going from 300 bytes to 180 counts 120. The minimum keeps the unsigned difference from
        // wrapping if more bytes arrived during the call.
        taken += before - std::min(before, mReceivedSize);
        if (taken >= share && mReceivedSize > 0 && factory) {
            // Stops OnDataReceived from starting a second loop while this turn waits.
            mContinuing = true;
            std::weak_ptr<OVNetworkSocket*> self = mSelf;
            factory->CallAfter(0, [self] {
                const auto socket = self.lock();
                if (!socket || !*socket)
                    return;
                OVNetworkSocket& owner = **socket;
                // Cleared first, so that HandleReceived can set it again if yet another turn is
                // needed.
                owner.mContinuing = false;
                owner.HandleReceived();
                // All taken: the transport reads on.
                if (!owner.mContinuing && owner.mImp)
                    owner.mImp->ResumeDelivery();
            });
            return;
        }
    }
}

std::size_t OVNetworkSocket::QueueSend(const std::string& bytes)
{
    StQueueSection section;
    mSendQueue.push_back(bytes);
    return mSendQueue.size();
}

// Goes to the front to keep the stream in order: if "abc" of a taken "abcdef" was sent, "def" must
// leave before the next chunk.
void OVNetworkSocket::PutBackUnsent(const std::string& bytes)
{
    if (bytes.empty())
        return;
    StQueueSection section;
    mSendQueue.push_front(bytes);
}

// Adds up the three places where bytes can wait: the transport, the channel before its handshake
// is over, and the send queue.
std::size_t OVNetworkSocket::GetBytesWaitingToSend() const
{
    StQueueSection section;
    std::size_t waiting = mImp ? mImp->GetBytesToWrite() : 0;
    if (mChannel)
        waiting += mChannel->GetPendingBytes();
    for (const std::string& chunk : mSendQueue)
        waiting += chunk.size();
    return waiting;
}

std::string OVNetworkSocket::TakeNextToSend()
{
    StQueueSection section;
    if (mSendQueue.empty())
        return std::string();
    std::string chunk = std::move(mSendQueue.front());
    mSendQueue.pop_front();
    return chunk;
}

// All or nothing: with fewer than count bytes it returns 0 and leaves the buffer alone. Taking 4
// from chunks of 3 and 5 removes the first, cuts one byte off the second and leaves 4.
std::size_t OVNetworkSocket::ReadBytes(char* buffer, std::size_t count)
{
    StQueueSection section;
    if (mReceivedSize < count)
        return 0;
    std::size_t copied = 0;
    while (copied < count) {
        std::string& chunk = mReceiveQueue.front();
        const std::size_t take = std::min(chunk.size(), count - copied);
        std::memcpy(buffer + copied, chunk.data(), take);
        copied += take;
        if (take == chunk.size())
            mReceiveQueue.pop_front();
        else
            chunk.erase(0, take);
    }
    mReceivedSize -= count;
    return count;
}
