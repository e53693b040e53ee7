#pragma once

#include <string>

class OVCorlanData;

// Why an exchange with the service gave no whole answer.
enum class OVCorlanFailure
{
    kNone,
    // The name gave no address, or the host could not be reached in time.
    kUnreachable,
    // The host turned the connection away: nothing serves the port.
    kRefused,
    // The server's certificate is not one the program trusts for the host.
    kUntrusted,
    // The secure connection failed for another reason.
    kNotSecure,
    // The server said nothing (more) before the exchange's deadline.
    kNoAnswer,
    // The answer ended before its header block or its announced length.
    kIncomplete,
    // The answer announced more than any answer to its request may hold.
    kTooLarge,
    // The program ended the exchange.
    kCancelled
};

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

    // Why the exchange failed; kNone while nothing went wrong. The first
    // cause noted stays: a deadline that cut an answer short is the cause.
    OVCorlanFailure GetFailure() const { return mFailure; }
    // For kNoAnswer: the seconds the exchange waited.
    long long GetFailureSeconds() const { return mFailureSeconds; }
    void NoteFailure(OVCorlanFailure failure, long long seconds = 0);

private:
    OVCorlanFailure mFailure = OVCorlanFailure::kNone;
    long long mFailureSeconds = 0;
};
