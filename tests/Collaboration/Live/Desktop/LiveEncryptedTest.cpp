// A live session on 127.0.0.1 is readable only by the writers the host gave
// its invitation code: a capture of the bytes between host and guest reads
// nothing of the script, the chat or the names; a writer with another code,
// or none, is refused before the host hears anything of it; a connection
// that proves nothing is closed by its deadline while the host goes on.

#include "LiveSessionSupport.h"
#include "LiveWire.h"
#include "OMCollabChatDialog.h"
#include "OVCollabInvitationCode.h"
#include "OVCollabStrings.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

namespace {

int ConnectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A relay on 127.0.0.1 between one joiner and the host, on a thread of its
// own, that keeps every byte passing either way: what anyone on the path
// would see.
class CapturingRelay
{
public:
    explicit CapturingRelay(int hostPort) : mHostPort(hostPort)
    {
        mListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(mListener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(mListener, 1);
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { Run(); });
    }
    ~CapturingRelay()
    {
        mStop = true;
        mThread.join();
        ::close(mListener);
    }
    CapturingRelay(const CapturingRelay&) = delete;
    CapturingRelay& operator=(const CapturingRelay&) = delete;

    int Port() const { return mPort; }
    std::string Captured()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mCaptured;
    }

private:
    void Run()
    {
        pollfd waiting{mListener, POLLIN, 0};
        while (!mStop && ::poll(&waiting, 1, 10) <= 0) {
        }
        if (mStop)
            return;
        const int joiner = ::accept(mListener, nullptr, nullptr);
        const int host = ConnectTo(mHostPort);
        char buffer[65536];
        while (!mStop && joiner >= 0 && host >= 0) {
            pollfd ends[2] = {{joiner, POLLIN, 0}, {host, POLLIN, 0}};
            if (::poll(ends, 2, 10) <= 0)
                continue;
            bool closed = false;
            for (int i = 0; i < 2; ++i) {
                if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t got = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    closed = true;
                    break;
                }
                {
                    std::lock_guard<std::mutex> lock(mMutex);
                    mCaptured.append(buffer, static_cast<std::size_t>(got));
                }
                const int to = i == 0 ? host : joiner;
                for (ssize_t sent = 0; sent < got;) {
                    const ssize_t now = ::send(to, buffer + sent,
                                               static_cast<std::size_t>(got - sent), MSG_NOSIGNAL);
                    if (now <= 0) {
                        closed = true;
                        break;
                    }
                    sent += now;
                }
            }
            if (closed)
                break;
        }
        if (joiner >= 0)
            ::close(joiner);
        if (host >= 0)
            ::close(host);
    }

    int mHostPort;
    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::mutex mMutex;
    std::string mCaptured;
    std::thread mThread;
};

// The longest the event loop kept a 10 ms tick waiting while it ran.
class LoopWatch
{
public:
    LoopWatch()
    {
        mClock.start();
        mTick.setInterval(10);
        QObject::connect(&mTick, &QTimer::timeout, [this] {
            mWorst = std::max(mWorst, mClock.elapsed() - mLast);
            mLast = mClock.elapsed();
        });
        mLast = mClock.elapsed();
        mTick.start();
    }
    qint64 Worst() const { return mWorst; }

private:
    QElapsedTimer mClock;
    QTimer mTick;
    qint64 mLast = 0;
    qint64 mWorst = 0;
};

} // namespace

// Ann hosts "INT. SECRET LAB - NIGHT"; the host's refusals are read where
// the host sees them, in its Live Collaboration window, and every writer it
// is asked about is kept.
class LiveEncryptedTest : public LiveSessionTest
{
protected:
    void SetUp() override
    {
        SetParagraphs(*mHost.mDocument->GetScript(),
                      {{OVElement::kSceneHeadingType, "INT. SECRET LAB - NIGHT"},
                       {OVElement::kActionType, "The formula is hidden here."}});
        ASSERT_TRUE(Host());
    }

    // The lines of the host's transcript that tell of a refused connection.
    std::vector<std::string> Refusals()
    {
        auto* dialog =
            dynamic_cast<OMCollabChatDialog*>(HostController().GetChatController()->GetDialog());
        const QString text =
            dialog->GetWindow()->findChild<QPlainTextEdit*>("CollabTranscript")->toPlainText();
        std::vector<std::string> lines;
        for (const QString& line : text.split('\n'))
            if (line.contains("refused before joining"))
                lines.push_back(line.toStdString());
        return lines;
    }

    OVCollabServer& Server() { return *HostController().GetServer(); }
    int Port() { return HostController().GetAddress().mPort; }

    // The host's question answers as it would, and says who was asked.
    void RecordQuestions()
    {
        Server().SetJoinQuestion([this](const std::string& name, const std::string&) {
            mAsked.push_back(name);
            return true;
        });
    }

    std::vector<std::string> mAsked;
};

