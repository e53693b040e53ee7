#pragma once

#include <cstddef>
#include <string>

// The invitation code of a live session: the host's program makes one when
// the session starts and shows it; each writer invited types it to join.
// Both ends derive the session's key from it, so that only writers who were
// told the code can even reach the host's question of letting them in.
//
// A code is 12 symbols of the Crockford base-32 alphabet (60 random bits),
// shown as three groups of four. Typing is forgiving: case, spaces and
// dashes do not count, and O reads as 0, I and L as 1.
class OVCollabInvitationCode
{
public:
    static constexpr std::size_t kSymbols = 12;
    static constexpr std::size_t kGroup = 4;
    // The derived key's length in bytes.
    static constexpr std::size_t kKeyBytes = 32;
    // The key derivation's cost: each guess at a captured handshake costs
    // an attacker this many rounds of HMAC-SHA256.
    static constexpr int kIterations = 10000;

    // A fresh code from the system's random source, grouped for reading.
    static std::string NewCode();
    // The code as typed, reduced to its symbols (upper case, no spaces or
    // dashes, O as 0, I and L as 1); other characters are kept, so that a
    // code with a foreign one does not match.
    static std::string Normalize(const std::string& typed);
    // Twelve symbols of the alphabet once normalised.
    static bool IsWellFormed(const std::string& typed);
    // The session key of the code as typed (PBKDF2-HMAC-SHA256 under a
    // fixed label); any text gives a key, and only the same code the same.
    static std::string DeriveKey(const std::string& typed);
};
