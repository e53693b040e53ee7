/*
 * Sends one plain HTTP request and waits for its answer on the calling thread. Send calls
 * Exchange, which splits the address with ParseAddress, finds the server with Resolve, then
 * connects, writes the request and reads the answer over one connection, ending at the first step
 * that fails. The connection's steps are started as asynchronous operations and run to their end
 * at once, since the stream's time limits apply only to such operations. Send leaves in mResponse
 * either the answer's body or a message about the failure. The HTTP status is not looked at, so an
 * error page counts as an answer.
 */
#include "OMHttpRequest.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// More than any plain-text answer needs; a larger one is refused rather than
// held in memory.
constexpr std::uint64_t kMaxAnswerSize = 16 * 1024 * 1024;

// Text of the program is Mac OS Roman: the answer is read as ASCII and any
// other byte becomes "?", as do those of the system's error messages.
std::string ToAscii(const std::string& bytes)
{
    std::string text = bytes;
    for (char& c : text) {
        if (static_cast<unsigned char>(c) > 0x7F)
            c = '?';
    }
    return text;
}

std::string Describe(const std::string& what, const beast::error_code& error)
{
    return what + ": " + ToAscii(error.message());
}

// The parts of "http://" + host + path that the exchange needs.
struct Address
{
    std::string authority; // host[:port], the Host header
    std::string name;
    std::string port;
    std::string target;
};

bool IsAllDigits(const std::string& text)
{
    // Empty text is refused, so "host:" with no port number is not a valid address.
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Splits at the first "/", "?" or "#". "host:8080/a?b#c" gives authority "host:8080", name "host",
// port "8080" and target "/a?b"; "host?b" gives target "/?b".
bool ParseAddress(const std::string& hostAndPath, Address& address)
{
    const std::size_t end = hostAndPath.find_first_of("/?#");
    address.authority = hostAndPath.substr(0, end);
    address.target = end == std::string::npos ? std::string() : hostAndPath.substr(end);
    const std::size_t fragment = address.target.find('#');
    if (fragment != std::string::npos)
        address.target.erase(fragment);
    if (address.target.empty() || address.target[0] != '/')
        address.target.insert(0, "/");

    std::string host = address.authority;
    const std::size_t at = host.rfind('@');
    // Anything up to the last "@" is not part of the name to look up.
    if (at != std::string::npos)
        host.erase(0, at + 1);
    address.port = "80";
    if (!host.empty() && host[0] == '[') {
        // A bracketed IPv6 literal, perhaps with a port.
        const std::size_t close = host.find(']');
        if (close == std::string::npos)
            return false;
        // "[::1]:8080" gives name "::1" and port "8080"; the resolver takes the name without
        // brackets.
        address.name = host.substr(1, close - 1);
        const std::string rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':' || !IsAllDigits(rest.substr(1)))
                return false;
            address.port = rest.substr(1);
        }
    } else {
        const std::size_t colon = host.find(':');
        // A single colon starts a port; with two or more, the text is taken as a bare IPv6 literal
        // and kept whole, with port 80.
        if (colon != std::string::npos && host.find(':', colon + 1) == std::string::npos) {
            if (!IsAllDigits(host.substr(colon + 1)))
                return false;
            address.port = host.substr(colon + 1);
            host.erase(colon);
        }
        address.name = host;
    }
    return !address.name.empty();
}

// The system's name lookup cannot be interrupted, so it runs on a thread of
// its own that the request stops waiting for when time is up; the thread
// then finishes by itself and drops its result.
struct Lookup
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    beast::error_code error;
    tcp::resolver::results_type results;
};

bool Resolve(const Address& address, Clock::time_point deadline,
             tcp::resolver::results_type& results, std::string& error)
{
    // Shared with the thread, so that the state lasts until both sides are done with it; the
    // thread copies the name and port because address may be gone before the lookup ends.
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, name = address.name, port = address.port] {
        asio::io_context context;
        tcp::resolver resolver(context);
        beast::error_code lookupError;
        tcp::resolver::results_type found = resolver.resolve(name, port, lookupError);
        const std::lock_guard<std::mutex> lock(lookup->mutex);
        lookup->error = lookupError;
        lookup->results = found;
        lookup->done = true;
        lookup->finished.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(lookup->mutex);
    // The predicate also covers a lookup that ended before the wait began, when its notification
    // would have been missed.
    if (!lookup->finished.wait_until(lock, deadline, [&] { return lookup->done; })) {
        error = "The server \"" + ToAscii(address.name) + "\" could not be found in time.";
        return false;
    }
    if (lookup->error || lookup->results.empty()) {
        error = Describe("The server \"" + ToAscii(address.name) + "\" could not be found",
                         lookup->error);
        return false;
    }
    results = lookup->results;
    return true;
}

