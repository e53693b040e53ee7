/*
 * Runs a collaboration server and raw socket clients in one process over loopback and checks
 * exactly which packets each client receives. The fixture starts the server on a free port and
 * answers its join question from test fields; each client records what arrives. The server tests
 * follow one rhythm: send, run the event loop until an effect shows, then compare the recorded
 * packets. The last test uses no server and feeds bytes straight into a socket from a second
 * thread.
 */
#include "LiveSessionSupport.h"
#include "LiveWire.h"
#include "OMThreadSyncFactory.h"
#include "OVCollabServer.h"
#include "OVThreadSyncFactory.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace {

// A server on 127.0.0.1 with the Qt transport; writers are let in as the
// test's question answers.
class LiveServerTest : public testing::Test
{
protected:
    LiveServerTest()
    {
        mServer = std::make_unique<OVCollabServer>();
        mServer->SetInvitationKey(LiveTestKey(kLiveTestCode));
        // The callback reads mAllow when it is asked, so a test changes the answer by setting the
        // field, without installing a new question.
        mServer->SetJoinQuestion([this](const std::string& name, const std::string& address) {
            mAsked.push_back(name + "@" + address);
            return mAllow;
        });
        // Port 0 lets the system choose a free port; the real number must then be read back from
        // the listening address.
        EXPECT_TRUE(mServer->Listen(OVNetworkAddress("127.0.0.1", 0)));
        mPort = mServer->GetListeningAddress().mPort;
    }
    ~LiveServerTest() override
    {
        // The server goes while the factory is still installed, and the loop runs in between so
        // that events left by its closing can be handled.
        mServer.reset();
        ProcessEventsFor(10);
        OVCollabFactory::Install(nullptr);
    }

    // Three writers let in, each having heard only the acknowledgement.
    void JoinThree()
    {
        for (std::size_t i = 0; i < mWriters.size(); ++i)
            ASSERT_TRUE(mWriters[i].Join(mPort, "W" + std::to_string(i)));
        ASSERT_TRUE(ProcessEventsUntil([&] { return mServer->GetAdmittedCount() == 3; }));
        // Each writer's "add user" reached the writers in before it.
        ASSERT_TRUE(ProcessEventsUntil([&] { return mWriters[0].Count(kCollabAddUser) == 2; }));
        // Drops the acknowledgements and announcements, so that later counts start at zero.
        for (RawParticipant& writer : mWriters)
            writer.mPackets.clear();
    }

    // Installed before the writers' sockets ask it for their transports.
    struct InstalledFactory
    {
        InstalledFactory() { OVCollabFactory::Install(std::make_unique<LiveTestFactory>()); }
    } mInstalled;
    std::unique_ptr<OVCollabServer> mServer;
    int mPort = 0;
    bool mAllow = true;
    std::vector<std::string> mAsked;
    std::array<RawParticipant, 3> mWriters;
};

TEST_F(LiveServerTest, EachConnectionIsAcknowledgedWithTheProtocolVersion)
{
    RawParticipant writer;
    // Connect sends no "add user", so the acknowledgement is the answer to the connection alone.
    ASSERT_TRUE(writer.Connect(mPort));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !writer.mPackets.empty(); }));
    EXPECT_EQ(writer.mPackets[0].mName, kCollabAcknowledgement);
    // The version comes from LiveTestFactory's mVersion.
    EXPECT_EQ(writer.mPackets[0].mData, "9.0.9");
    EXPECT_EQ(writer.mPackets[0].mKind, kCollabKindEveryone);
}

