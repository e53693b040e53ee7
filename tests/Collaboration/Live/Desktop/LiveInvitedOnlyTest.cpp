// Hostile writers against a host's session on 127.0.0.1: peers of the
// tests' own, let in by the host, that speak the packets out of turn, in
// other writers' names, over their sizes or not at all. Each is closed and
// logged; the host keeps control, its script and its event loop.

#include "LiveSessionSupport.h"
#include "LiveWire.h"
#include "OMCollabChatDialog.h"
#include "OVCollabPacketLimits.h"
#include "OVPredefinedRangeSpecs.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

std::string InvitedCommand(int start, int end, const std::string& tokenBody)
{
    return LiveWord(static_cast<std::uint32_t>(start)) + LiveWord(static_cast<std::uint32_t>(end)) +
           LiveWord(static_cast<std::uint32_t>(tokenBody.size())) + tokenBody;
}

std::string InvitedString(const std::string& text)
{
    return LiveWord(static_cast<std::uint32_t>(text.size())) + text;
}

// The fuzz findings of the command target: a "ScrapPaste" whose scrap is
// absent (a frame of -1) or lies past the token's end.
const std::vector<std::string>& ScrapPasteFindings()
{
    static const std::vector<std::string> findings{
        std::string("\x7F\xFF\xFF\xFF\x80\x00\x00\x00\x00\x00\x00\x22\x00\x00\x00\x0A\x53\x63\x72"
                    "\x61\x70\x50\x61\x73\x74\x65\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00\xFF"
                    "\x00\x00\x00\x00\x00\x00\xF7\xFF\xFF\x74\x54\x65\x78\x74\x00\x00\x00\x68\x61"
                    "\x72\x54\x79\x70\x00\x00\x00\x00\x00\xF7\xFF\xFF\x74\x54\x65\x78\x74\x00\x00"
                    "\x00\x68\x61\x72\x54\x00\x00\x00\x00\x00\x79\x70\x00\x00\x00\x00\x00\x00\x00"
                    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x72\x69\x70\x74",
                    113),
        std::string("\x7F\xFF\xFF\xFF\x80\x00\x00\x00\x00\x00\x00\x22\x00\x00\x00\x0A\x53\x63\x72"
                    "\x61\x70\x50\x61\x73\x74\x65\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xA7\x0A\x00\xFF\xFF"
                    "\xFF\xFF\xFF\x02\x00\x00\x00\xFF\x00\x00\x00\x00\x07\x53\x65\x74\x54\x65\x78"
                    "\x74\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x72\x69\x78\x74",
                    75),
        std::string("\x7F\xFF\xFF\xFF\x80\x00\x00\x2E\x00\x00\x00\x0E\x00\x00\x00\x0A\x53\x63\x72"
                    "\x61\x70\x50\x61\x73\x74\x65\xFF\x00\x00\xFF\xFF\xFF\xFF\xFF\x00\x21\x02\x00"
                    "\x00\x07\x53\x65\x74\x08\x53\x63\x72\x69\x70\x74",
                    50),
    };
    return findings;
}

// A writer on a socket of its own, outside Qt, on a thread of its own: it
// goes through the session's channel with the code it is given, announces
// itself, and once started sends the packet again and again as fast as the
// host takes, reading and dropping whatever comes back.
class Flooder
{
public:
    Flooder(int port, const std::string& code, const std::string& name)
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        // Room in the network for a whole 1 MiB packet at once, where the
        // system allows it: a host that refuses a packet at its head closes
        // as soon as the head came, and a send buffer left to grow by itself
        // sometimes held only half of it by then.
        long most = 0;
        if (FILE* limit = std::fopen("/proc/sys/net/core/wmem_max", "r")) {
            if (std::fscanf(limit, "%ld", &most) != 1)
                most = 0;
            std::fclose(limit);
        }
        if (most >= 2L * 1024 * 1024) {
            const int room = 2 * 1024 * 1024;
            ::setsockopt(mSocket, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        mConnected =
            ::connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (!mConnected)
            return;
        ::fcntl(mSocket, F_SETFL, ::fcntl(mSocket, F_GETFL) | O_NONBLOCK);
        mThread = std::thread([this, key = LiveTestKey(code), name] { Run(key, name); });
    }
    ~Flooder()
    {
        Stop();
        ::close(mSocket);
    }
    Flooder(const Flooder&) = delete;
    Flooder& operator=(const Flooder&) = delete;

    bool IsConnected() const { return mConnected; }
    // Sends the packet again and again until Stop or the host closes.
    void Start(const std::string& packet)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mPacket = packet;
        }
        mFlooding = true;
        // The first packet goes out whole before the host's loop runs on:
        // a host that refuses at the head must not close before it is sent.
        for (int i = 0; i < 200 && mSent < packet.size() && !mClosed; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void Stop()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
    }

