/*
 * Checks how bytes become packets and packets become bytes, with a recording transport in place of
 * a network. Incoming bytes enter through OnDataReceived(), which queues them and calls the
 * responder until it returns false; the responder takes one complete packet per call. With no
 * responder, the bytes stay queued for ReadPacket() and ReadBytes(). A length over its limit
 * breaks the socket for good: it closes, drops its queue and ignores later bytes. The client tests
 * run the same road through OVCollabClient, which queues packets until its session is active.
 */
#include "OVNetworkSocket.h"
#include "LiveFakeFactory.h"
#include "LiveWire.h"
#include "OVCollabClient.h"
#include "OVCollabController.h"
#include "OVCollabPacket.h"
#include "OVCollabPacketLimits.h"
#include "OVNetworkAddress.h"
#include "OVSocketResponder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Takes every complete packet, as the server and client do, and counts the
// calls.
class PacketRecorder : public OVSocketResponder
{
public:
    void OnIncomingConnection() override {}
    bool HandleData(OVNetworkSocket& socket) override
    {
        ++mCalls;
        OVCollabPacket packet;
        // False means that no complete packet is left, which ends the socket's round of calls.
        // Returning true without taking a packet would have it ask again about the same bytes.
        if (!socket.TakePacket(packet))
            return false;
        mPackets.push_back(packet);
        return true;
    }
    void OnDisconnected(OVNetworkSocket&) override {}

    std::vector<OVCollabPacket> mPackets;
    int mCalls = 0;
};

// Installs the fake factory before each test body makes a socket, as a socket gets its transport
// when it is constructed.
class NetworkSocketTest : public testing::Test
{
protected:
    StLiveFakeFactory mFactory;
    PacketRecorder mRecorder;
};

TEST_F(NetworkSocketTest, PacketsGoOnTheWireBigEndianWithNothingBetween)
{
    struct Case
    {
        std::string mName;
        std::string mData;
        std::int32_t mKind;
        std::string mWire;
    };
    // The last case is spelled out byte by byte, as a check on LiveWire() itself: 4 + 7 + 4 + 4 +
    // 2 = 21. The count keeps the zero bytes, and the literal is split after \x07 because the "c"
    // of "command" would otherwise be read as another hex digit.
    const std::vector<Case> cases{
        {"", "", 0, std::string(12, '\0')},
        {"chat", "Ann: hi", 1, LiveWire("chat", 1, "Ann: hi")},
        {"command", std::string("\0\x01", 2), 2,
         std::string("\0\0\0\x07"
                     "command"
                     "\0\0\0\x02"
                     "\0\0\0\x02"
                     "\0\x01",
                     21)},
    };
    for (const Case& c : cases) {
        const OVCollabPacket packet(c.mName, c.mData, c.mKind);
        EXPECT_EQ(packet.Serialize(), c.mWire) << c.mName;
        EXPECT_EQ(packet.mNameLength, c.mName.size());
        EXPECT_EQ(packet.mDataLength, c.mData.size());
    }
    // Three words of four bytes each: name length, kind and data length.
    EXPECT_EQ(OVCollabPacket("", "", 0).Serialize().size(), 12u);

    OVNetworkSocket socket(&mRecorder);
    socket.SendPacket(OVCollabPacket("chat", "Ann: hi", 1));
    EXPECT_EQ(mFactory.Factory().mLastImp->mSent, LiveWire("chat", 1, "Ann: hi"));
}

TEST_F(NetworkSocketTest, AnAddressOfFourNumbersIsWrittenDotted)
{
    const OVNetworkAddress address(127, 0, 0, 1, 52000);
    EXPECT_EQ(address.mHost, "127.0.0.1");
    EXPECT_EQ(address.mPort, 52000);
    EXPECT_EQ(OVNetworkAddress(192, 168, 10, 255, 0).mHost, "192.168.10.255");
}