TEST_F(LiveServerTest, PacketsAreRelayedByTheirKind)
{
    JoinThree();
    struct Case
    {
        int mKind;
        std::array<int, 3> mReceived;
    };
    // Writer 0 sends. Kind 2 reaches the two others but not the sender, kind 1 also comes back to
    // the sender, and kind 0 reaches nobody.
    const std::vector<Case> cases{{2, {0, 1, 1}}, {1, {1, 1, 1}}, {0, {0, 0, 0}}};
    for (const Case& c : cases) {
        const std::string name = "probe " + std::to_string(c.mKind);
        mWriters[0].Send(name, "x", c.mKind);
        // A kind-1 marker after it: once every writer has it, the probe was
        // relayed or dropped.
        mWriters[0].Send("marker", std::to_string(c.mKind), kCollabKindEveryone);
        ASSERT_TRUE(ProcessEventsUntil([&] {
            for (const RawParticipant& writer : mWriters)
                if (writer.Count("marker") == 0)
                    return false;
            return true;
        }));
        for (std::size_t i = 0; i < mWriters.size(); ++i)
            EXPECT_EQ(mWriters[i].Count(name), c.mReceived[i])
                << "kind " << c.mKind << " writer " << i;
        // The marker's name is the same in each case, so one left over would end the next wait
        // before its probe was relayed.
        for (RawParticipant& writer : mWriters)
            writer.mPackets.clear();
    }
}

TEST_F(LiveServerTest, AWriterTheHostRefusesOrLeavesUnansweredGetsOnlyTheAcknowledgement)
{
    // The member is the witness: what it does or doesn't hear shows whether an outsider was
    // announced.
    RawParticipant member;
    ASSERT_TRUE(member.Join(mPort, "Member"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return mServer->GetAdmittedCount() == 1; }));

    // Refused: closed at once.
    mAllow = false;
    RawParticipant refused;
    ASSERT_TRUE(refused.Join(mPort, "Stranger"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return refused.mDisconnects > 0; }));
    EXPECT_EQ(mAsked.back(), "Stranger@127.0.0.1");
    member.Send(kCollabChat, "Member: secret", kCollabKindEveryone);
    // The member's own chat comes back to it, which shows that the server has relayed it before
    // the outsider's packets are checked.
    ASSERT_TRUE(ProcessEventsUntil([&] { return member.Count(kCollabChat) == 1; }));
    EXPECT_EQ(refused.Names(), std::vector<std::string>{kCollabAcknowledgement});
    EXPECT_EQ(member.Count(kCollabAddUser), 0) << "the refused writer is announced to nobody";

    // Unanswered: the question is still open when the deadline closes the
    // connection; the late Allow lets nobody in.
    mServer->SetAdmissionTimeout(100);
    // The question runs the loop for 400 against a timeout of 100, so the deadline passes while
    // the callback is still on the stack; only then does it return true.
    mServer->SetJoinQuestion([this](const std::string& name, const std::string&) {
        mAsked.push_back(name);
        ProcessEventsFor(400);
        return true;
    });
    RawParticipant unanswered;
    ASSERT_TRUE(unanswered.Join(mPort, "Silent"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return unanswered.mDisconnects > 0; }));
    // Gives the late answer time to take effect, so that the counts below would show a wrongly
    // admitted writer.
    ProcessEventsFor(500);
    EXPECT_EQ(mServer->GetAdmittedCount(), 1u);
    EXPECT_EQ(mServer->GetConnectionCount(), 1u);
    member.Send(kCollabChat, "Member: again", kCollabKindEveryone);
    ASSERT_TRUE(ProcessEventsUntil([&] { return member.Count(kCollabChat) == 2; }));
    EXPECT_EQ(unanswered.Names(), std::vector<std::string>{kCollabAcknowledgement});
}

