/*
 * Sends HTTP requests to small servers on the loopback address, and to hosts that cannot be
 * reached, and checks the bytes sent, the text that comes back and the time failures take. A
 * LoopbackServer works on its own thread: it accepts, reads head and body, publishes them for the
 * test and then answers or stays silent. Send returns once the exchange has succeeded or failed,
 * and GetResponse then holds either the body or a description of the failure. A server takes a
 * single connection, so the table-driven tests build a new one for each case.
 */
#include "OMHttpRequest.h"
#include "FullQueueListener.h"
#include "OMHttpRequestFactory.h"
#include "OVHttpRequest.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;
// A one-connection HTTP server on 127.0.0.1 and an ephemeral port, run on a
// thread of its own. It takes one request (headers and a body of the
// announced length) and sends the canned answer, or, when silent, keeps the
// connection open without a word until it is destroyed.
class LoopbackServer
{
public:
    // Port 0 lets the system choose a free port. The acceptor is already listening when the
    // constructor returns, so a client can connect even if the thread has not yet got going.
    explicit LoopbackServer(std::string answer, bool silent = false)
        : mAcceptor(mContext, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
          mSocket(mContext), mAnswer(std::move(answer)), mSilent(silent)
    {
        // The accept must be pending before the thread starts, because run returns as soon as
        // there is no work left.
        mAcceptor.async_accept(mSocket, [this](const boost::system::error_code& error) {
            if (!error)
                ReadHeaders();
        });
        mThread = std::thread([this] { mContext.run(); });
    }

    ~LoopbackServer()
    {
        // Posted so that the sockets are closed on the server's thread while it is running.
        // Closing cancels a pending accept or read, whose handler then returns on the error, so
        // run ends and the join can finish. If run has already ended, the join returns without
        // this step.
        asio::post(mContext, [this] {
            boost::system::error_code ignored;
            mAcceptor.close(ignored);
            mSocket.close(ignored);
        });
        mThread.join();
    }

    std::string GetHost() const
    {
        return "127.0.0.1:" + std::to_string(mAcceptor.local_endpoint().port());
    }

    // The request as it arrived: head and body, once it is complete.
    std::string GetRequest()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The predicate covers a request that arrived before the wait began. After five seconds
        // without one, the result is an empty string.
        mReceived.wait_for(lock, std::chrono::seconds(5), [this] { return mHasRequest; });
        return mRequest;
    }

private:
    void ReadHeaders()
    {
        // The read may take in bytes beyond the blank line; headSize counts only up to and
        // including it, so the rest is the start of the body.
        asio::async_read_until(
            mSocket, mBuffer, "\r\n\r\n",
            [this](const boost::system::error_code& error, std::size_t headSize) {
                if (error)
                    return;
                std::string head(asio::buffers_begin(mBuffer.data()),
                                 asio::buffers_begin(mBuffer.data()) + headSize);
                // With the head removed, the buffer's size is the number of body bytes already
                // here.
                mBuffer.consume(headSize);
                std::size_t length = 0;
                const std::size_t field = head.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", blank included. A request without the
                // field is taken to have no body.
                if (field != std::string::npos)
                    length = std::strtoul(head.c_str() + field + 16, nullptr, 10);
                // The sizes are unsigned, hence the comparison before subtracting: with 10
                // announced and 4 here, 6 are missing.
                const std::size_t missing =
                    length > mBuffer.size() ? length - mBuffer.size() : std::size_t(0);
                // With nothing missing this completes without waiting for more data. The head is
                // captured by copy because the outer handler has returned by the time the inner
                // one runs.
                asio::async_read(
                    mSocket, mBuffer, asio::transfer_exactly(missing),
                    [this, head, length](const boost::system::error_code& e, std::size_t) {
                        if (e)
                            return;
                        std::string body(asio::buffers_begin(mBuffer.data()),
                                         asio::buffers_begin(mBuffer.data()) + length);
                        // Published before the answer goes out, so a client that has its answer
                        // can count on GetRequest finding the request.
                        Received(head + body);
                        // When silent, no more work is queued and run ends, but mSocket stays open
                        // as a member, so the client sees neither data nor a close.
                        if (!mSilent)
                            Answer();
                    });
            });
    }

    void Received(const std::string& request)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mRequest = request;
        mHasRequest = true;
        mReceived.notify_all();
    }

    void Answer()
    {
        // The buffer only refers to mAnswer, which must therefore be a member that outlives the
        // write. Closing afterwards marks the end of an answer that announces no length; with an
        // empty answer, the close is all the client sees.
        asio::async_write(mSocket, asio::buffer(mAnswer),
                          [this](const boost::system::error_code&, std::size_t) {
                              boost::system::error_code ignored;
                              mSocket.shutdown(tcp::socket::shutdown_both, ignored);
                              mSocket.close(ignored);
                          });
    }

    // Declared before the acceptor and the socket, which are built on it and must be destroyed
    // first.
    asio::io_context mContext;
    tcp::acceptor mAcceptor;
    tcp::socket mSocket;
    asio::streambuf mBuffer;
    std::string mAnswer;
    bool mSilent;
    std::thread mThread;
    // Guards mRequest and mHasRequest, which the server's thread writes and the test's thread
    // reads.
    std::mutex mMutex;
    std::condition_variable mReceived;
    std::string mRequest;
    bool mHasRequest = false;
};

