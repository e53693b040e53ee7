/*
 * Offers a blocking TLS client built on asynchronous Asio operations. Each step starts an
 * operation, runs a private io_context on the calling thread until nothing is pending, and then
 * reads the result its handler stored; this is what lets a deadline or a Cancel from another
 * thread end the wait. A deadline comes first, then Connect, then writing and reading. Received
 * bytes gather in one buffer that ReadLine and Read both take from, so lines and raw data can
 * follow each other on the same stream.
 */
#include "OMUpdateConnection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

} // namespace

struct OMUpdateConnection::Stream
{
    // Declared first and so destroyed last, because the socket refers to both the context and the
    // TLS settings.
    asio::io_context mContext;
    ssl::context mTls{ssl::context::tls_client};
    // Empty until a name lookup has succeeded; Write and Fill take emptiness as "not connected".
    std::optional<beast::ssl_stream<beast::tcp_stream>> mSocket;
    // The certificates to trust instead of the system's; empty for those.
    std::string mAuthority;
    bool mTrustLoaded = false;
    // Starts at the moment of construction, so without a SetDeadline call the operations time out
    // at once.
    OVUpdateConnection::Clock::time_point mDeadline = OVUpdateConnection::Clock::now();
    // Bytes read and not yet handed out.
    std::string mBuffer;
    // Index of the first unread byte, at most the buffer's size. Bytes before it are spent and
    // stay until the next Fill erases them.
    std::size_t mAt = 0;

    // Runs the operation started on the context to its end or the deadline.
    beast::error_code Run(beast::error_code& result)
    {
        // A context whose run has ended stays stopped, and without the restart the next run would
        // return immediately.
        mContext.restart();
        mContext.run();
        return result;
    }
};

OMUpdateConnection::OMUpdateConnection(const std::string& authority)
    : mStream(std::make_unique<Stream>())
{
    // The protocol limit and the verify mode are set before any stream is made, because a TLS
    // session takes them over from its context when it is created.
    SSL_CTX_set_min_proto_version(mStream->mTls.native_handle(), TLS1_2_VERSION);
    mStream->mTls.set_verify_mode(ssl::verify_peer);
    mStream->mAuthority = authority;
}

OMUpdateConnection::~OMUpdateConnection() = default;

void OMUpdateConnection::SetDeadline(Clock::time_point deadline)
{
    mStream->mDeadline = deadline;
}

bool OMUpdateConnection::Connect(const std::string& host, const std::string& service)
{
    if (mCancelled)
        return false;
    try {
        Stream& stream = *mStream;
        // The authorities are read on the thread that connects: parsing the
        // system's store takes long enough to stall the thread that asks.
        if (!stream.mTrustLoaded) {
            // Set before loading, so the store is read at most once per object, even if Connect is
            // called again.
            stream.mTrustLoaded = true;
            beast::error_code ignored;
            if (stream.mAuthority.empty())
                stream.mTls.set_default_verify_paths(ignored);
            else
                stream.mTls.add_certificate_authority(asio::buffer(stream.mAuthority), ignored);
        }
        // The name lookup has the deadline too: a resolver that answers late
        // is cancelled by the timer.
        tcp::resolver resolver(stream.mContext);
        asio::steady_timer timer(stream.mContext);
        timer.expires_at(stream.mDeadline);
        // Begins as a timeout, so a run that ends before the lookup's handler was called counts as
        // a failure.
        beast::error_code result = asio::error::timed_out;
        tcp::resolver::results_type endpoints;
        bool resolved = false;
        resolver.async_resolve(host, service,
                               [&](const beast::error_code& e, tcp::resolver::results_type found) {
                                   resolved = true;
                                   result = e;
                                   endpoints = std::move(found);
                                   // The run lasts as long as anything is pending; with the timer
                                   // left waiting, even a quick lookup would take until the
                                   // deadline.
                                   timer.cancel();
                               });
        timer.async_wait([&](const beast::error_code& e) {
            if (!e && !resolved)
                resolver.cancel();
        });
        stream.Run(result);
        if (result || mCancelled || endpoints.empty())
            return false;

        stream.mSocket.emplace(stream.mContext, stream.mTls);
        beast::tcp_stream& lowest = beast::get_lowest_layer(*stream.mSocket);
        // The timer belongs to the TCP layer beneath TLS, so it also bounds the handshake further
        // down, which sets no deadline of its own.
        lowest.expires_at(stream.mDeadline);
        lowest.async_connect(endpoints,
                             [&](const beast::error_code& e, const tcp::endpoint&) { result = e; });
        stream.Run(result);
        if (result || mCancelled)
            return false;

        SSL* session = stream.mSocket->native_handle();
        // The certificate must name the host (or the address) asked for; a
        // mismatch is recorded as the certificate's failure.
        beast::error_code notAnAddress;
        asio::ip::make_address(host, notAnAddress);
        // The expected name is set before the handshake, since that is when the certificate gets
        // checked.
        X509_VERIFY_PARAM* check = SSL_get0_param(session);
        // A host name is also sent to the server (SNI), so it can choose the matching certificate.
        // A numeric address is compared with the certificate's address entries and not sent, as
        // SNI carries names only.
        if (notAnAddress) {
            SSL_set_tlsext_host_name(session, host.c_str());
            X509_VERIFY_PARAM_set1_host(check, host.c_str(), host.size());
        } else {
            X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str());
        }
        stream.mSocket->async_handshake(ssl::stream_base::client,
                                        [&](const beast::error_code& e) { result = e; });
        stream.Run(result);
        if (result) {
            // A handshake that fails for another reason, such as a timeout before the certificate
            // arrived, leaves the verify result at X509_V_OK, and the flag stays false.
            mCertificateRefused = SSL_get_verify_result(session) != X509_V_OK;
            return false;
        }
        // If Cancel stopped the run before the handshake's handler was called, the result still
        // holds the connect's success, so the flag has to decide.
        return !mCancelled;
    } catch (const std::exception&) {
        return false;
    }
}

