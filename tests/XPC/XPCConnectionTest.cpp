/*
 * Drives XPCConnection against a Unix socket in a temporary runtime folder, with a test listener
 * standing in for the service. The fixture installs a queueing dispatcher, so a test pumps
 * callbacks itself with RunUntil instead of relying on a running main loop. A typical test sets an
 * event handler, calls Resume, sends named dictionaries, waits for the listener to see the names,
 * then pumps the dispatcher and checks what the handlers recorded. The dispatcher and the service
 * program folder are process-wide settings, put in place before each test and cleared after it.
 */
#include "XPCConnection.h"
#include "TallywickTestListener.h"
#include "XPCDictionary.h"
#include "XPCDispatcher.h"
#include "XPCSocketLink.h"
#include "XPCTestQueueDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>

// Base of the tests below: gtest builds a fresh fixture for each test, so each one gets its own
// runtime folder and dispatcher queue.
class XPCConnectionTest : public ::testing::Test
{
protected:
    static constexpr const char* kService = "org.orvane.Tallywick";

    XPCConnectionTest() : mDispatcher(std::make_shared<XPCTestQueueDispatcher>())
    {
        // Installed before the test body runs, so that connections made there deliver their
        // callbacks to this queue.
        XPCDispatcher::Install(mDispatcher);
        // No service program is ever started unless a test puts one here.
        XPCConnection::SetServiceProgramFolder(mRuntime.GetPath());
    }
    ~XPCConnectionTest() override
    {
        // Both settings are static and would outlive the fixture: without this reset, later code
        // would keep the test's dispatcher and a folder path belonging to a finished test.
        XPCDispatcher::Install(nullptr);
        XPCConnection::SetServiceProgramFolder(std::string());
    }

    static XPCObject NamedMessage(const std::string& name)
    {
        const XPCObject message = XPCObject::XPCDictionary();
        XPCDictionary::SetStringValue(message, "UTEventNameKey", name);
        return message;
    }

    StTemporaryRuntimeDir mRuntime;
    std::shared_ptr<XPCTestQueueDispatcher> mDispatcher;
};

namespace {

TEST_F(XPCConnectionTest, TheServiceSocketIsNamedAfterItInTheRuntimeFolder)
{
    EXPECT_EQ(XPCConnection::SocketPathOf(kService), mRuntime.GetPath() + "/" + kService);
    EXPECT_EQ(XPCConnection::ServiceProgramOf(kService), mRuntime.GetPath() + "/tallywick");
    // A name that would climb out of the runtime folder gets no path at all, not a cleaned-up one.
    EXPECT_EQ(XPCConnection::SocketPathOf("../elsewhere/x"), "");
    ::unsetenv("XDG_RUNTIME_DIR");
    // With no runtime folder in the environment the path is empty; there is no fallback folder.
    EXPECT_EQ(XPCConnection::SocketPathOf(kService), "");
}

TEST_F(XPCConnectionTest, MessagesGoOutInOrderAndRepliesPairInOrderOnTheMainLoop)
{
    TallywickTestListener listener(mRuntime.SocketOf(kService),
                                   TallywickTestListener::Answer::kReplyToEach);
    ASSERT_TRUE(listener.IsListening());
    XPCConnection connection(kService);
    std::vector<std::string> replies;
    connection.SetEventHandler([&](const XPCObject&) { replies.push_back("event"); });
    // Queued before Resume: nothing moves until then.
    for (const char* name : {"one", "two", "three"})
        connection.SendMessage(NamedMessage(name), [&replies](const XPCObject& reply) {
            replies.push_back(XPCDictionary::GetStringValue(reply, "Reply"));
        });
    // This wait is meant to time out: 100 ms pass without the listener seeing a name.
    EXPECT_FALSE(listener.WaitForNames(1, std::chrono::milliseconds(100)));
    connection.Resume();
    ASSERT_TRUE(listener.WaitForNames(3, std::chrono::milliseconds(5000)));
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"one", "two", "three"}));
    // The listener having the names does not mean the replies have been handled here; they reach
    // the vector as the dispatcher is pumped.
    ASSERT_TRUE(mDispatcher->RunUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(replies, (std::vector<std::string>{"one", "two", "three"}));

    // An answer that no send waits for is an event.
    connection.SendMessage(NamedMessage("four"));
    // The listener answers "four" too, but that send gave no reply handler, so the answer goes to
    // the event handler and adds "event" as the fourth entry.
    std::vector<std::string> expected{"one", "two", "three", "event"};
    ASSERT_TRUE(mDispatcher->RunUntil([&] { return replies.size() == 4; }));
    EXPECT_EQ(replies, expected);
}

