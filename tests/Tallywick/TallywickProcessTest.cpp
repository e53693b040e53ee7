// The helper service as a real process: started by the library on the first
// message, in a runtime and a data folder of the test's own. The test is the
// subreaper of what it starts, so the detached service's exit status comes
// back to it.

#include "OVUsageTracker.h"
#include "ServiceProcessSupport.h"
#include "TallywickTestListener.h"
#include "XPCConnection.h"
#include "XPCDictionary.h"
#include "XPCObject.h"
#include "XPCTestQueueDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It hands the spawned service the test's
// environment, including the data folder set in the fixture.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using Line = std::vector<std::string>;

// A line of the record without its time.
Line RecordFields(const std::string& line)
{
    Line fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    // getline gives no empty field after a final tab, so it is added by hand: "time, tab, event,
    // tab" yields two fields from the loop and the empty third one here.
    if (line.size() > 0 && line.back() == '\t')
        fields.push_back(std::string());
    // The first field is the time, which changes from run to run. An empty line has no fields and
    // so nothing to erase.
    if (!fields.empty())
        fields.erase(fields.begin());
    return fields;
}

// The fields of a start line in their order, compared whole. The spaces after "edition" and
// "language" are part of the text.
const Line kStartLine = {"start",
                         "https://usage.orvane.org/",
                         "0000000000",
                         "9.0.9",
                         "200",
                         "multiple-use off",
                         "edition ",
                         "language ",
                         "synchronize now",
                         "server messages off"};

// The messages built by Named carry a name and no value, and the record shows 0 for it.
Line EventLine(const std::string& name)
{
    return {"event", name, "0"};
}

const Line kStopLine = {"stop"};

class TallywickProcessTest : public ::testing::Test
{
protected:
    TallywickProcessTest() : mDispatcher(std::make_shared<XPCTestQueueDispatcher>())
    {
        // Done before a service can start, so that the exit status of a detached one can be
        // collected here.
        AdoptDetachedServices();
        XPCDispatcher::Install(mDispatcher);
        XPCConnection::SetServiceProgramFolder(ORVANE_TALLYWICK_FOLDER);
        // mkdtemp writes the folder's real name over the X's, so it needs a string it may change.
        // The environment variable is set before a service starts, because a process takes its
        // environment when it is spawned.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            mData = pattern;
        ::setenv("XDG_DATA_HOME", mData.c_str(), 1);
    }

    ~TallywickProcessTest() override
    {
        // Nothing started here outlives the test.
        EndRunningServices("tallywick");
        XPCDispatcher::Install(nullptr);
        XPCConnection::SetServiceProgramFolder(std::string());
        ::unsetenv("XDG_DATA_HOME");
        // The form with an error code does not throw, which matters inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(mData, ignored);
    }

    std::string Socket() const { return mRuntime.SocketOf(OVUsageTracker::kServiceName); }
    std::string Record() const { return mData + "/Orvane/Usage/tallywick.log"; }

    std::vector<Line> RecordLines() const
    {
        // The file is read from the start on each call. A record that does not exist yet gives no
        // lines, so a caller may ask before the service has written.
        std::vector<Line> lines;
        std::ifstream in(Record());
        std::string line;
        while (std::getline(in, line))
            lines.push_back(RecordFields(line));
        return lines;
    }

