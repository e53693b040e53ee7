/*
 * Runs the socket factory against local test servers and checks how answered, refused, untrusted,
 * malformed and silent exchanges are reported. Send hands the work to a worker thread whose
 * callback fills a CorlanCallbackOutcome, so a test waits on that before reading its fields. A
 * failed connection is reported as a "cannot connect" response, while after a connection the
 * response holds whatever could be read. Elapsed times are compared with the deadlines to tell an
 * immediate result from a timeout.
 */
#include "OVCorlanBoostSocketFactory.h"
#include "CorlanDesktopSupport.h"
#include "CorlanFakes.h"
#include "CorlanTestServer.h"
#include "FullQueueListener.h"
#include "OVCorlanData.h"
#include "UpdateTestCertificates.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A port on which nobody listens: bound once, then released.
std::string FreePort()
{
    boost::asio::io_context context;
    // Port 0 lets the system choose. The acceptor closes on return, so a later connection to that
    // port is refused as long as nothing else takes it.
    boost::asio::ip::tcp::acceptor probe(
        context, boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
    return std::to_string(probe.local_endpoint().port());
}

const OVCorlanData& LoginRequest()
{
    // Built once and shared, so tests can compare what the server received with this same
    // request's serialized form.
    static const OVCorlanData request("ann", "pw", "login request", "");
    return request;
}

} // namespace

class OVCorlanBoostSocketFactoryTest : public ::testing::Test
{
protected:
    OVCorlanBoostSocketFactoryTest()
    {
        // Makes the factory accept the certificates that the test authority issues to the local
        // servers.
        mFactory.SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
    }

    // Deadlines far longer than any answer takes on a loaded machine, so
    // that an answer at once is told apart from one at a deadline.
    static void SetLongDeadlines(OVCorlanBoostSocketFactory& factory)
    {
        // The first value limits connecting and the second the exchange. Both lie well above the
        // 15 s that the tests allow for an immediate result.
        factory.SetDeadlinesForTests(30000ms, 60000ms);
    }

    OVCorlanBoostSocketFactory mFactory;
};

