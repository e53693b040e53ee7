#pragma once

#include <cstddef>
#include <string>

// The answer to the version query: the newest version on its first line,
// then fields of "Name: value", one a line (names in any case, unknown ones
// skipped):
//   SHA-256: the archive's SHA-256, 64 hexadecimal digits;
//   Signature: 128 hexadecimal digits, the release key's Ed25519 signature
//   of GetSignedText.
// An offer without both, or with either twice or malformed, is unsigned and
// is never downloaded.
class OVUpdateOffer
{
public:
    // Longer answers are no offer.
    static constexpr std::size_t kMaxSize = 4096;
    static constexpr std::size_t kDigestSize = 32;
    static constexpr std::size_t kSignatureSize = 64;

    // Reads the answer's body. The version is its first line, without its
    // carriage return; an answer too long, or with a zero byte or another
    // control character in it, has no version at all.
    void Read(const std::string& body);

    const std::string& GetVersion() const { return mVersion; }
    // Both fields came, each once and well formed.
    bool IsSigned() const { return mSigned; }
    // The raw bytes the fields give.
    const std::string& GetDigest() const { return mDigest; }
    const std::string& GetSignature() const { return mSignature; }

    // What the release key signs: the version and the digest together, so
    // that neither can be swapped for another release's.
    std::string GetSignedText() const;
    static std::string SignedText(const std::string& version, const std::string& digest);

private:
    std::string mVersion;
    std::string mDigest;
    std::string mSignature;
    bool mSigned = false;
};
