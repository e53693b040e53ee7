#pragma once

#include "OVUpdateConnection.h"

#include <atomic>
#include <memory>
#include <string>

// The update service's connection: TLS (at least 1.2) over a Boost.Beast TCP
// stream, the server's certificate checked against the system's authorities
// and the host name. Every wait runs on the connection's own I/O context
// until the deadline.
class OMUpdateConnection : public OVUpdateConnection
{
public:
    // authority: certificates in PEM to trust instead of the system's; only
    // tests give any.
    explicit OMUpdateConnection(const std::string& authority = std::string());
    ~OMUpdateConnection() override;

    void SetDeadline(Clock::time_point deadline) override;
    bool Connect(const std::string& host, const std::string& service) override;
    bool Write(const std::string& bytes) override;
    bool ReadLine(std::string& line) override;
    int Read(char* buffer, int size) override;
    bool IsAtEnd() const override;
    bool WasCertificateRefused() const override;
    void Cancel() override;

private:
    struct Stream;
    // Reads more into the buffer; false at the end, on a failure or a cancel.
    bool Fill();

    std::unique_ptr<Stream> mStream;
    std::atomic<bool> mCancelled{false};
    bool mAtEnd = false;
    bool mCertificateRefused = false;
};
