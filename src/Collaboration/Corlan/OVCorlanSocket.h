#pragma once

#include <string>

class OVCorlanData;

// One connection to the online project service, made and used by one
// request's worker: the request goes out with Write, the response comes in
// through ReadUntil and Read.
class OVCorlanSocket
{
public:
    // Status of the connection attempt.
    static constexpr int kConnecting = 0;
    static constexpr int kConnected = 1;
    static constexpr int kFailed = -1;

    virtual ~OVCorlanSocket();

    // The response, owned by the socket.
    virtual OVCorlanData& GetResponse() = 0;
    virtual int GetStatus() const = 0;
    virtual bool IsOpen() const = 0;
    // Writes every byte; a failure ends the write early, unreported.
    virtual void Write(const std::string& text) = 0;
    // Everything received until the delimiter has come (bytes after it
    // included), or until the peer closes, a failure, the deadline or the
    // header limit.
    virtual std::string ReadUntil(const std::string& delimiter) = 0;
    // At least count more bytes (all that came); empty when count is 0 or
    // less, or when the connection ended before count bytes came.
    virtual std::string Read(long long count) = 0;
};