std::string OkAnswer(const std::string& body)
{
    // The length counts bytes, not characters: "8.0.2\n" announces 6.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A port on which nobody listens: bound once, then released.
unsigned short FreePort()
{
    asio::io_context context;
    tcp::acceptor probe(context, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return probe.local_endpoint().port();
}

// Starts counting when it is constructed. The steady clock is unaffected by changes to the system
// time, and the result is cut to whole milliseconds.
class ElapsedTimer
{
public:
    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - mStart);
    }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

} // namespace

TEST(OMHttpRequestTest, UpdateCheckGetsTheBodyThroughTheInstalledFactory)
{
    LoopbackServer server(OkAnswer("8.0.2\n"));
    // The factory must be in place before the request is made, and the inner block ends the
    // request before the factory is deleted.
    OVHttpRequestFactory::SetInstance(new OMHttpRequestFactory);
    {
        OVHttpRequest request(server.GetHost(), "/support/newest-version-available", "", "", false);
        ASSERT_TRUE(request.IsAvailable());
        EXPECT_EQ(request.GetResponse(), "") << "nothing before Send";
        EXPECT_TRUE(request.Send());
        EXPECT_EQ(request.GetResponse(), "8.0.2\n");
    }
    OVHttpRequestFactory::DeleteInstance();

    const std::string sent = server.GetRequest();
    EXPECT_EQ(sent.substr(0, sent.find("\r\n")), "GET /support/newest-version-available HTTP/1.1");
    EXPECT_NE(sent.find("\r\nHost: " + server.GetHost() + "\r\n"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("Content-Length"), std::string::npos) << "no body, no length: " << sent;
}

TEST(OMHttpRequestTest, BodyIsSentUpToItsFirstZeroByte)
{
    struct Case
    {
        const char* label;
        std::string body;
        bool post;
        const char* requestLine;
        const char* sentBody;
    };
    // The explicit length 7 keeps the zero byte and what follows in the string; without it the
    // literal would end at "abc" and the case would test nothing. An empty POST still announces a
    // length of 0, unlike the GET without a body in the update check.
    const Case cases[] = {
        {"empty POST", "", true, "POST /submit HTTP/1.1", ""},
        {"POST", "name=value", true, "POST /submit HTTP/1.1", "name=value"},
        {"cut at zero", std::string("abc\0def", 7), true, "POST /submit HTTP/1.1", "abc"},
        {"GET with a body", "q", false, "GET /submit HTTP/1.1", "q"},
    };
    for (const Case& c : cases) {
        LoopbackServer server(OkAnswer("ok"));
        OMHttpRequest request(server.GetHost(), "/submit", "", c.body, c.post);
        EXPECT_TRUE(request.Send()) << c.label << ": " << request.GetResponse();
        const std::string sent = server.GetRequest();
        const std::size_t headEnd = sent.find("\r\n\r\n");
        ASSERT_NE(headEnd, std::string::npos) << c.label;
        EXPECT_EQ(sent.substr(0, sent.find("\r\n")), c.requestLine) << c.label;
        // The 4 skips the blank line's "\r\n\r\n", leaving the body alone.
        EXPECT_EQ(sent.substr(headEnd + 4), c.sentBody) << c.label;
        EXPECT_NE(sent.find("Content-Length: " + std::to_string(std::string(c.sentBody).size())),
                  std::string::npos)
            << c.label << ": " << sent;
    }
}

TEST(OMHttpRequestTest, AnyAnswerIsASuccessWhateverItsStatus)
{
    struct Case
    {
        const char* label;
        std::string answer;
        const char* response;
    };
    // Success means that an answer was read, so 404, 500 and an unfollowed 302 all count. The
    // chunks of 3 and 2 bytes are joined to "abcde". Each byte beyond ASCII becomes one question
    // mark, so the two bytes C3 A9 give two.
    const Case cases[] = {
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 14\r\n\r\nNo such page.\n",
         "No such page.\n"},
        {"server error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\nOops",
         "Oops"},
        {"redirect, not followed",
         "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 5\r\n\r\nMoved", "Moved"},
        {"body until the connection closes", "HTTP/1.0 200 OK\r\n\r\nuntil the end",
         "until the end"},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
         "abcde"},
        {"bytes beyond ASCII", OkAnswer("caf\xC3\xA9"), "caf??"},
        {"empty", OkAnswer(""), ""},
    };
    for (const Case& c : cases) {
        LoopbackServer server(c.answer);
        OMHttpRequest request(server.GetHost(), "/page", "", "", false);
        EXPECT_TRUE(request.Send()) << c.label << ": " << request.GetResponse();
        EXPECT_EQ(request.GetResponse(), c.response) << c.label;
    }
}