TEST_F(LiveEncryptedTest, ACaptureBetweenHostAndGuestReadsNothingOfTheSession)
{
    const std::string code = HostController().GetInvitationCode();
    EXPECT_TRUE(OVCollabInvitationCode::IsWellFormed(code)) << code;
    // The host's window shows the code it invites with.
    auto* dialog =
        dynamic_cast<OMCollabChatDialog*>(HostController().GetChatController()->GetDialog());
    auto* shown = dialog->GetWindow()->findChild<QLabel*>("CollabInvitationCode");
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->text().toStdString().find(code), std::string::npos);

    CapturingRelay relay(Port());
    mFactory->mJoinAddress = OVNetworkAddress("127.0.0.1", relay.Port());
    // Typed as a writer might, from the host's reading it out.
    std::string typed = code;
    for (char& c : typed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    mFactory->mJoinCode = typed;
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
    ASSERT_TRUE(GuestController().StartSession(false, &mGuest.Text(), mGuest.mDocument));
    ASSERT_TRUE(ProcessEventsUntil([this] {
        return Server().GetAdmittedCount() == 2 && Participants(GuestController()).size() == 2;
    }));
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    ASSERT_TRUE(Share());
    ASSERT_TRUE(GuestMatchesHost());
    // The host types, and both chat.
    const std::int32_t end = mHost.Text().GetTextLength();
    mHost.Text().Select(OVRangeSpec(end, end), false);
    mHost.Text().InsertText("Keystroke");
    HostController().GetChatController()->SendChat("the password is swordfish");
    GuestController().GetChatController()->SendChat("meet at the lab");
    ASSERT_TRUE(GuestMatchesHost());
    ASSERT_TRUE(ProcessEventsUntil([this] {
        return Participants(HostController()).size() == 2 &&
               mGuest.Text().GetText(OVDocumentRangeSpec(), false, false).find("Keystroke") !=
                   std::string::npos;
    }));
    ProcessEventsFor(100);

    const std::string captured = relay.Captured();
    EXPECT_GT(captured.size(), 1000u);
    for (const char* clear :
         {"INT. SECRET LAB - NIGHT", "SECRET", "formula", "Keystroke", "swordfish", "meet at",
          "Ben", "Ann", "Pilot", kCollabAcknowledgement, kCollabAddUser, kCollabDocument})
        EXPECT_EQ(captured.find(clear), std::string::npos) << "\"" << clear << "\" in the capture";
    EXPECT_EQ(captured.find(code), std::string::npos);
    EXPECT_EQ(captured.find(OVCollabInvitationCode::Normalize(code)), std::string::npos);
}

TEST_F(LiveEncryptedTest, AWriterWithAnotherCodeOrNoneIsRefusedAndHearsNothing)
{
    RecordQuestions();
    const std::string code = HostController().GetInvitationCode();
    std::string offByOne = OVCollabInvitationCode::Normalize(code);
    offByOne.back() = offByOne.back() == 'Z' ? 'Y' : 'Z';
    struct Case
    {
        const char* mWhat;
        std::string mCode;
    };
    const std::vector<Case> cases{
        {"one symbol off", offByOne},
        {"an empty code", ""},
        {"another session's code", OVCollabInvitationCode::NewCode()},
    };
    for (const Case& c : cases) {
        const std::size_t logged = Refusals().size();
        RawParticipant mallory;
        ASSERT_TRUE(mallory.Join(Port(), "Mallory", c.mCode)) << c.mWhat;
        mallory.Send(kCollabChat, "Mallory: hello", kCollabKindEveryone);
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return mallory.mFailure != OVCollabSecureChannel::Failure::kNone;
        })) << c.mWhat;
        // The writer learns only that its code is not the host's.
        EXPECT_EQ(mallory.mFailure, OVCollabSecureChannel::Failure::kWrongCode) << c.mWhat;
        EXPECT_TRUE(mallory.mPackets.empty()) << c.mWhat;
        // The host heard nothing of it, and says why it refused it.
        ASSERT_TRUE(ProcessEventsUntil([&] { return Refusals().size() > logged; })) << c.mWhat;
        EXPECT_EQ(Refusals().back(),
                  "*** 127.0.0.1 refused before joining: another invitation code");
        EXPECT_TRUE(mAsked.empty()) << c.mWhat;
        EXPECT_TRUE(ProcessEventsUntil([&] { return Server().GetConnectionCount() == 1; }))
            << c.mWhat;
        EXPECT_EQ(Participants(HostController()).count("Mallory"), 0u) << c.mWhat;
    }

    // Through the join dialog: the writer is told its code is not right,
    // and its session ends.
    mFactory->mJoinAddress = OVNetworkAddress("127.0.0.1", Port());
    mFactory->mJoinCode = offByOne;
    ASSERT_TRUE(GuestController().StartSession(false, &mGuest.Text(), mGuest.mDocument));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !GuestController().IsActive(); }));
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return !mDialogs.Factory().mMessages.empty() &&
               mDialogs.Factory().mMessages.back() == CollabText(kCollabWrongCodeText);
    }));
    EXPECT_EQ(mGuest.Text().GetCommandDelegate(), nullptr);
    EXPECT_TRUE(mAsked.empty());

    // The right code still joins.
    mFactory->mJoinCode = code;
    ASSERT_TRUE(Join());
    EXPECT_EQ(mAsked, std::vector<std::string>{"Ben"});
}

