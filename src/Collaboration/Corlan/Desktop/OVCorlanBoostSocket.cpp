/*
 * Turns Asio's asynchronous operations into blocking calls, so that a request can be written as
 * plain steps on one thread. Resolve leaves an endpoint in Stream, Connect opens the socket to it
 * and shakes hands, and Write and the reads then share the one deadline that Connect set. RunUntil
 * drives the context for each of these waits. Cancel may come from another thread and reaches the
 * socket only through the context's queue.
 */
#include "OVCorlanBoostSocket.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <optional>

namespace {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr std::size_t kReadBlock = 65536;

} // namespace

struct OVCorlanBoostSocket::Stream
{
    // Declared first so that it is destroyed last: the socket is built on both the context and the
    // TLS settings.
    asio::io_context mContext;
    ssl::context mTls{ssl::context::tls_client};
    std::optional<ssl::stream<tcp::socket>> mSocket;
    std::optional<tcp::endpoint> mEndpoint;

    void CloseSocket()
    {
        if (mSocket) {
            ErrorCode ignored;
            mSocket->next_layer().close(ignored);
        }
    }

    // Runs what start begins until it ends or the deadline passes. Past the
    // deadline the socket closes, which ends the operation at once with an
    // error, and the result is timed_out. The run lasts until the
    // operation's handler has run, so that no handler is left to run later
    // with this frame gone; only a name lookup, which a closed socket does
    // not end, stops the run instead (nothing runs on the context after a
    // failed lookup).
    template <class Start>
    ErrorCode RunUntil(OVCorlanBoostSocket::Clock::time_point deadline, Start start,
                       bool stopAtDeadline = false)
    {
        ErrorCode result;
        bool finished = false;
        bool timedOut = false;
        asio::steady_timer timer(mContext);
        timer.expires_at(deadline);
        // A run that has ended leaves the context stopped; without the restart the next run would
        // return at once with its work undone.
        mContext.restart();
        start([&](const ErrorCode& error) {
            finished = true;
            result = error;
            timer.cancel();
        });
        timer.async_wait([&](const ErrorCode& error) {
            // The cancel above ends this wait with an error. Testing finished covers a timer that
            // had already expired when the cancel came, whose handler then still arrives without
            // one.
            if (error || finished)
                return;
            timedOut = true;
            CloseSocket();
            if (stopAtDeadline)
                mContext.stop();
        });
        mContext.run();
        if (timedOut)
            return asio::error::timed_out;
        // Stopped by a cancel before the operation ended.
        if (!finished)
            return asio::error::operation_aborted;
        return result;
    }
};

OVCorlanBoostSocket::OVCorlanBoostSocket(const std::string& authority,
                                         std::chrono::milliseconds connectTime,
                                         std::chrono::milliseconds exchangeTime)
    : mStream(std::make_unique<Stream>()), mConnectTime(connectTime), mExchangeTime(exchangeTime)
{
    SSL_CTX_set_min_proto_version(mStream->mTls.native_handle(), TLS1_2_VERSION);
    mStream->mTls.set_verify_mode(ssl::verify_peer);
    ErrorCode ignored;
    if (authority.empty())
        mStream->mTls.set_default_verify_paths(ignored);
    else
        mStream->mTls.add_certificate_authority(asio::buffer(authority), ignored);
}

OVCorlanBoostSocket::~OVCorlanBoostSocket() = default;

bool OVCorlanBoostSocket::IsOpen() const
{
    return mStream->mSocket && mStream->mSocket->next_layer().is_open();
}