// Runs the started operation to its end; its handler has stored the result.
void RunToEnd(asio::io_context& context)
{
    context.run();
    // A context that has run out of work stays stopped; without the restart the next run would
    // return at once and its handler would not be called.
    context.restart();
}

} // namespace

OMHttpRequest::OMHttpRequest(const std::string& host, const std::string& path,
                             const std::string& extra, const std::string& body, bool post)
    : OVHttpRequestImp(host, path, extra, body, post), mConnectTimeout(kDefaultConnectTimeout),
      mReadTimeout(kDefaultReadTimeout)
{}

OMHttpRequest::~OMHttpRequest() = default;

bool OMHttpRequest::IsAvailable()
{
    return true;
}

bool OMHttpRequest::Send()
{
    std::string answer;
    std::string error;
    if (!Exchange(answer, error)) {
        mResponse = error;
        return false;
    }
    mResponse = ToAscii(answer);
    return true;
}

// The connect time covers the name lookup and the connection together: of 10 seconds, a lookup of
// 4 leaves 6. The read time applies to sending the request and then anew to each read, so a long
// answer may take longer in total.
void OMHttpRequest::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read)
{
    mConnectTimeout = connect;
    mReadTimeout = read;
}

bool OMHttpRequest::Exchange(std::string& answer, std::string& error) const
{
    try {
        Address address;
        if (!ParseAddress(mHost + mPath, address)) {
            error = "The address \"http://" + ToAscii(mHost + mPath) + "\" is not valid.";
            return false;
        }
        const Clock::time_point connectDeadline = Clock::now() + mConnectTimeout;
        tcp::resolver::results_type endpoints;
        if (!Resolve(address, connectDeadline, endpoints, error))
            return false;

        asio::io_context context;
        beast::tcp_stream stream(context);
        beast::error_code result;
        stream.expires_at(connectDeadline);
        // The handlers write to a local by reference, which holds because RunToEnd returns only
        // after they have been called.
        stream.async_connect(endpoints,
                             [&](const beast::error_code& e, const tcp::endpoint&) { result = e; });
        RunToEnd(context);
        if (result == beast::error::timeout) {
            error = "The connection to the server timed out.";
            return false;
        }
        if (result) {
            error = Describe("Could not connect to the server", result);
            return false;
        }

        // 11 is HTTP/1.1 in Beast's notation.
        http::request<http::string_body> request(mIsPost ? http::verb::post : http::verb::get,
                                                 address.target, 11);
        request.set(http::field::host, address.authority);
        // A body never reaches past a zero byte.
        request.body() = mBody.substr(0, mBody.find('\0'));
        // Sets the length header from the body, so the body must be assigned first.
        request.prepare_payload();
        stream.expires_after(mReadTimeout);
        http::async_write(stream, request,
                          [&](const beast::error_code& e, std::size_t) { result = e; });
        RunToEnd(context);
        if (result == beast::error::timeout) {
            error = "The request timed out.";
            return false;
        }
        if (result) {
            error = Describe("The request could not be sent", result);
            return false;
        }

        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        // Beyond the limit the parser reports an error, which the loop turns into an answer that
        // could not be read.
        parser.body_limit(kMaxAnswerSize);
        while (!parser.is_done()) {
            // Every wait for more of the answer has the whole read time.
            stream.expires_after(mReadTimeout);
            http::async_read_some(stream, buffer, parser,
                                  [&](const beast::error_code& e, std::size_t) { result = e; });
            RunToEnd(context);
            if (result == beast::error::timeout) {
                error = "The request timed out.";
                return false;
            }
            // Closed before the first byte of an answer; a close that cuts an answer short comes
            // as another error below.
            if (result == http::error::end_of_stream) {
                error = "The server closed the connection without an answer.";
                return false;
            }
            if (result) {
                error = Describe("The server's answer could not be read", result);
                return false;
            }
        }
        answer = parser.get().body();
        beast::error_code ignored;
        // The answer is complete by now, so a failure to shut down does not matter.
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        return true;
    } catch (const std::exception& e) {
        // Nothing escapes a send; a resource failure is one more failure.
        error = "The request failed: " + ToAscii(e.what());
        return false;
    }
}