// Every failure of the link reaches the waiting replies and the event
// handler as an error, on the main loop; later sends are dropped, their
// replies told at once.
TEST_F(XPCConnectionTest, FailuresOfTheServiceBecomeErrors)
{
    // One way for the link to fail; mAnswer has no effect when mListening is false, because no
    // listener is made then.
    struct FailureCase
    {
        const char* mWhat;
        bool mListening;
        TallywickTestListener::Answer mAnswer;
    };
    const std::vector<FailureCase> cases = {
        {"nobody serves", false, TallywickTestListener::Answer::kNeverReply},
        {"the service closes", true, TallywickTestListener::Answer::kCloseAfterFirst},
        {"the service sends garbage", true, TallywickTestListener::Answer::kGarbageAfterFirst},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.mWhat);
        // Declared before the connection, so at the end of each round the connection goes first
        // and the listener after it, which leaves the socket path for the next round's listener.
        std::unique_ptr<TallywickTestListener> listener;
        if (failure.mListening)
            listener = std::make_unique<TallywickTestListener>(mRuntime.SocketOf(kService),
                                                               failure.mAnswer);
        XPCConnection connection(kService);
        std::vector<std::string> events;
        connection.SetEventHandler(
            [&](const XPCObject& event) { events.push_back(event.GetErrorDescription()); });
        connection.Resume();
        connection.SendMessage(NamedMessage("first"));
        // The event must have arrived before the second send below, which tests a link already
        // known to be dead.
        ASSERT_TRUE(mDispatcher->RunUntil([&] { return !events.empty(); }));
        EXPECT_EQ(events.front(), XPCSocketLink::kConnectionInvalid);

        // A starting value that no answer produces: GetErrorDescription gives an empty string for
        // a dictionary, so "none" can only mean that the handler has not run.
        std::string reply = "none";
        connection.SendMessage(NamedMessage("UTXPCStopEvent"), [&](const XPCObject& answer) {
            reply = answer.GetErrorDescription();
        });
        ASSERT_TRUE(mDispatcher->RunUntil([&] { return reply != "none"; }));
        EXPECT_EQ(reply, XPCSocketLink::kConnectionInvalid);
        if (listener) {
            // The second message never reached the service, even where a listener had been
            // serving.
            EXPECT_EQ(listener->Names(), (std::vector<std::string>{"first"}));
        }
    }
}

TEST_F(XPCConnectionTest, DeletingTheConnectionDropsWhatStillWaits)
{
    TallywickTestListener listener(mRuntime.SocketOf(kService),
                                   TallywickTestListener::Answer::kNeverReply);
    bool answered = false;
    {
        // CreateXPCConnection hands back a raw pointer that the caller must delete; the unique_ptr
        // does so at the end of this scope, while the reply is still outstanding.
        auto connection =
            std::unique_ptr<XPCConnection>(XPCConnection::CreateXPCConnection(kService));
        connection->Resume();
        connection->SendMessage(NamedMessage("UTXPCStopEvent"),
                                [&](const XPCObject&) { answered = true; });
        // Makes sure the message has really left before the connection is deleted, so that the
        // reply is pending and not merely unsent.
        ASSERT_TRUE(listener.WaitForNames(1, std::chrono::milliseconds(5000)));
    }
    // The predicate should stay false, so this pumps for the full 200 ms to give a stray callback
    // its chance to run.
    mDispatcher->RunUntil([&] { return answered; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(answered);
    EXPECT_EQ(mDispatcher->Waiting(), 0u);
}

TEST_F(XPCConnectionTest, ANullConnectionDoesNothing)
{
    // A default-constructed connection has no link behind it; each call below must be harmless,
    // and moving from it gives another invalid one.
    XPCConnection connection;
    EXPECT_FALSE(connection.IsValid());
    bool called = false;
    connection.SetEventHandler([&](const XPCObject&) { called = true; });
    connection.Resume();
    connection.SendMessage(NamedMessage("x"));
    connection.SendMessage(NamedMessage("y"), [&](const XPCObject&) { called = true; });
    XPCConnection taken(std::move(connection));
    EXPECT_FALSE(taken.IsValid());
    mDispatcher->RunUntil([&] { return called; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(called);
}

TEST_F(XPCConnectionTest, ABorrowedWrapperLeavesThePeerConnectionOpen)
{
    // A connected pair stands in for client and service: the link gets sockets[0], while the test
    // reads from sockets[1] and closes that end itself.
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
    XPCSocketLink peer(sockets[0]);
    peer.Resume();
    // The wrapper is made around a link it does not own alone, so deleting it must not close the
    // peer's socket.
    delete XPCConnection::XPCRetainedConnection(&peer);
    // The peer still sends: the frame arrives whole at the other end.
    peer.Send(NamedMessage("UTXPCStopEvent"), nullptr);
    XPCFrameReader reader;
    XPCObject received;
    // A stream read may return part of a frame, so bytes are fed to the reader until it has a
    // whole one; the 256-byte buffer puts no limit on the frame size.
    while (reader.Next(received) == XPCFrameReader::Result::kNeedMore) {
        char bytes[256];
        const ssize_t got = ::recv(sockets[1], bytes, sizeof(bytes), 0);
        // Zero means the other end closed and a negative value an error; either ends the test here
        // instead of looping forever.
        ASSERT_GT(got, 0);
        reader.Append(bytes, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(XPCDictionary::GetStringValue(received, "UTEventNameKey"), "UTXPCStopEvent");
    ::close(sockets[1]);
}

TEST_F(XPCConnectionTest, NobodyServingStartsTheServiceProgramOnce)
{
    const std::filesystem::path marker = std::filesystem::path(mRuntime.GetPath()) / "started";
    const std::filesystem::path program = std::filesystem::path(mRuntime.GetPath()) / "tallywick";
    {
        std::ofstream script(program);
        // The script appends, so each start leaves its own line and a second start would show as
        // "started\nstarted\n".
        script << "#!/bin/sh\necho started >> '" << marker.string() << "'\n";
    }
    // The file needs its execute bit to be started, and the inner scope above has already flushed
    // and closed it; a program still open for writing cannot be executed on Linux.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    XPCConnection connection(kService);
    std::string error;
    connection.SetEventHandler(
        [&](const XPCObject& event) { error = event.GetErrorDescription(); });
    connection.Resume();
    // This program opens no socket: the connection gives up after waiting.
    ASSERT_TRUE(mDispatcher->RunUntil([&] { return !error.empty(); }));
    EXPECT_EQ(error, XPCSocketLink::kConnectionInvalid);
    std::ifstream started(marker);
    // If the program never ran, the marker is missing and this reads as empty, so the comparison
    // catches zero starts as well as two.
    std::string lines((std::istreambuf_iterator<char>(started)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lines, "started\n");
}

} // namespace