bool OVCorlanBoostSocket::Resolve(const std::string& host, const std::string& port)
{
    if (mCancelled)
        return false;
    try {
        Stream& stream = *mStream;
        tcp::resolver resolver(stream.mContext);
        tcp::resolver::results_type found;
        const auto lookUp = [&](auto done) {
            resolver.async_resolve(
                host, port,
                [&, done](const ErrorCode& error, tcp::resolver::results_type endpoints) {
                    found = std::move(endpoints);
                    done(error);
                });
        };
        const ErrorCode result = stream.RunUntil(Clock::now() + mConnectTime, lookUp, true);
        resolver.cancel();
        if (result || found.empty() || mCancelled)
            return false;
        // Only the first endpoint is ever tried.
        stream.mEndpoint = found.begin()->endpoint();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void OVCorlanBoostSocket::Connect(const std::string& host)
{
    // Set first, so that each way out before the end of the try leaves the connection failed. The
    // throws below only lead to the shared clean-up in the catch.
    mStatus = kFailed;
    try {
        Stream& stream = *mStream;
        if (!stream.mEndpoint || mCancelled) {
            NoteFailure(mCancelled ? OVCorlanFailure::kCancelled : OVCorlanFailure::kUnreachable);
            throw std::runtime_error("no endpoint");
        }
        stream.mSocket.emplace(stream.mContext, stream.mTls);
        ErrorCode result = stream.RunUntil(Clock::now() + mConnectTime, [&](auto done) {
            stream.mSocket->next_layer().async_connect(*stream.mEndpoint, done);
        });
        if (result || mCancelled) {
            NoteFailure(mCancelled ? OVCorlanFailure::kCancelled
                        : result == asio::error::connection_refused
                            ? OVCorlanFailure::kRefused
                            : OVCorlanFailure::kUnreachable);
            throw std::runtime_error("not connected");
        }
        // Fixed once for the handshake, the writes and the reads together, so a slow server does
        // not renew it. With 30000 ms and a connection made at second 2, the deadline is second
        // 32; a handshake that ends at second 6 leaves 26 seconds for the rest.
        mExchangeDeadline = Clock::now() + mExchangeTime;

        // The certificate must name the host (or the address) asked for.
        SSL* session = stream.mSocket->native_handle();
        ErrorCode notAnAddress;
        // Parsed only to learn which kind of host this is. A name goes into the TLS server name
        // and the name check; an address is compared with the certificate's addresses, as the
        // server name extension does not take addresses.
        asio::ip::make_address(host, notAnAddress);
        X509_VERIFY_PARAM* check = SSL_get0_param(session);
        if (notAnAddress) {
            SSL_set_tlsext_host_name(session, host.c_str());
            X509_VERIFY_PARAM_set1_host(check, host.c_str(), host.size());
        } else {
            X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str());
        }
        result = stream.RunUntil(mExchangeDeadline, [&](auto done) {
            stream.mSocket->async_handshake(ssl::stream_base::client, done);
        });
        if (result || mCancelled) {
            // A cancel is tested first because it too shows up as a failed operation. When no
            // certificate was received the verify result is still X509_V_OK, so such a failure
            // ends as kNotSecure.
            if (mCancelled)
                NoteFailure(OVCorlanFailure::kCancelled);
            else if (result == asio::error::timed_out)
                NoteFailure(OVCorlanFailure::kNoAnswer, ExchangeSeconds());
            else if (SSL_get_verify_result(session) != X509_V_OK)
                NoteFailure(OVCorlanFailure::kUntrusted);
            else
                NoteFailure(OVCorlanFailure::kNotSecure);
            throw std::runtime_error("no handshake");
        }
        mStatus = kConnected;
    } catch (const std::exception&) {
        NoteFailure(OVCorlanFailure::kUnreachable);
        mStream->CloseSocket();
        mResponse = OVCorlanData();
        mResponse.AddHeader("Action", "cannot connect");
    }
}

void OVCorlanBoostSocket::NoteEnd(const boost::system::error_code& result)
{
    // The peer closing, or another failure, leaves the answer short: the
    // reader tells that.
    if (mCancelled)
        NoteFailure(OVCorlanFailure::kCancelled);
    else if (result == asio::error::timed_out)
        NoteFailure(OVCorlanFailure::kNoAnswer, ExchangeSeconds());
}

long long OVCorlanBoostSocket::ExchangeSeconds() const
{
    // Rounds up, so that a time under a second is not told as 0: 200 ms gives 1199 / 1000 = 1,
    // 1500 ms gives 2 and 30000 ms gives 30.
    return (mExchangeTime.count() + 999) / 1000;
}

void OVCorlanBoostSocket::Write(const std::string& text)
{
    if (mCancelled || !IsOpen())
        return;
    try {
        Stream& stream = *mStream;
        const ErrorCode result = stream.RunUntil(mExchangeDeadline, [&](auto done) {
            asio::async_write(*stream.mSocket, asio::buffer(text),
                              [done](const ErrorCode& error, std::size_t) { done(error); });
        });
        NoteEnd(result);
    } catch (const std::exception&) {
    }
}

bool OVCorlanBoostSocket::ReadSome(std::string& into)
{
    if (mCancelled || !IsOpen())
        return false;
    try {
        Stream& stream = *mStream;
        char block[kReadBlock];
        std::size_t got = 0;
        const ErrorCode result = stream.RunUntil(mExchangeDeadline, [&](auto done) {
            stream.mSocket->async_read_some(asio::buffer(block),
                                            [&, done](const ErrorCode& error, std::size_t count) {
                                                got = count;
                                                done(error);
                                            });
        });
        into.append(block, got);
        NoteEnd(result);
        return !result && got > 0 && !mCancelled;
    } catch (const std::exception&) {
        return false;
    }
}

// Returns what has come, with or without the delimiter, and perhaps with bytes after it, so the
// caller must look for it. The last read can start at the limit, so the result can pass it by up
// to kReadBlock bytes.
std::string OVCorlanBoostSocket::ReadUntil(const std::string& delimiter)
{
    std::string received;
    // Past the header limit the response is not read any further.
    const std::size_t most = OVCorlanData::kMaxHeaderBytes + delimiter.size();
    std::size_t searched = 0;
    while (received.size() <= most) {
        if (!ReadSome(received))
            break;
        // Steps back by the delimiter's length to find one split between two reads: with a
        // delimiter of 4 bytes and 100 bytes already searched, the next search starts at 96.
        const std::size_t from = searched > delimiter.size() ? searched - delimiter.size() : 0;
        if (received.find(delimiter, from) != std::string::npos)
            break;
        searched = received.size();
    }
    return received;
}

// All or nothing: a failure before count bytes have come drops the part received. The answer can
// be longer than count, as ReadSome appends whatever has arrived: Read(10) returns 25 bytes if the
// first read brings 25.
std::string OVCorlanBoostSocket::Read(long long count)
{
    if (count <= 0)
        return std::string();
    std::string received;
    while (static_cast<unsigned long long>(received.size()) <
           static_cast<unsigned long long>(count))
        if (!ReadSome(received))
            return std::string();
    return received;
}

void OVCorlanBoostSocket::Close()
{
    mStream->CloseSocket();
}

// The flag goes first so that later steps refuse to start. The close is posted, not done here, so
// that the thread running the context is the one to touch the socket; with no run under way it
// waits in the queue for the next.
void OVCorlanBoostSocket::Cancel()
{
    mCancelled = true;
    Stream* stream = mStream.get();
    asio::post(stream->mContext, [stream] {
        stream->CloseSocket();
        stream->mContext.stop();
    });
}
