#pragma once

#include <chrono>
#include <string>

// One encrypted connection to the update service, as the platform opens it:
// a request written, then the answer read line by line and in blocks. Every
// wait ends at one deadline that the caller sets for the whole exchange, so
// a server that trickles cannot stretch it. The connection may be used from
// a worker thread; Cancel may come from any other.
class OVUpdateConnection
{
public:
    using Clock = std::chrono::steady_clock;

    // Longer header lines are no answer of the update service.
    static constexpr std::size_t kMaxLineSize = 16 * 1024;

    OVUpdateConnection() = default;
    virtual ~OVUpdateConnection();

    OVUpdateConnection(const OVUpdateConnection&) = delete;
    OVUpdateConnection& operator=(const OVUpdateConnection&) = delete;

    // Every wait from now on ends then; a wait that reaches it fails.
    virtual void SetDeadline(Clock::time_point deadline) = 0;
    // Connects to the host at the service (a name such as "https" or a port
    // number) and confirms the server's identity: a certificate that the
    // trusted authorities did not sign for that host name fails.
    virtual bool Connect(const std::string& host, const std::string& service) = 0;
    // Writes the bytes; false when that fails.
    virtual bool Write(const std::string& bytes) = 0;
    // The next line up to (without) its line feed, a carriage return kept;
    // false when nothing more can be read or the line is too long.
    virtual bool ReadLine(std::string& line) = 0;
    // Waits for some bytes and reads up to size of them; 0 when the answer
    // ended or a wait failed (IsAtEnd tells which).
    virtual int Read(char* buffer, int size) = 0;
    // The server closed the connection normally.
    virtual bool IsAtEnd() const = 0;
    // The server's certificate was refused when connecting.
    virtual bool WasCertificateRefused() const = 0;
    // From any thread: ends the wait in progress at once; every later call
    // fails.
    virtual void Cancel() = 0;
};