TEST_F(NetworkSocketTest, APacketIsReadOnlyOnceItsLastByteCame)
{
    // Every cut: inside the name's length, the name, the kind, the data's
    // length and the data.
    const std::string wire = LiveWire("chat", 1, "Ann: hello");
    // The wire is 12 + 4 + 10 = 26 bytes, so the cuts run from 1 to 25 and both parts always hold
    // something.
    for (std::size_t cut = 1; cut < wire.size(); ++cut) {
        PacketRecorder recorder;
        OVNetworkSocket socket(&recorder);
        socket.OnDataReceived(wire.substr(0, cut));
        EXPECT_TRUE(recorder.mPackets.empty()) << cut;
        EXPECT_EQ(socket.GetReceivedSize(), cut) << "the queue is as it was, cut " << cut;
        // Asking for a packet too early must not use up the part that has come, or the rest could
        // never complete it.
        EXPECT_TRUE(socket.ReadPacket().IsInvalid());
        EXPECT_EQ(socket.GetReceivedSize(), cut);
        socket.OnDataReceived(wire.substr(cut));
        ASSERT_EQ(recorder.mPackets.size(), 1u) << cut;
        EXPECT_EQ(recorder.mPackets[0].mName, "chat");
        EXPECT_EQ(recorder.mPackets[0].mKind, 1);
        EXPECT_EQ(recorder.mPackets[0].mData, "Ann: hello");
        EXPECT_EQ(socket.GetReceivedSize(), 0u);
    }
}

TEST_F(NetworkSocketTest, PacketsInOneChunkAreAllHandledInThatDelivery)
{
    OVNetworkSocket socket(&mRecorder);
    // The last 7 bytes are the name's length and "cha", the start of a third packet, which stays
    // queued.
    socket.OnDataReceived(LiveWire("chat", 1, "a") + LiveWire("chat", 1, "b") +
                          LiveWire("chat", 1, "c").substr(0, 7));
    ASSERT_EQ(mRecorder.mPackets.size(), 2u);
    EXPECT_EQ(mRecorder.mPackets[0].mData, "a");
    EXPECT_EQ(mRecorder.mPackets[1].mData, "b");
    // The responder was asked until it found nothing complete.
    EXPECT_EQ(mRecorder.mCalls, 3);
    EXPECT_EQ(socket.GetReceivedSize(), 7u);
}

TEST_F(NetworkSocketTest, ANamelessPacketIsConsumedAndThoseAfterItRead)
{
    OVNetworkSocket socket(nullptr);
    socket.OnDataReceived(LiveWire("chat", 1, "a") + LiveWire("", 2, "xyz") +
                          LiveWire("chat", 1, "b"));
    EXPECT_EQ(socket.ReadPacket().mData, "a");
    const OVCollabPacket nameless = socket.ReadPacket();
    // An empty name is not the mark of "nothing to read". Were the two mixed up, a reader would
    // stop here and never reach "b".
    EXPECT_FALSE(nameless.IsInvalid());
    EXPECT_EQ(nameless.mName, "");
    EXPECT_EQ(nameless.mData, "xyz");
    EXPECT_EQ(socket.ReadPacket().mData, "b");
    EXPECT_TRUE(socket.ReadPacket().IsInvalid());
}

