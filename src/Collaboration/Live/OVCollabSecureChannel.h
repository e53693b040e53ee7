#pragma once

#include <cstddef>
#include <memory>
#include <string>

// TLS 1.3 over one connection of a live session, keyed by the invitation
// code: an external pre-shared key (the code's derived key) authenticates
// both ends, and an ephemeral key exchange (psk_dhe_ke only) keys the
// traffic, so a capture cannot be read later even by someone who learns
// the code. No certificates, no tickets, no plain text: what the channel
// is given to send before the handshake is over waits for it.
//
// The channel works on bytes only: the network's bytes go in through
// Receive and come out of TakeOutgoing, the plain text goes in through
// Send and comes out of Receive.
class OVCollabSecureChannel
{
public:
    enum class Role
    {
        kHost,
        kJoiner
    };
    enum class Failure
    {
        kNone,
        // The other end holds another code.
        kWrongCode,
        // The other end does not speak the session's TLS.
        kNotASession,
        // More bytes came before the handshake ended than a handshake has.
        kTooLong,
        // The other end closed the channel.
        kClosed,
        // The handshake did not end by its deadline.
        kTimedOut
    };

    // Bytes the other end may send before the handshake is over: a
    // handshake of this kind takes well under 1 KiB.
    static constexpr std::size_t kMaxHandshakeBytes = 16 * 1024;

    // A joiner's channel starts its handshake at once: its first bytes wait
    // in TakeOutgoing.
    OVCollabSecureChannel(Role role, const std::string& key);
    ~OVCollabSecureChannel();
    OVCollabSecureChannel(const OVCollabSecureChannel&) = delete;
    OVCollabSecureChannel& operator=(const OVCollabSecureChannel&) = delete;

    // Takes the network's bytes and appends the plain text they carried;
    // false once the channel has failed (the bytes are then dropped).
    bool Receive(const std::string& bytes, std::string& plain);
    // Encrypts the plain text, or keeps it until the handshake is over.
    void Send(const std::string& plain);
    // The bytes for the network, "" when none wait.
    std::string TakeOutgoing();

    bool IsEstablished() const;
    Failure GetFailure() const;
    // Plain text kept until the handshake is over.
    std::size_t GetPendingBytes() const;

    // A line for the log or the writer.
    static std::string Describe(Failure failure);

    // The OpenSSL side, which only the source file sees.
    struct Imp;

private:
    std::unique_ptr<Imp> mImp;
};
