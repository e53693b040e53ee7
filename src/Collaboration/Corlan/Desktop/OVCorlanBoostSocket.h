#pragma once

#include "OVCorlanData.h"
#include "OVCorlanSocket.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace boost::system {
class error_code;
}

// A request's connection on Boost.Asio: TLS (at least 1.2) with the
// server's certificate checked against the system's authorities and the host
// name. Every wait has a deadline: the name lookup and the connection each
// get the connect time, the handshake and the whole exchange after it the
// exchange time.
class OVCorlanBoostSocket : public OVCorlanSocket
{
public:
    using Clock = std::chrono::steady_clock;

    // authority: certificates in PEM to trust instead of the system's; only
    // tests give any.
    OVCorlanBoostSocket(const std::string& authority, std::chrono::milliseconds connectTime,
                        std::chrono::milliseconds exchangeTime);
    ~OVCorlanBoostSocket() override;

    OVCorlanData& GetResponse() override { return mResponse; }
    int GetStatus() const override { return mStatus; }
    bool IsOpen() const override;
    void Write(const std::string& text) override;
    std::string ReadUntil(const std::string& delimiter) override;
    std::string Read(long long count) override;

    // The host's and port's first endpoint; false when there is none.
    bool Resolve(const std::string& host, const std::string& port);
    // The connection to it and the TLS handshake: status 1, or -1 with the
    // response holding only Action "cannot connect".
    void Connect(const std::string& host);
    // The worker's own thread: the connection ends.
    void Close();
    // Any thread: whatever the socket waits for ends at once, and so does
    // anything it would wait for later.
    void Cancel();

private:
    struct Stream;
    // Appends what the next read brings; false at the end, on a failure, a
    // cancel or the deadline.
    bool ReadSome(std::string& into);
    // After a wait of the exchange: a cancel or the deadline is its cause.
    void NoteEnd(const boost::system::error_code& result);
    long long ExchangeSeconds() const;

    std::unique_ptr<Stream> mStream;
    OVCorlanData mResponse;
    int mStatus = kConnecting;
    std::chrono::milliseconds mConnectTime;
    std::chrono::milliseconds mExchangeTime;
    Clock::time_point mExchangeDeadline;
    std::atomic<bool> mCancelled{false};
};