TEST_F(LiveEncryptedTest, AConnectionThatProvesNothingIsClosedByItsDeadlineAndTheHostGoesOn)
{
    RecordQuestions();
    Server().SetHandshakeTimeout(600);
    std::string records;
    for (int i = 0; i < 64; ++i)
        records += std::string("\x16\x03\x01\x40\x00", 5) + std::string(16384, '\x01');
    std::string garbage;
    std::uint32_t seed = 4242;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>(seed >> 16));
    }
    struct Case
    {
        const char* mWhat;
        std::string mBytes;
        const char* mWhy;
    };
    const std::vector<Case> cases{
        {"a writer that says nothing", "", "no handshake in time"},
        {"a packet in the clear", LiveWire(kCollabAddUser, 2, "Eve"),
         "bytes that are not a live session's handshake"},
        {"garbage", garbage, "bytes that are not a live session's handshake"},
        {"1 MiB of handshake records", records, "more bytes than a handshake has"},
    };
    for (const Case& c : cases) {
        const std::size_t logged = Refusals().size();
        const int fd = ConnectTo(Port());
        ASSERT_GE(fd, 0) << c.mWhat;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        std::size_t sent = 0;
        bool closed = false;
        std::string heard;
        LoopWatch watch;
        QElapsedTimer clock;
        clock.start();
        // The host answers on its own loop; the peer sends what it can and
        // reads until the host closes.
        while (!closed && clock.elapsed() < 5000) {
            if (sent < c.mBytes.size()) {
                const ssize_t now =
                    ::send(fd, c.mBytes.data() + sent, c.mBytes.size() - sent, MSG_NOSIGNAL);
                if (now > 0)
                    sent += static_cast<std::size_t>(now);
                else if (errno != EAGAIN)
                    closed = true;
            }
            char buffer[4096];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got > 0)
                heard.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EAGAIN)
                closed = true;
            ProcessEventsFor(5);
        }
        const qint64 took = clock.elapsed();
        ::close(fd);
        EXPECT_TRUE(closed) << c.mWhat;
        RecordProperty(std::string(c.mWhat) + " longest wait ms", static_cast<int>(watch.Worst()));
        // Closed by its deadline at the latest; the silent one not before.
        EXPECT_LT(took, 3000) << c.mWhat;
        if (c.mBytes.empty()) {
            EXPECT_GE(took, 500) << c.mWhat;
        }
        // Sanitized, on a shared machine: the loop keeps its turns.
        EXPECT_LT(watch.Worst(), 1000) << c.mWhat;
        ASSERT_TRUE(ProcessEventsUntil([&] { return Refusals().size() > logged; })) << c.mWhat;
        EXPECT_EQ(Refusals().back(), std::string("*** 127.0.0.1 refused before joining: ") + c.mWhy)
            << c.mWhat;
        EXPECT_EQ(heard.find(kCollabAcknowledgement), std::string::npos) << c.mWhat;
        EXPECT_TRUE(mAsked.empty()) << c.mWhat;
        EXPECT_TRUE(ProcessEventsUntil([&] { return Server().GetConnectionCount() == 1; }))
            << c.mWhat;
    }
    // The host's own writer still runs the session.
    mFactory->mJoinCode = HostController().GetInvitationCode();
    ASSERT_TRUE(Join());
    ASSERT_TRUE(Share());
    EXPECT_TRUE(GuestMatchesHost());
}

TEST_F(LiveEncryptedTest, AJoinerSendsNothingInTheClearToAHostThatSpeaksIt)
{
    // A host of the tests' own that answers in the clear, as before the
    // channel: the joiner's name never reaches it, and the writer is told.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    std::string received;
    QTcpSocket* connection = nullptr;
    QObject::connect(&plain, &QTcpServer::newConnection, [&] {
        connection = plain.nextPendingConnection();
        QObject::connect(connection, &QTcpSocket::readyRead,
                         [&] { received += connection->readAll().toStdString(); });
        connection->write(QByteArray::fromStdString(LiveWire(kCollabAcknowledgement, 1, "9.0.9")));
    });
    mFactory->mJoinAddress = OVNetworkAddress("127.0.0.1", plain.serverPort());
    mFactory->mJoinCode = HostController().GetInvitationCode();
    ASSERT_TRUE(GuestController().StartSession(false, &mGuest.Text(), mGuest.mDocument));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !GuestController().IsActive(); }));
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return !mDialogs.Factory().mMessages.empty() &&
               mDialogs.Factory().mMessages.back() == CollabText(kCollabNotASessionText);
    }));
    ProcessEventsFor(50);
    EXPECT_FALSE(received.empty());
    EXPECT_EQ(received.find("Ben"), std::string::npos);
    EXPECT_EQ(received.find(kCollabAddUser), std::string::npos);
}