bool OMUpdateConnection::Write(const std::string& bytes)
{
    if (mCancelled || !mStream->mSocket)
        return false;
    try {
        Stream& stream = *mStream;
        beast::get_lowest_layer(*stream.mSocket).expires_at(stream.mDeadline);
        beast::error_code result;
        // Completes only when all bytes are written or an error occurs. The buffer merely refers
        // to the caller's string, which outlives the run.
        asio::async_write(*stream.mSocket, asio::buffer(bytes),
                          [&](const beast::error_code& e, std::size_t) { result = e; });
        stream.Run(result);
        return !result && !mCancelled;
    } catch (const std::exception&) {
        return false;
    }
}

bool OMUpdateConnection::Fill()
{
    if (mCancelled || mAtEnd || !mStream->mSocket)
        return false;
    try {
        Stream& stream = *mStream;
        // Dropping spent bytes shifts the rest to the front, so a position taken before this call
        // is stale afterwards; ReadLine searches afresh after each Fill.
        if (stream.mAt > 0) {
            stream.mBuffer.erase(0, stream.mAt);
            stream.mAt = 0;
        }
        char block[16384];
        beast::get_lowest_layer(*stream.mSocket).expires_at(stream.mDeadline);
        beast::error_code result;
        std::size_t got = 0;
        stream.mSocket->async_read_some(asio::buffer(block),
                                        [&](const beast::error_code& e, std::size_t count) {
                                            result = e;
                                            got = count;
                                        });
        stream.Run(result);
        // Appended before the error is looked at, so bytes that arrived are kept in any case.
        stream.mBuffer.append(block, got);
        // Only an orderly TLS close counts as the end. A stream cut off without one leaves the
        // flag false, so a truncated transfer is not reported as complete.
        if (result == asio::error::eof || result == ssl::error::stream_truncated)
            mAtEnd = result == asio::error::eof;
        return got > 0 && !mCancelled;
    } catch (const std::exception&) {
        return false;
    }
}

bool OMUpdateConnection::ReadLine(std::string& line)
{
    line.clear();
    Stream& stream = *mStream;
    while (true) {
        const std::size_t feed = stream.mBuffer.find('\n', stream.mAt);
        const std::size_t end = feed == std::string::npos ? stream.mBuffer.size() : feed;
        // Tested before more is fetched, so data without a line feed grows the unread part by at
        // most one block beyond the limit.
        if (end - stream.mAt > kMaxLineSize)
            return false;
        if (feed != std::string::npos) {
            // The line feed is left out but a carriage return stays: "OK\r\n" gives "OK\r".
            line.assign(stream.mBuffer, stream.mAt, feed - stream.mAt);
            stream.mAt = feed + 1;
            return true;
        }
        if (!Fill()) {
            // No more bytes came, so whatever is left counts as a last line without a line feed;
            // nothing left means false.
            line.assign(stream.mBuffer, stream.mAt, std::string::npos);
            stream.mAt = stream.mBuffer.size();
            return !line.empty() && !mCancelled;
        }
    }
}

int OMUpdateConnection::Read(char* buffer, int size)
{
    if (size <= 0)
        return 0;
    Stream& stream = *mStream;
    // Bytes that ReadLine fetched beyond its line are handed out before the socket is asked again.
    if (stream.mAt >= stream.mBuffer.size() && !Fill())
        return 0;
    // Gives what is there without waiting to fill the caller's buffer: 100 unread bytes and a size
    // of 4096 return 100.
    const std::size_t count =
        std::min(static_cast<std::size_t>(size), stream.mBuffer.size() - stream.mAt);
    std::memcpy(buffer, stream.mBuffer.data() + stream.mAt, count);
    stream.mAt += count;
    return static_cast<int>(count);
}

bool OMUpdateConnection::IsAtEnd() const
{
    // The close may be noticed while bytes are still unread, so the end is reported only once
    // those are taken as well.
    return mAtEnd && mStream->mAt >= mStream->mBuffer.size();
}

bool OMUpdateConnection::WasCertificateRefused() const
{
    return mCertificateRefused;
}

void OMUpdateConnection::Cancel()
{
    // Set before the post, so the waiting thread finds it when its run ends and reports failure.
    mCancelled = true;
    // Runs on the thread that waits, inside its wait: the socket closes and
    // the pending operation ends with an error at once.
    Stream* stream = mStream.get();
    asio::post(stream->mContext, [stream] {
        if (stream->mSocket) {
            beast::error_code ignored;
            beast::get_lowest_layer(*stream->mSocket).socket().close(ignored);
        }
        // During the name lookup there is no socket to close yet, and stopping the context is what
        // ends that wait.
        stream->mContext.stop();
    });
}