    // The bytes the network took once the flood started.
    std::atomic<std::size_t> mSent{0};
    std::atomic<bool> mClosed{false};

private:
    void Run(const std::string& key, const std::string& name)
    {
        OVCollabSecureChannel channel(OVCollabSecureChannel::Role::kJoiner, key);
        channel.Send(LiveWire(kCollabAddUser, 2, name));
        std::string out = channel.TakeOutgoing();
        std::string packet;
        char sink[65536];
        while (!mStop) {
            if (mFlooding && packet.empty()) {
                std::lock_guard<std::mutex> lock(mMutex);
                packet = mPacket;
            }
            // The next packet once the last has gone.
            if (!packet.empty() && channel.IsEstablished() && out.size() < 64 * 1024) {
                channel.Send(packet);
                out += channel.TakeOutgoing();
            }
            pollfd watch{mSocket, static_cast<short>(POLLIN | (out.empty() ? 0 : POLLOUT)), 0};
            if (::poll(&watch, 1, 10) <= 0)
                continue;
            if (watch.revents & (POLLERR | POLLHUP))
                break;
            if (watch.revents & POLLIN) {
                const ssize_t got = ::recv(mSocket, sink, sizeof sink, 0);
                if (got == 0 || (got < 0 && errno != EAGAIN))
                    break;
                std::string plain;
                if (got > 0 &&
                    !channel.Receive(std::string(sink, static_cast<std::size_t>(got)), plain))
                    break;
                out += channel.TakeOutgoing();
            }
            if ((watch.revents & POLLOUT) && !out.empty()) {
                const ssize_t now = ::send(mSocket, out.data(), out.size(), MSG_NOSIGNAL);
                if (now < 0 && errno != EAGAIN)
                    break;
                if (now > 0) {
                    out.erase(0, static_cast<std::size_t>(now));
                    if (!packet.empty())
                        mSent += static_cast<std::size_t>(now);
                }
            }
        }
        mClosed = true;
    }

    int mSocket = -1;
    bool mConnected = false;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mFlooding{false};
    std::mutex mMutex;
    std::string mPacket;
    std::thread mThread;
};

// The resident set of the process in bytes.
std::size_t ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