    // Waits until the record has count lines.
    std::vector<Line> WaitForRecord(std::size_t count, std::chrono::milliseconds limit = 5s) const
    {
        // At the limit this returns whatever is there, which may be too few lines, and it may also
        // return more than count. Callers therefore check the result themselves.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::vector<Line> lines = RecordLines();
        while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
            lines = RecordLines();
        }
        return lines;
    }

    static std::vector<pid_t> Children() { return RunningServices("tallywick"); }

    // The one running service.
    static pid_t Service()
    {
        const std::vector<pid_t> services = Children();
        // With no service, or with more than one, the answer is -1, so a test cannot pick the
        // wrong process by chance.
        return services.size() == 1 ? services.front() : -1;
    }

    static std::optional<int> WaitForExit(pid_t service) { return WaitForServiceExit(service, 5s); }

    // The service started directly, as the library would.
    static pid_t SpawnService()
    {
        const std::string program = std::string(ORVANE_TALLYWICK_FOLDER) + "/tallywick";
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = -1;
        // posix_spawn returns an error number and not -1, so 0 is the one good result. The process
        // is a direct child, and the caller has to wait for it.
        return ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid
                                                                                          : -1;
    }

    // A connection of the test's own once the service listens (its socket
    // file comes at bind, a moment before it listens).
    int ConnectWhenServed(std::chrono::milliseconds limit = 3s) const
    {
        // Returns -1 if the limit passes without a connection. Otherwise the caller owns the
        // descriptor and closes it.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int fd = ConnectRaw();
        while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
            fd = ConnectRaw();
        }
        return fd;
    }

    int ConnectRaw() const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and one byte less than its size is copied, so the path stays
        // terminated.
        std::strncpy(address.sun_path, Socket().c_str(), sizeof(address.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    static XPCObject Named(const std::string& name)
    {
        const XPCObject message = XPCObject::XPCDictionary();
        XPCDictionary::SetStringValue(message, OVUsageTracker::kEventNameKey, name);
        return message;
    }

    // Sends the stop and runs the loop until its reply; the reply's name.
    std::string StopAndWait(XPCConnection& connection)
    {
        std::optional<std::string> answer;
        connection.SendMessage(Named(OVUsageTracker::kUTXPCStopEvent), [&](const XPCObject& reply) {
            // The prefix keeps an error apart from a reply's name, so comparing with the stop's
            // name fails on an error and shows its text.
            answer = reply.IsError()
                         ? "error: " + reply.GetErrorDescription()
                         : XPCDictionary::GetStringValue(reply, OVUsageTracker::kEventNameKey);
        });
        mDispatcher->RunUntil([&] { return answer.has_value(); });
        return answer.value_or("no reply");
    }

    // Declared first and so destroyed last: the runtime folder outlives the other members, and the
    // destructor's body has ended the services before it goes.
    StTemporaryRuntimeDir mRuntime;
    std::string mData;
    std::shared_ptr<XPCTestQueueDispatcher> mDispatcher;
};

TEST_F(TallywickProcessTest, TheFirstMessageStartsTheServiceWhichRecordsUntilTheProgramLeaves)
{
    // Held by pointer so that the test can close the connection midway, as a program that quits
    // would.
    auto connection = std::make_unique<XPCConnection>(OVUsageTracker::kServiceName);
    std::vector<std::string> errors;
    connection->SetEventHandler(
        [&](const XPCObject& event) { errors.push_back(event.GetErrorDescription()); });
    connection->Resume();

    // A stop before any start stops nothing and is still answered.
    EXPECT_EQ(StopAndWait(*connection), "UTXPCStopEvent");
    connection->SendMessage(Named("UTXCPStartEvent"));
    connection->SendMessage(Named("File Open"));
    // The start's letters swapped: an ordinary event.
    connection->SendMessage(Named("UTXPCStartEvent"));
    connection->SendMessage(XPCObject::XPCDictionary());
    connection->SendMessage(Named("Not a listed name"));
    EXPECT_EQ(StopAndWait(*connection), "UTXPCStopEvent");
    // The connection stays open after a reply; a second stop stops nothing.
    EXPECT_EQ(StopAndWait(*connection), "UTXPCStopEvent");
    connection->SendMessage(Named("UTXCPStartEvent"));
    // No stop follows this second start, so the client is still running when the connection closes
    // below.
    connection->SendMessage(Named("Sample Script"));

    // Eight lines: a start, four events, a stop, then a start and an event. The stops that found
    // nothing running leave no line.
    const std::vector<Line> running = WaitForRecord(8);
    EXPECT_EQ(running,
              (std::vector<Line>{kStartLine, EventLine("File Open"), EventLine("UTXPCStartEvent"),
                                 EventLine(""), EventLine("Not a listed name"), kStopLine,
                                 kStartLine, EventLine("Sample Script")}));
    EXPECT_TRUE(std::filesystem::exists(Socket()));
    // The mask leaves the permission bits alone; the record must be readable and writable by its
    // owner and closed to others.
    EXPECT_EQ(std::filesystem::status(Record()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The program quits: its connection closes, the client stops, the
    // service ends with 9 and takes its socket file with it.
    const pid_t service = Service();
    connection.reset();
    // Waiting for the exit first means the service can write nothing more when the record is read.
    // The ninth line is the stop caused by the closed connection.
    EXPECT_EQ(WaitForExit(service), std::optional<int>(9));
    EXPECT_EQ(RecordLines().size(), 9u);
    EXPECT_EQ(RecordLines().back(), kStopLine);
    EXPECT_FALSE(std::filesystem::exists(Socket()));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TallywickProcessTest, EventsOfOneConnectionAreRecordedInTheirOrder)
{
    XPCConnection connection(OVUsageTracker::kServiceName);
    connection.Resume();
    connection.SendMessage(Named("UTXCPStartEvent"));
    // The start and 200 events make 201 lines, and comparing the whole list catches a lost,
    // doubled or misplaced one.
    std::vector<Line> expected{kStartLine};
    for (int number = 0; number < 200; ++number) {
        connection.SendMessage(Named("Event " + std::to_string(number)));
        expected.push_back(EventLine("Event " + std::to_string(number)));
    }
    EXPECT_EQ(WaitForRecord(expected.size()), expected);
}

TEST_F(TallywickProcessTest, ASecondServiceLeavesTheServedSocketAndEndsWithZero)
{
    XPCConnection connection(OVUsageTracker::kServiceName);
    connection.Resume();
    connection.SendMessage(Named("UTXCPStartEvent"));
    // A recorded start proves that the first service is up before the second is spawned.
    ASSERT_EQ(WaitForRecord(1).size(), 1u);

    const pid_t second = SpawnService();
    ASSERT_GT(second, 0);
    int status = -1;
    // The second service is a direct child, so its status can be waited for by its own number
    // while the first goes on running.
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The first still serves, on the same socket file.
    EXPECT_EQ(StopAndWait(connection), "UTXPCStopEvent");
    EXPECT_TRUE(std::filesystem::exists(Socket()));
}

TEST_F(TallywickProcessTest, ASocketFileNobodyServesIsReplaced)
{
    // What a killed service leaves: a socket file with no listener.
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, Socket().c_str(), sizeof(address.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // bind creates the socket file and closing the descriptor does not remove it. A new bind
        // to the same path fails while the file is there, so the service has to clear it first.
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
    ASSERT_TRUE(std::filesystem::exists(Socket()));
    XPCConnection connection(OVUsageTracker::kServiceName);
    connection.Resume();
    EXPECT_EQ(StopAndWait(connection), "UTXPCStopEvent");
}

TEST_F(TallywickProcessTest, TerminationStopsTheClientAndEndsWithZero)
{
    XPCConnection connection(OVUsageTracker::kServiceName);
    connection.Resume();
    connection.SendMessage(Named("UTXCPStartEvent"));
    // The client must be running before the signal, or there would be no stop line to look for.
    ASSERT_EQ(WaitForRecord(1).size(), 1u);
    const pid_t service = Service();
    // This has to hold before the kill: Service may answer -1, and kill would take that as every
    // process it is allowed to signal.
    ASSERT_GT(service, 0);
    ASSERT_EQ(::kill(service, SIGTERM), 0);
    // The connection is still open here, so the end comes from the signal; it gives 0, where a
    // closed connection gives 9.
    EXPECT_EQ(WaitForExit(service), std::optional<int>(0));
    EXPECT_EQ(RecordLines(), (std::vector<Line>{kStartLine, kStopLine}));
    EXPECT_FALSE(std::filesystem::exists(Socket()));
}

// Bytes that are no message end the connection, and with it the service,
// cleanly and at once: nothing is waited for past them.
TEST_F(TallywickProcessTest, BytesThatAreNoMessageEndTheServiceCleanly)
{
    struct Case
    {
        const char* mName;
        std::string mBytes;
        bool mThenClose;
    };
    // Puts a length of four bytes, highest byte first, before the payload: "zz" becomes 00 00 00
    // 02 and then the two letters.
    const auto frame = [](const std::string& payload) {
        const auto size = static_cast<std::uint32_t>(payload.size());
        const char length[4] = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                                static_cast<char>(size >> 8), static_cast<char>(size)};
        return std::string(length, 4) + payload;
    };
    // The length is given because the text begins with zero bytes, at which a plain C string would
    // end.
    const std::string one("\x00\x00\x00\x01", 4);
    // The second length, 0x00200001, is 2,097,153 bytes, above the limit of 1,048,576. The last
    // case announces 0x40, or 64, bytes and sends two of them.
    const std::vector<Case> cases = {
        {"a length of 0xFFFFFFFF", std::string("\xFF\xFF\xFF\xFF", 4), false},
        {"a length past 1 MiB", std::string("\x00\x20\x00\x01", 4) + std::string(64, 'x'), false},
        {"an unknown type tag", frame(one + one + "kzxx"), false},
        {"a frame that is no dictionary", frame("zz"), false},
        {"a frame cut short, then closed", std::string("\x00\x00\x00\x40\x00\x00", 6), true},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.mName);
        const pid_t service = SpawnService();
        ASSERT_GT(service, 0);
        const int fd = ConnectWhenServed();
        ASSERT_GE(fd, 0);
        // The service may close its end early; the flag turns the signal that would kill the test
        // into an error this assertion reports.
        ASSERT_EQ(::send(fd, bad.mBytes.data(), bad.mBytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bad.mBytes.size()));
        // A short frame looks like a slow one until the connection closes, so this case has to
        // close before the wait.
        if (bad.mThenClose)
            ::close(fd);
        int status = -1;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        pid_t ended = 0;
        // waitpid gives 0 while the service still runs, which lets the loop keep its own limit and
        // not block for good.
        while ((ended = ::waitpid(service, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        // For the other cases the test's end stays open until the wait is over, which shows that
        // the bytes ended the service and not a closed connection.
        if (!bad.mThenClose)
            ::close(fd);
        ASSERT_EQ(ended, service) << "the service did not end";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
        EXPECT_FALSE(std::filesystem::exists(Socket()));
    }
}

} // namespace