TEST_F(OVCorlanBoostSocketFactoryTest, AnsweredRequestIsReadOnItsWorkerWhichThenEnds)
{
    CorlanTestServer server;
    const std::string answer = CorlanWire(
        {{"Action", "login response"}, {"ProjectList", "F1\tPilot.ovx\t3\r\nF2\tB.ovx"}}, "yes");
    server.SetAnswer("login request", answer);
    SetLongDeadlines(mFactory);
    CorlanCallbackOutcome outcome;
    const CorlanElapsed elapsed;
    mFactory.Send("127.0.0.1", server.Port(), LoginRequest(), outcome.Callback());
    ASSERT_TRUE(outcome.WaitFor(20s));
    // Half of the 30 s connect deadline, so passing this shows that the callback did not wait for
    // it.
    EXPECT_LT(elapsed.Elapsed(), 15s);
    EXPECT_TRUE(outcome.mHadSocket);
    EXPECT_EQ(outcome.mStatus, OVCorlanSocket::kConnected);
    EXPECT_NE(outcome.mThread, std::this_thread::get_id());
    EXPECT_EQ(outcome.mResponse.Serialize(), answer);
    EXPECT_EQ(outcome.mResponse.GetHeader("ProjectList"), "F1\tPilot.ovx\t3\r\nF2\tB.ovx");
    EXPECT_EQ(server.Requests(), std::vector<std::string>{LoginRequest().Serialize()});

    // The worker ends with its exchange, not at the connect deadline.
    const auto limit = std::chrono::steady_clock::now() + 10s;
    // The callback can come before its worker has ended, so the count is polled. The limit of 10 s
    // stays below the connect deadline, so a worker lingering until then would fail the test.
    while (mFactory.CountWorkers() > 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(mFactory.CountWorkers(), 0);
    EXPECT_EQ(outcome.Calls(), 1);
}

TEST_F(OVCorlanBoostSocketFactoryTest, FailedConnectionsAreCannotConnectAtOnce)
{
    // This certificate comes from an authority that the factories below are not told to trust.
    CorlanTestServer untrusted(UpdateTestAuthority("someone else").Issue("127.0.0.1"));
    CorlanTestServer otherAddress(TrustedUpdateAuthority().Issue("127.0.0.2"));
    struct Case
    {
        const char* label;
        std::string port;
        bool systemAuthorities;
    };
    const Case cases[] = {
        {"refused", FreePort(), false},
        {"certificate of another authority", untrusted.Port(), false},
        {"certificate of another address", otherAddress.Port(), false},
        {"our authority not among the system's", otherAddress.Port(), true},
    };
    for (const Case& c : cases) {
        // Each case needs its own factory, because the authority differs between cases and a
        // closed factory sends nothing more.
        OVCorlanBoostSocketFactory factory;
        SetLongDeadlines(factory);
        if (!c.systemAuthorities)
            factory.SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        CorlanCallbackOutcome outcome;
        const CorlanElapsed elapsed;
        factory.Send("127.0.0.1", c.port, LoginRequest(), outcome.Callback());
        ASSERT_TRUE(outcome.WaitFor(20s)) << c.label;
        EXPECT_LT(elapsed.Elapsed(), 15s) << c.label;
        EXPECT_TRUE(outcome.mHadSocket) << c.label;
        EXPECT_EQ(outcome.mStatus, OVCorlanSocket::kFailed) << c.label;
        EXPECT_EQ(outcome.mResponse.Serialize(), "Action\tcannot connect\r\n\r\n") << c.label;
        // Closed before the calls are counted, since no callback comes after Close and the count
        // is then final.
        factory.Close();
        EXPECT_EQ(outcome.Calls(), 1) << c.label;
    }
    EXPECT_TRUE(untrusted.Requests().empty());
    EXPECT_TRUE(otherAddress.Requests().empty()) << "no request reached a server not trusted";
}

TEST_F(OVCorlanBoostSocketFactoryTest, UnresolvablePortGivesNoSocket)
{
    CorlanCallbackOutcome outcome;
    // "x" is not a port number, so resolving already fails. The callback then has no socket,
    // whereas a failed connection has one with status kFailed.
    mFactory.Send("127.0.0.1", "x", LoginRequest(), outcome.Callback());
    ASSERT_TRUE(outcome.WaitFor(5s));
    EXPECT_FALSE(outcome.mHadSocket);
    mFactory.Close();
    EXPECT_EQ(outcome.Calls(), 1);
}

TEST_F(OVCorlanBoostSocketFactoryTest, UnansweredConnectionFailsAfterTheConnectDeadline)
{
    FullQueueListener listener;
    // The test needs connection attempts that stay unanswered, which not every system provides
    // once a listen queue is full.
    if (!listener.DropsConnections())
        GTEST_SKIP() << "this system answers connection requests beyond a full listen queue";
    CorlanCallbackOutcome outcome;
    const CorlanElapsed elapsed;
    mFactory.Send("127.0.0.1", listener.GetPort(), LoginRequest(), outcome.Callback());
    ASSERT_TRUE(outcome.WaitFor(10s));
    // The deadlines are not overridden here, so these bounds check the factory's own connect
    // deadline of about 5 s, with a little room below for timing.
    EXPECT_GE(elapsed.Elapsed(), 4900ms);
    EXPECT_LT(elapsed.Elapsed(), 7s);
    EXPECT_EQ(outcome.mResponse.GetAction(), "cannot connect");
}

TEST_F(OVCorlanBoostSocketFactoryTest, BadResponsesReadAsWhatArrivedAndNoMore)
{
    struct Case
    {
        const char* label;
        std::string wire;
        std::string action;
        std::string body;
    };
    // Without the empty line even the action is lost. A missing or unreadable length gives an
    // empty body although "yes" arrived, while a length that is too large gives what came before
    // the end. The byte FF is replaced by a question mark. The padding of 1100 * 1024 = 1126400
    // bytes exceeds the 1048576 of 1 MiB, so nothing of that response is kept.
    const Case cases[] = {
        {"closed before the empty line", "Action\tlogin response\r\nContent-Length\t3\r\n", "", ""},
        {"no length", "Action\tlogin response\r\n\r\nyes", "login response", ""},
        {"length abc", "Action\tlogin response\r\nContent-Length\tabc\r\n\r\nyes", "login response",
         ""},
        {"length far beyond what came",
         "Action\tlogin response\r\nContent-Length\t99999999999\r\n\r\nyes", "login response",
         "yes"},
        {"invalid UTF-8", "Action\tlogin\xFF response\r\nContent-Length\t3\r\n\r\nyes",
         "login? response", "yes"},
        {"headers over 1 MiB",
         "Action\tlogin response\r\nPad\t" + std::string(1100 * 1024, 'x') +
             "\r\nContent-Length\t3\r\n\r\nyes",
         "", ""},
    };
    for (const Case& c : cases) {
        CorlanTestServer server;
        server.SetAnswer("login request", c.wire);
        CorlanCallbackOutcome outcome;
        mFactory.Send("127.0.0.1", server.Port(), LoginRequest(), outcome.Callback());
        ASSERT_TRUE(outcome.WaitFor(10s)) << c.label;
        // A malformed response is no connection failure, so the status stays kConnected in all
        // these cases.
        EXPECT_EQ(outcome.mStatus, OVCorlanSocket::kConnected) << c.label;
        EXPECT_EQ(outcome.mResponse.GetAction(), c.action) << c.label;
        EXPECT_EQ(outcome.mResponse.GetBody(), c.body) << c.label;
    }
}

TEST_F(OVCorlanBoostSocketFactoryTest, SilentServerGivesAnEmptyResponseAfterTheExchangeTime)
{
    CorlanTestServer server;
    server.SetSilent(true);
    // The exchange gets 400 ms and the connection 5000 ms. A result between 350 ms and 3 s can
    // therefore only come from the exchange limit.
    mFactory.SetDeadlinesForTests(5000ms, 400ms);
    CorlanCallbackOutcome outcome;
    const CorlanElapsed elapsed;
    mFactory.Send("127.0.0.1", server.Port(), LoginRequest(), outcome.Callback());
    ASSERT_TRUE(outcome.WaitFor(5s));
    EXPECT_GE(elapsed.Elapsed(), 350ms);
    EXPECT_LT(elapsed.Elapsed(), 3s);
    EXPECT_EQ(outcome.mStatus, OVCorlanSocket::kConnected);
    EXPECT_TRUE(outcome.mResponse.GetHeaders().empty());
    server.Stop();
}

TEST_F(OVCorlanBoostSocketFactoryTest, CloseEndsTheExchangesAndNothingCallsBackAfterIt)
{
    CorlanTestServer server;
    server.SetSilent(true);
    CorlanCallbackOutcome outcome;
    mFactory.Send("127.0.0.1", server.Port(), LoginRequest(), outcome.Callback());
    // Waits until the server has the request, so that Close meets an exchange that is waiting for
    // its answer and not one still connecting.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    const CorlanElapsed elapsed;
    mFactory.Close();
    EXPECT_LT(elapsed.Elapsed(), 2s) << "the silent exchange was ended, not waited for";
    // Read without polling: the workers must have ended by the time Close returns.
    EXPECT_EQ(mFactory.CountWorkers(), 0);
    EXPECT_EQ(outcome.Calls(), 0);

    CorlanCallbackOutcome late;
    // Closing is final. A later Send is dropped without any callback, and the 300 ms below leave
    // time for one to show up if it were not.
    mFactory.Send("127.0.0.1", server.Port(), LoginRequest(), late.Callback());
    EXPECT_FALSE(late.WaitFor(300ms)) << "nothing is sent once closed";
    server.Stop();
}