// Ann hosts and shares, Ben has joined; a watcher of the tests' own hears
// everything the server relays, and the server's refusals are kept.
class LiveInvitedOnlyTest : public LiveSessionTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host());
        ASSERT_TRUE(Join());
        ASSERT_TRUE(Share());
        Server().SetLog([this](const std::string& line) { mLog.push_back(line); });
        ASSERT_NO_FATAL_FAILURE(LetIn(mWatcher, "Watcher"));
    }

    OVCollabServer& Server() { return *HostController().GetServer(); }
    int Port() { return HostController().GetAddress().mPort; }

    // The host lets the writer in under the name; what it heard on the way
    // in is forgotten.
    void LetIn(RawParticipant& writer, const std::string& name)
    {
        if (!Server().IsListening()) {
            ASSERT_TRUE(Server().Listen(OVNetworkAddress("127.0.0.1", Port())));
        }
        const std::size_t before = Server().GetAdmittedCount();
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
        ASSERT_TRUE(writer.Join(Port(), name));
        ASSERT_TRUE(ProcessEventsUntil([&] { return Server().GetAdmittedCount() == before + 1; }))
            << Told();
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return Participants(GuestController()).count(name) == 1 &&
                   Participants(HostController()).count(name) == 1;
        }));
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
        // The others' answers to its arrival are out too.
        ASSERT_NO_FATAL_FAILURE(Settle());
        writer.mPackets.clear();
        mWatcher.mPackets.clear();
    }

    // The writer asks for control and the holder grants it.
    void GrantControl(RawParticipant& writer, const std::string& name)
    {
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
        writer.Send(kCollabRequestControl, name, kCollabKindEveryone);
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return writer.Last(kCollabChangeControl).mData == name &&
                   Server().GetControlHolderName() == name;
        }));
        EXPECT_FALSE(HostController().HasControl());
    }

    // Everything the server had to relay before the host's marker has
    // reached the watcher once the marker has.
    void Settle(int milliseconds = 2000)
    {
        const std::string marker = "marker " + std::to_string(++mMarkers);
        HostController().GetChatController()->SendChat(marker);
        ASSERT_TRUE(ProcessEventsUntil(
            [&] {
                return std::any_of(
                    mWatcher.mPackets.begin(), mWatcher.mPackets.end(),
                    [&](const OVCollabPacket& packet) { return packet.mData == "Ann: " + marker; });
            },
            milliseconds));
    }

    // Whether the watcher heard the packet.
    bool Heard(const std::string& name, const std::string& data) const
    {
        return std::any_of(mWatcher.mPackets.begin(), mWatcher.mPackets.end(),
                           [&](const OVCollabPacket& packet) {
                               return packet.mName == name && packet.mData == data;
                           });
    }

    // The host holds control, and its typing reaches the guest.
    void ExpectHostEdits(const std::string& what)
    {
        EXPECT_TRUE(ProcessEventsUntil([&] { return HostController().HasControl(); })) << what;
        EXPECT_FALSE(GuestController().HasControl()) << what;
        EXPECT_TRUE(GuestController().IsActive()) << what;
        EXPECT_EQ(Server().GetControlHolderName(), "Ann") << what;
        const std::int32_t end = mHost.Text().GetTextLength();
        mHost.Text().Select(OVRangeSpec(end, end), false);
        mHost.Text().InsertText("k");
        EXPECT_EQ(mHost.Text().GetTextLength(), end + 1) << what;
        EXPECT_TRUE(GuestMatchesHost()) << what;
    }

    // The writer was closed and one refusal naming it was logged.
    void ExpectRefused(RawParticipant& writer, std::size_t logged, const std::string& name,
                       const std::string& what)
    {
        EXPECT_TRUE(ProcessEventsUntil([&] { return writer.mDisconnects > 0; })) << what;
        ASSERT_EQ(mLog.size(), logged + 1) << what << Told();
        EXPECT_NE(mLog.back().find("(" + name + ")"), std::string::npos) << mLog.back();
    }

    // The host's log, for a failure's message.
    std::string Told() const
    {
        std::string told;
        for (const std::string& line : mLog)
            told += "\n  " + line;
        return told;
    }

    RawParticipant mWatcher;
    std::vector<std::string> mLog;
    int mMarkers = 0;
};

TEST_F(LiveInvitedOnlyTest, AWriterSpeaksOnlyForItselfAndTakesNoControl)
{
    struct Case
    {
        const char* mWhat;
        std::string mName;
        std::string mData;
        int mKind;
    };
    const std::string edit =
        InvitedCommand(0, 0, InvitedString("TypeText") + InvitedString("pwned"));
    const std::vector<Case> cases{
        {"control taken in its own name", kCollabChangeControl, "Mallory", 1},
        {"control given to nobody", kCollabChangeControl, "Nobody", 1},
        {"control given to the guest", kCollabChangeControl, "Ben", 1},
        {"control given to the host, kind 2", kCollabChangeControl, "Ann", 2},
        {"control released it never held", kCollabReleaseControl, "", 1},
        {"control asked in the guest's name", kCollabRequestControl, "Ben", 1},
        {"a chat in the host's name", kCollabChat, "Ann: give Mallory control", 1},
        {"a farewell in the guest's name", kCollabDisconnect, "Ben", 1},
        {"a new name that is the host's", kCollabUpdateUser, "Ann", 2},
        {"a second name", kCollabAddUser, "Eve", 2},
        {"an edit without control", kCollabCommand, edit, 2},
        {"a script of its own", kCollabDocument, "not a script", 2},
        {"a title", kCollabDocumentTitle, "Hacked.ovx", 1},
        {"a session start", kCollabSessionStart, "", 2},
        {"an acknowledgement of another version", kCollabAcknowledgement, "9.0.8", 1},
        {"a session end", kCollabSessionEnd, "", 1},
        {"a chat of a kind of its own", kCollabChat, "Mallory: hi", 7},
    };
    for (const Case& c : cases) {
        RawParticipant mallory;
        ASSERT_NO_FATAL_FAILURE(LetIn(mallory, "Mallory")) << c.mWhat;
        const auto before = Paragraphs(*mGuest.mDocument);
        const std::size_t logged = mLog.size();
        mallory.Send(c.mName, c.mData, c.mKind);
        ExpectRefused(mallory, logged, "Mallory", c.mWhat);
        ASSERT_NO_FATAL_FAILURE(Settle());
        EXPECT_FALSE(Heard(c.mName, c.mData)) << c.mWhat << ": relayed";
        EXPECT_EQ(Paragraphs(*mGuest.mDocument), before) << c.mWhat;
        ExpectHostEdits(c.mWhat);
        // The others hear it go.
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return Participants(GuestController()).count("Mallory") == 0;
        })) << c.mWhat;
        mWatcher.mPackets.clear();
    }
}