TEST(OMHttpRequestTest, RefusedConnectionFailsWithItsDescription)
{
    // With nobody listening the connection is refused, and the reason takes the place of a body in
    // GetResponse.
    OMHttpRequest request("127.0.0.1:" + std::to_string(FreePort()), "/p", "", "", false);
    EXPECT_FALSE(request.Send());
    EXPECT_NE(request.GetResponse().find("Could not connect to the server"), std::string::npos)
        << request.GetResponse();
}

TEST(OMHttpRequestTest, SilentServerTimesOutWithinTheReadTime)
{
    LoopbackServer server("", true);
    OMHttpRequest request(server.GetHost(), "/support/newest-version-available", "", "", false);
    // The connection itself succeeds, so the read time of 300 ms is the one that runs out. Ending
    // below 2000 ms shows that the longer connect time was not applied; the lower bound of 250
    // shows that the request did wait, with some slack.
    request.SetTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(300));
    const ElapsedTimer timer;
    EXPECT_FALSE(request.Send());
    EXPECT_EQ(request.GetResponse(), "The request timed out.");
    EXPECT_GE(timer.Elapsed(), std::chrono::milliseconds(250));
    EXPECT_LT(timer.Elapsed(), std::chrono::milliseconds(2000));
}

TEST(OMHttpRequestTest, UnreadableAnswersFailWithinTheTimeLimits)
{
    struct Case
    {
        const char* label;
        std::string answer;
        const char* text;
    };
    // The last case announces 10 bytes, but the connection closes after 3.
    const Case cases[] = {
        {"malformed status line", "HTPP/1.1 200 OK\r\n\r\nbody",
         "The server's answer could not be read"},
        {"closed without a word", "", "The server closed the connection without an answer."},
        {"body shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
         "The server's answer could not be read"},
    };
    for (const Case& c : cases) {
        LoopbackServer server(c.answer);
        OMHttpRequest request(server.GetHost(), "/p", "", "", false);
        request.SetTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(2000));
        const ElapsedTimer timer;
        EXPECT_FALSE(request.Send()) << c.label;
        // Position 0 means that the response begins with the expected text; further detail may
        // follow it.
        EXPECT_EQ(request.GetResponse().find(c.text), 0u)
            << c.label << ": " << request.GetResponse();
        // Both limits are 2000 ms, so finishing sooner shows that the answer or the close ended
        // the request, not a timeout.
        EXPECT_LT(timer.Elapsed(), std::chrono::milliseconds(2000)) << c.label;
    }
}

TEST(OMHttpRequestTest, UnknownHostFailsWithinTheConnectTime)
{
    // The top-level domain "invalid" is reserved and never resolves, so the failure comes from
    // looking up the name.
    OMHttpRequest request("no-such-host.invalid", "/support/newest-version-available", "", "",
                          false);
    request.SetTimeouts(std::chrono::milliseconds(3000), std::chrono::milliseconds(1000));
    const ElapsedTimer timer;
    EXPECT_FALSE(request.Send());
    EXPECT_NE(request.GetResponse().find("\"no-such-host.invalid\" could not be found"),
              std::string::npos)
        << request.GetResponse();
    // The connect time of 3000 ms plus 500 of slack.
    EXPECT_LT(timer.Elapsed(), std::chrono::milliseconds(3500));
}

TEST(OMHttpRequestTest, UnansweredConnectionTimesOutWithinTheConnectTime)
{
    FullQueueListener listener;
    // The test needs a connection attempt that gets no reply at all; where the system answers
    // anyway, there is nothing to time.
    if (!listener.DropsConnections())
        GTEST_SKIP() << "this system answers connection requests beyond a full listen queue";
    OMHttpRequest request(listener.GetHost(), "/support/newest-version-available", "", "", false);
    // Here the connect time is the short one: ending well before the read time of 5000 ms shows
    // which limit applied.
    request.SetTimeouts(std::chrono::milliseconds(300), std::chrono::milliseconds(5000));
    const ElapsedTimer timer;
    EXPECT_FALSE(request.Send());
    EXPECT_EQ(request.GetResponse(), "The connection to the server timed out.");
    EXPECT_GE(timer.Elapsed(), std::chrono::milliseconds(250));
    EXPECT_LT(timer.Elapsed(), std::chrono::milliseconds(2000));
}

TEST(OMHttpRequestTest, AddressWithoutAHostIsRefusedAtOnce)
{
    struct Case
    {
        const char* host;
        const char* path;
    };
    // The first is what a default-made request would send: "http://" alone.
    const Case cases[] = {{"", ""}, {"", "/p"}, {"host:port", "/p"}, {"[::1", "/p"}};
    // No server is needed, as the address fails before any connection: the host is empty, the port
    // is not a number or the bracket is not closed. IsAvailable is still true, so the refusal
    // shows only in Send.
    for (const Case& c : cases) {
        OMHttpRequest request(c.host, c.path, "", "", false);
        EXPECT_TRUE(request.IsAvailable());
        EXPECT_FALSE(request.Send()) << c.host;
        EXPECT_EQ(request.GetResponse(),
                  std::string("The address \"http://") + c.host + c.path + "\" is not valid.");
    }
}