TEST_F(NetworkSocketTest, OversizedLengthsCloseTheConnectionAndKeepNothing)
{
    const std::string after = LiveWire("chat", 1, "later");
    // A name length that would be -1 if read as signed, a name too long though all its bytes came,
    // and a data length one byte over 64 MiB with hardly any data behind it.
    const std::vector<std::string> cases{
        LiveWord(0xFFFFFFFF) + "x",
        LiveWord(2048) + std::string(2048, 'n') + LiveWord(1) + LiveWord(0),
        LiveWord(4) + "chat" + LiveWord(1) + LiveWord(64u * 1024u * 1024u + 1u) + "d",
    };
    for (const std::string& bytes : cases) {
        PacketRecorder recorder;
        OVNetworkSocket socket(&recorder);
        // Taken right after the socket is made, while the newest transport is still this socket's.
        RecordingSocketImp* imp = mFactory.Factory().mLastImp;
        socket.OnDataReceived(LiveWire("chat", 1, "first") + bytes);
        // The good packet ahead of the bad length is still delivered, though both came in one
        // chunk.
        ASSERT_EQ(recorder.mPackets.size(), 1u);
        EXPECT_TRUE(socket.IsBroken());
        EXPECT_TRUE(imp->mClosed);
        EXPECT_EQ(socket.GetReceivedSize(), 0u);
        // A well-formed packet changes nothing now: past a bad length there is no telling where
        // the next packet starts.
        socket.OnDataReceived(after);
        EXPECT_EQ(recorder.mPackets.size(), 1u);
        EXPECT_EQ(socket.GetReceivedSize(), 0u);
    }
    // The largest allowed name still reads.
    OVNetworkSocket socket(&mRecorder);
    const std::string name(OVNetworkSocket::kMaxNameLength, 'n');
    socket.OnDataReceived(LiveWire(name, 1, ""));
    ASSERT_EQ(mRecorder.mPackets.size(), 1u);
    EXPECT_EQ(mRecorder.mPackets[0].mName, name);
}