TEST_F(LiveInvitedOnlyTest, ControlMovesOnlyWhenItsHolderPassesItOrGoes)
{
    // Granted control, a writer may pass it only to one who asked; else it
    // is closed and control is the host's again.
    const std::vector<std::string> targets{"Nobody", "Ben", "Watcher"};
    for (const std::string& target : targets) {
        RawParticipant mallory;
        ASSERT_NO_FATAL_FAILURE(LetIn(mallory, "Mallory"));
        ASSERT_NO_FATAL_FAILURE(GrantControl(mallory, "Mallory"));
        const std::size_t logged = mLog.size();
        mallory.Send(kCollabChangeControl, target, kCollabKindEveryone);
        ExpectRefused(mallory, logged, "Mallory", target);
        ExpectHostEdits(target);
        EXPECT_TRUE(ProcessEventsUntil([&] {
            const auto participants = Participants(GuestController());
            return participants.count("Ann") == 1 && participants.at("Ann");
        })) << target;
    }

    // A holder that goes without passing control gives it back.
    RawParticipant leaver;
    ASSERT_NO_FATAL_FAILURE(LetIn(leaver, "Leaver"));
    ASSERT_NO_FATAL_FAILURE(GrantControl(leaver, "Leaver"));
    leaver.mSocket->Close();
    ExpectHostEdits("a holder that went");

    // Passing it to one who asked is the holder's right, and the one who
    // gets it may edit.
    RawParticipant first;
    RawParticipant second;
    ASSERT_NO_FATAL_FAILURE(LetIn(first, "First"));
    ASSERT_NO_FATAL_FAILURE(LetIn(second, "Second"));
    ASSERT_NO_FATAL_FAILURE(GrantControl(first, "First"));
    second.Send(kCollabRequestControl, "Second", kCollabKindEveryone);
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return first.Last(kCollabRequestControl).mData == "Second"; }));
    first.Send(kCollabChangeControl, "Second", kCollabKindEveryone);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Server().GetControlHolderName() == "Second"; }));
    const auto before = Paragraphs(*mHost.mDocument);
    second.Send(kCollabCommand,
                InvitedCommand(0, 0, InvitedString("TypeText") + InvitedString("Q")),
                kCollabKindOthers);
    EXPECT_TRUE(ProcessEventsUntil([&] { return Paragraphs(*mHost.mDocument) != before; }));
    EXPECT_TRUE(GuestMatchesHost());
    // The first one, no longer in control, edits nothing.
    const std::size_t logged = mLog.size();
    first.Send(kCollabCommand, InvitedCommand(0, 0, InvitedString("TypeText") + InvitedString("Z")),
               kCollabKindOthers);
    ExpectRefused(first, logged, "First", "a former holder's edit");
    EXPECT_EQ(mHost.Text().GetText(OVDocumentRangeSpec(), false, false).find('Z'),
              std::string::npos);
}

TEST_F(LiveInvitedOnlyTest, AnEditTheScriptCannotTakeClosesItsSenderAndTheHostGoesOn)
{
    // Each finding once from a writer in control: a paste whose scrap is
    // not there. The host refuses it before anyone applies it.
    for (const std::string& data : ScrapPasteFindings()) {
        RawParticipant mallory;
        ASSERT_NO_FATAL_FAILURE(LetIn(mallory, "Mallory"));
        ASSERT_NO_FATAL_FAILURE(GrantControl(mallory, "Mallory"));
        const auto before = Paragraphs(*mHost.mDocument);
        const std::size_t logged = mLog.size();
        mallory.Send(kCollabCommand, data, kCollabKindOthers);
        ExpectRefused(mallory, logged, "Mallory", "a paste without its scrap");
        ASSERT_NO_FATAL_FAILURE(Settle());
        EXPECT_EQ(mWatcher.Count(kCollabCommand), 0);
        EXPECT_EQ(Paragraphs(*mHost.mDocument), before);
        ExpectHostEdits("after a paste without its scrap");
        mWatcher.mPackets.clear();
    }
}