TEST_F(LiveServerTest, BadBytesCloseOnlyTheirConnectionAndNamelessPacketsAreSkipped)
{
    JoinThree();
    struct Case
    {
        const char* mWhat;
        std::string mBytes;
        bool mCloses;
    };
    // In the second case the length claims 4294967295 bytes but only four follow, so the server
    // must close without waiting for the rest. The third is complete, with name, kind 1 and empty
    // data, so only the name's size can close it.
    const std::vector<Case> cases{
        {"a nameless packet between two",
         LiveWire("one", 1, "") + LiveWire("", 1, "zzz") + LiveWire("two", 1, ""), false},
        {"a length of 0xFFFFFFFF", LiveWord(0xFFFFFFFF) + "junk", true},
        {"a name of 2 KiB", LiveWord(2048) + std::string(2048, 'n') + LiveWord(1) + LiveWord(0),
         true},
    };
    for (const Case& c : cases) {
        // Measured anew for each case, so the wait below doesn't depend on how the previous sender
        // left.
        const std::size_t before = mServer->GetAdmittedCount();
        RawParticipant sender;
        ASSERT_TRUE(sender.Join(mPort, "Sender"));
        ASSERT_TRUE(ProcessEventsUntil([&] { return mServer->GetAdmittedCount() == before + 1; }))
            << c.mWhat;
        // The sender's announcement reaches every writer before the case.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            for (const RawParticipant& writer : mWriters)
                if (writer.Count(kCollabAddUser) == 0)
                    return false;
            return true;
        })) << c.mWhat;
        for (RawParticipant& writer : mWriters)
            writer.mPackets.clear();
        sender.SendBytes(c.mBytes);
        if (c.mCloses) {
            EXPECT_TRUE(ProcessEventsUntil([&] { return sender.mDisconnects > 0; })) << c.mWhat;
        } else {
            EXPECT_TRUE(ProcessEventsUntil([&] { return mWriters[1].Count("two") == 1; }))
                << c.mWhat;
            // The exact list shows that the nameless packet was dropped whole: "two" behind it was
            // still read from the right place.
            EXPECT_EQ(mWriters[1].Names(), (std::vector<std::string>{"one", "two"}));
        }
        // The others still talk.
        mWriters[0].Send("after", "", kCollabKindOthers);
        EXPECT_TRUE(ProcessEventsUntil([&] { return mWriters[2].Count("after") == 1; })) << c.mWhat;
        sender.mSocket->Close();
        // Lets the server notice the departure before the next case counts its writers.
        ProcessEventsFor(20);
    }
}

TEST(LiveSocketThreadTest, ATransportDeliveringFromItsOwnThreadIsSerialised)
{
    // The queues' sections on the real thread factory: a reader thread
    // delivers while the main thread queues sends; every packet is read
    // whole and in order, and the nested section of a read inside a
    // delivery lets the delivering thread in.
    struct Counter : OVSocketResponder
    {
        void OnIncomingConnection() override {}
        bool HandleData(OVNetworkSocket& socket) override
        {
            OVCollabPacket packet;
            // False means that no whole packet has arrived yet, as after the first fragment of
            // each delivery below.
            if (!socket.TakePacket(packet))
                return false;
            mData.push_back(packet.mData);
            return true;
        }
        void OnDisconnected(OVNetworkSocket&) override {}
        std::vector<std::string> mData;
    } counter;
    OVThreadSyncFactory::SetInstance(new OMThreadSyncFactory);
    OVCollabFactory::Install(std::make_unique<LiveTestFactory>());
    {
        // The inner scope destroys the socket before the factories it was made under are taken
        // away.
        OVNetworkSocket socket(&counter);
        std::thread reader([&] {
            for (int i = 0; i < 500; ++i) {
                const std::string wire = LiveWire("n", 1, std::to_string(i));
                // Three bytes can't hold a whole packet, so each one has to be put together from
                // two deliveries.
                socket.GetImp()->DeliverReceivedBytes(wire.substr(0, 3));
                socket.GetImp()->DeliverReceivedBytes(wire.substr(3));
            }
        });
        for (int i = 0; i < 500; ++i) {
            socket.QueueSend("x");
            // Each send is taken straight back, so the queue is worked 500 times while the reader
            // may be delivering.
            EXPECT_EQ(socket.TakeNextToSend(), "x");
        }
        // The join comes before mData is read, since no delivery can add to it afterwards.
        reader.join();
        // Stops the test on a wrong count, so the loop below can't index past the end.
        ASSERT_EQ(counter.mData.size(), 500u);
        for (int i = 0; i < 500; ++i)
            EXPECT_EQ(counter.mData[static_cast<std::size_t>(i)], std::to_string(i));
    }
    OVCollabFactory::Install(nullptr);
    OVThreadSyncFactory::DeleteInstance();
}

} // namespace