TEST_F(NetworkSocketTest, ReadingMoreThanIsQueuedTakesNothing)
{
    OVNetworkSocket socket(nullptr);
    socket.OnDataReceived("abc");
    socket.OnDataReceived("de");
    char buffer[8] = {};
    // All or nothing: with 5 bytes queued, a request for 6 gets 0 and leaves the 5. The request
    // for 4 then crosses from the first chunk into the second.
    EXPECT_EQ(socket.ReadBytes(buffer, 6), 0u);
    EXPECT_EQ(socket.GetReceivedSize(), 5u);
    EXPECT_EQ(socket.ReadBytes(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(socket.ReadBytes(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 'e');
    EXPECT_EQ(socket.ReadBytes(buffer, 1), 0u);
}

TEST_F(NetworkSocketTest, AChunkPutBackGoesOutFirst)
{
    OVNetworkSocket socket(nullptr);
    EXPECT_EQ(socket.TakeNextToSend(), "");
    // Returns how many chunks are now waiting.
    EXPECT_EQ(socket.QueueSend("one"), 1u);
    EXPECT_EQ(socket.QueueSend("two"), 2u);
    EXPECT_EQ(socket.TakeNextToSend(), "one");
    // Stands for a write that took only the "o" of "one": the rest must go out before "two", or
    // the stream would be scrambled.
    socket.PutBackUnsent("ne");
    // Putting back nothing must not add a chunk, since an empty one reads as the end of the queue
    // and would hold up "two".
    socket.PutBackUnsent("");
    EXPECT_EQ(socket.TakeNextToSend(), "ne");
    EXPECT_EQ(socket.TakeNextToSend(), "two");
    EXPECT_EQ(socket.TakeNextToSend(), "");
}

TEST_F(NetworkSocketTest, AClientKeepsPacketsInOrderUntilItsSessionIsActive)
{
    // No session is started on this controller, so its client only queues what it is sent.
    OVCollabController controller;
    OVCollabClient& client = controller.GetClient();
    EXPECT_TRUE(client.PopPacket().IsInvalid());
    client.GetSocket().OnDataReceived(LiveWire(kCollabAcknowledgement, 1, "9.0.9") +
                                      LiveWire("", 2, "ignored") +
                                      LiveWire(kCollabChat, 1, "Ann: hi"));
    EXPECT_TRUE(client.IsAcknowledged());
    // Three packets came in and two are kept: the nameless one is dropped. The acknowledgement is
    // noted on arrival and still queued for the session.
    ASSERT_EQ(client.GetQueuedCount(), 2u);
    EXPECT_EQ(client.PopPacket().mName, kCollabAcknowledgement);
    EXPECT_EQ(client.PopPacket().mData, "Ann: hi");
    EXPECT_TRUE(client.PopPacket().IsInvalid());
}

TEST_F(NetworkSocketTest, WithoutAFactoryASocketDoesNothing)
{
    // Done before the socket is made, so that it finds no factory to give it a transport.
    OVCollabFactory::Install(nullptr);
    OVNetworkSocket socket(&mRecorder);
    EXPECT_FALSE(socket.Connect(OVNetworkAddress("127.0.0.1", 52000)));
    EXPECT_FALSE(socket.Listen(OVNetworkAddress("127.0.0.1", 52000)));
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.GetPeerAddress().mHost, "");
    socket.SendPacket(OVCollabPacket("chat", "x", 1));
    // With no transport the packet is dropped, not queued for later.
    EXPECT_EQ(socket.TakeNextToSend(), "");
}

// Each packet name has a limit of its own: a packet at it reads, one byte
// more closes the connection as soon as the packet's head has come, before
// any of its data is kept.
TEST(NetworkSocketLimitTest, EachPacketNameIsHeldToItsOwnLimitFromItsHead)
{
    StLiveFakeFactory factory;
    // The last name is in no list, yet it must have a limit too.
    const std::vector<std::string> names{
        kCollabAcknowledgement, kCollabAddUser,        kCollabUpdateUser,    kCollabChat,
        kCollabDisconnect,      kCollabRequestControl, kCollabChangeControl, kCollabReleaseControl,
        kCollabSessionStart,    kCollabDocumentTitle,  kCollabDocument,      kCollabCommand,
        "a name nobody knows"};
    for (const std::string& name : names) {
        const std::uint32_t limit = OVCollabPacketLimits::DataLimit(name);
        EXPECT_LE(limit, OVCollabPacketLimits::kMaxScriptBytes) << name;
        // A script's worth is tried past its limit only.
        if (limit <= OVCollabPacketLimits::kMaxChatBytes) {
            // This controller lives only in this block, so the test past the limit starts with a
            // fresh socket and an empty queue. Where the limit is 0, the packet sent here has no
            // data at all.
            OVCollabController controller;
            OVCollabClient& client = controller.GetClient();
            client.GetSocket().OnDataReceived(LiveWire(name, 2, std::string(limit, 'x')));
            EXPECT_EQ(client.GetQueuedCount(), 1u) << name;
            EXPECT_FALSE(client.GetSocket().IsBroken()) << name;
        }
        OVCollabController controller;
        OVCollabClient& client = controller.GetClient();
        // Announces one byte too many and sends none of them, so the length alone must close the
        // connection.
        const std::string head = LiveWord(static_cast<std::uint32_t>(name.size())) + name +
                                 LiveWord(2) + LiveWord(limit + 1);
        // The head a byte at a time: nothing closes before the length.
        for (std::size_t i = 0; i + 1 < head.size(); ++i) {
            client.GetSocket().OnDataReceived(head.substr(i, 1));
            ASSERT_FALSE(client.GetSocket().IsBroken()) << name << " at " << i;
        }
        client.GetSocket().OnDataReceived(head.substr(head.size() - 1));
        EXPECT_TRUE(client.GetSocket().IsBroken()) << name;
        EXPECT_EQ(client.GetSocket().GetReceivedSize(), 0u) << name;
        EXPECT_EQ(client.GetQueuedCount(), 0u) << name;
    }
    // The small ones are small: a chat message is a few KiB, a name less.
    EXPECT_EQ(OVCollabPacketLimits::DataLimit(kCollabChat), 4096u);
    EXPECT_EQ(OVCollabPacketLimits::DataLimit(kCollabAddUser), 256u);
    // A limit of zero still lets the packet itself through, but a single byte of data closes the
    // connection.
    EXPECT_EQ(OVCollabPacketLimits::DataLimit(kCollabReleaseControl), 0u);
}

} // namespace