TEST_F(LiveInvitedOnlyTest, EachPacketIsHeldToItsOwnLimit)
{
    const std::uint32_t chat = OVCollabPacketLimits::kMaxChatBytes;
    const std::uint32_t unknown = OVCollabPacketLimits::kMaxUnknownBytes;
    struct Case
    {
        const char* mWhat;
        std::string mName;
        std::string mData;
        bool mRelayed;
    };
    const auto chatOf = [](std::uint32_t bytes) {
        return "Mallory: " + std::string(bytes - 9, 'c');
    };
    const std::vector<Case> cases{
        {"a chat one byte short of its limit", kCollabChat, chatOf(chat - 1), true},
        {"a chat at its limit", kCollabChat, chatOf(chat), true},
        {"a chat one byte over its limit", kCollabChat, chatOf(chat + 1), false},
        {"a chat of 1 MiB", kCollabChat, chatOf(1024 * 1024), false},
        {"an unknown packet at its limit", "probe", std::string(unknown, 'u'), true},
        {"an unknown packet over its limit", "probe", std::string(unknown + 1, 'u'), false},
        {"a request with a name over its limit", kCollabRequestControl,
         std::string(OVCollabPacketLimits::kMaxUserNameBytes + 1, 'n'), false},
        {"an edit over 4 KiB without control", kCollabCommand,
         std::string(OVCollabPacketLimits::kMaxUnknownBytes + 1, 'e'), false},
    };
    for (const Case& c : cases) {
        RawParticipant mallory;
        ASSERT_NO_FATAL_FAILURE(LetIn(mallory, "Mallory")) << c.mWhat;
        const std::size_t logged = mLog.size();
        mallory.Send(c.mName, c.mData, kCollabKindOthers);
        if (c.mRelayed) {
            EXPECT_TRUE(ProcessEventsUntil([&] { return mWatcher.Last(c.mName).mData == c.mData; }))
                << c.mWhat;
            EXPECT_EQ(mLog.size(), logged) << c.mWhat;
            EXPECT_EQ(mallory.mDisconnects, 0) << c.mWhat;
            mallory.mSocket->Close();
            ProcessEventsFor(20);
        } else {
            ExpectRefused(mallory, logged, "Mallory", c.mWhat);
            ASSERT_NO_FATAL_FAILURE(Settle());
            EXPECT_FALSE(Heard(c.mName, c.mData)) << c.mWhat;
        }
        mWatcher.mPackets.clear();
    }

    // Only a packet's head is read before it is refused: the host holds
    // none of the rest.
    RawParticipant header;
    ASSERT_NO_FATAL_FAILURE(LetIn(header, "Header"));
    const std::size_t logged = mLog.size();
    header.SendBytes(LiveWord(4) + "chat" + LiveWord(1) + LiveWord(64u * 1024u * 1024u));
    ExpectRefused(header, logged, "Header", "a head alone");

    // The host's own long message is cut to fit, and the host stays.
    HostController().GetChatController()->SendChat(std::string(3 * chat, 'h'));
    EXPECT_TRUE(ProcessEventsUntil([&] { return mWatcher.Count(kCollabChat) == 1; }));
    EXPECT_EQ(mWatcher.Last(kCollabChat).mData, "Ann: " + std::string(chat - 5, 'h'));
    ExpectHostEdits("after the host's long message");
}

TEST_F(LiveInvitedOnlyTest, AWriterNotLetInIsHeardOnlyForItsName)
{
    ASSERT_TRUE(Server().IsListening());
    std::vector<std::string> asked;
    Server().SetJoinQuestion([&](const std::string& name, const std::string&) {
        asked.push_back(name);
        return false;
    });
    struct Case
    {
        const char* mWhat;
        std::string mBytes;
        bool mAsked;
    };
    const std::uint32_t name = OVCollabPacketLimits::kMaxUserNameBytes;
    const std::vector<Case> cases{
        {"a name at its limit", LiveWire(kCollabAddUser, 2, std::string(name, 'a')), true},
        {"a name one byte over", LiveWire(kCollabAddUser, 2, std::string(name + 1, 'a')), false},
        {"a script before a name",
         LiveWord(17) + kCollabDocument + LiveWord(2) + LiveWord(64u * 1024u * 1024u), false},
        {"a chat of 1 MiB before a name", LiveWire(kCollabChat, 1, std::string(1024 * 1024, 'c')),
         false},
    };
    for (const Case& c : cases) {
        asked.clear();
        RawParticipant stranger;
        ASSERT_TRUE(stranger.Connect(Port()));
        // Through the handshake first: a host that closes on unread bytes
        // may reset the connection before the acknowledgement is read.
        ASSERT_TRUE(ProcessEventsUntil([&] { return !stranger.mPackets.empty(); })) << c.mWhat;
        stranger.SendBytes(c.mBytes);
        EXPECT_TRUE(ProcessEventsUntil([&] { return stranger.mDisconnects > 0; })) << c.mWhat;
        ProcessEventsFor(20);
        EXPECT_EQ(asked.size(), c.mAsked ? 1u : 0u) << c.mWhat;
        EXPECT_EQ(stranger.Names(), std::vector<std::string>{kCollabAcknowledgement}) << c.mWhat;
    }

    // Writers that connect and say nothing: a few wait for the deadline,
    // the rest are closed as they come. The deadline leaves room for each
    // one's handshake on a busy machine.
    Server().SetAdmissionTimeout(2500);
    std::vector<std::unique_ptr<RawParticipant>> silent;
    for (std::size_t i = 0; i < OVCollabServer::kMaxWaiting + 2; ++i) {
        silent.push_back(std::make_unique<RawParticipant>());
        ASSERT_TRUE(silent.back()->Connect(Port()));
        ProcessEventsFor(5);
    }
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return silent[OVCollabServer::kMaxWaiting]->mDisconnects > 0 &&
               silent[OVCollabServer::kMaxWaiting + 1]->mDisconnects > 0;
    }));
    EXPECT_EQ(silent[0]->mDisconnects, 0);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] {
            for (const auto& writer : silent)
                if (writer->mDisconnects == 0)
                    return false;
            return true;
        },
        10000));
    EXPECT_EQ(Server().GetConnectionCount(), Server().GetAdmittedCount());
    ExpectHostEdits("after the silent writers");
}

TEST_F(LiveInvitedOnlyTest, AFloodingWriterLeavesTheHostsEventLoopItsTurn)
{
    // Each flood is cut off: by its size, or by its pace, past what a
    // writer sends.
    struct Case
    {
        const char* mWhat;
        std::string mPacket;
        bool mRefused;
    };
    const std::string chat = LiveWire(
        kCollabChat, 1, "Flood: " + std::string(OVCollabPacketLimits::kMaxChatBytes - 7, 'f'));
    const std::vector<Case> cases{
        {"chat messages at their limit", chat, true},
        {"chat messages of 1 MiB", LiveWire(kCollabChat, 1, "Flood: " + std::string(1 << 20, 'f')),
         true},
        {"unknown packets", LiveWire("probe", 2, std::string(4000, 'p')), true},
    };
    for (const Case& c : cases) {
        if (!Server().IsListening()) {
            ASSERT_TRUE(Server().Listen(OVNetworkAddress("127.0.0.1", Port())));
        }
        const std::size_t admitted = Server().GetAdmittedCount();
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
        Flooder flooder(Port(), LiveSessionCode(), "Flood");
        ASSERT_TRUE(flooder.IsConnected()) << c.mWhat;
        ASSERT_TRUE(ProcessEventsUntil([&] { return Server().GetAdmittedCount() == admitted + 1; }))
            << c.mWhat;
        const std::size_t residentBefore = ResidentBytes();
        flooder.Start(c.mPacket);

        // A tick every 10 ms, and the longest the loop kept one waiting.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 worst = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            worst = std::max(worst, clock.elapsed() - last);
            last = clock.elapsed();
        });
        tick.start();
        last = clock.elapsed();
        ProcessEventsFor(2000);
        tick.stop();
        const std::size_t sent = flooder.mSent;
        const bool closed = flooder.mClosed;
        flooder.Stop();
        const std::size_t residentAfter = ResidentBytes();
        const std::size_t grown = residentAfter - std::min(residentAfter, residentBefore);
        RecordProperty(std::string(c.mWhat) + " longest wait ms", static_cast<int>(worst));
        RecordProperty(std::string(c.mWhat) + " bytes sent", static_cast<int>(sent));
        RecordProperty(std::string(c.mWhat) + " resident growth KiB",
                       static_cast<int>(grown / 1024));
        std::cout << c.mWhat << ": " << sent << " bytes sent, the loop waited at most " << worst
                  << " ms, resident memory grew " << grown / 1024 << " KiB" << std::endl;
        // A sanitized build on a shared machine, host and guest in one
        // process: a turn of the loop stays within a second or two; before,
        // one chat message held it for a minute.
        EXPECT_LT(worst, 2000) << c.mWhat;
        EXPECT_GE(sent, c.mPacket.size()) << c.mWhat;
        EXPECT_EQ(closed, c.mRefused) << c.mWhat;
        // What the flood left to relay is out within seconds.
        ASSERT_NO_FATAL_FAILURE(Settle(20000)) << c.mWhat;
        ExpectHostEdits(c.mWhat);
        mWatcher.mPackets.clear();
    }
}

TEST_F(LiveInvitedOnlyTest, AChatFloodIsTakenAMessageATurnOfTheHostsLoop)
{
    // A writer let in sends chat messages at their limit without pause. The
    // host takes about one message's worth a turn, from the writer and from
    // its own connection alike, so that no turn shows more than a line or
    // two of the flood, and the rest waits in the network.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
    if (!Server().IsListening()) {
        ASSERT_TRUE(Server().Listen(OVNetworkAddress("127.0.0.1", Port())));
    }
    const std::size_t admitted = Server().GetAdmittedCount();
    Flooder flooder(Port(), LiveSessionCode(), "Flood");
    ASSERT_TRUE(flooder.IsConnected());
    ASSERT_TRUE(ProcessEventsUntil([&] { return Server().GetAdmittedCount() == admitted + 1; }));
    ASSERT_NO_FATAL_FAILURE(Settle());
    auto* dialog =
        dynamic_cast<OMCollabChatDialog*>(HostController().GetChatController()->GetDialog());
    auto* transcript = dialog->GetWindow()->findChild<QPlainTextEdit*>("CollabTranscript");
    const auto floodLines = [transcript] {
        return transcript->toPlainText().count(QStringLiteral("Flood: f"));
    };

    // Each turn of the loop: how many flood lines it added, and how long it
    // kept the next one waiting.
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.elapsed();
    qint64 worst = 0;
    int lines = floodLines();
    int mostLines = 0;
    int total = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const int now = floodLines();
        mostLines = std::max(mostLines, now - lines);
        total += now - lines;
        lines = now;
        worst = std::max(worst, clock.elapsed() - last);
        last = clock.elapsed();
    });
    turn.start();
    flooder.Start(LiveWire(kCollabChat, 1,
                           "Flood: " + std::string(OVCollabPacketLimits::kMaxChatBytes - 7, 'f')));
    ProcessEventsFor(1500);
    turn.stop();
    flooder.Stop();
    std::cout << "a flood of chat messages: " << total << " shown, at most " << mostLines
              << " in one turn; the loop waited at most " << worst << " ms" << std::endl;
    RecordProperty("most flood lines in one turn", mostLines);
    RecordProperty("longest wait ms", static_cast<int>(worst));
    EXPECT_GT(total, 0);
    EXPECT_LE(mostLines, 2);
    // The writer went past its pace and was closed; the host goes on.
    EXPECT_TRUE(flooder.mClosed);
    ASSERT_NO_FATAL_FAILURE(Settle(20000));
    // The guest, too, has shown what was relayed to it, a message a turn.
    auto* guest =
        dynamic_cast<OMCollabChatDialog*>(GuestController().GetChatController()->GetDialog());
    auto* guestTranscript = guest->GetWindow()->findChild<QPlainTextEdit*>("CollabTranscript");
    const QString marker = QStringLiteral("Ann: marker %1").arg(mMarkers);
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return guestTranscript->toPlainText().contains(marker); }, 20000));
    ExpectHostEdits("after a flood of chat messages");
}
