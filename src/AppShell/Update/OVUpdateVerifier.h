#pragma once

#include <string>

class OVUpdateOffer;

// Decides whether a downloaded update is the one the release key signed:
// the offer's signature must be the key's (Ed25519) and the archive's
// SHA-256 the one the offer names.
class OVUpdateVerifier
{
public:
    // The key as 32 raw bytes.
    explicit OVUpdateVerifier(std::string publicKey);
    // The key compiled into the program.
    static std::string GetReleaseKey();

    // The offer is signed, by this key.
    bool IsSignedOffer(const OVUpdateOffer& offer) const;
    // The signed offer names the SHA-256 of the file's bytes.
    bool IsOfferedArchive(const OVUpdateOffer& offer, const std::string& path) const;

    // The SHA-256 of the file's bytes; empty when it cannot be read.
    static std::string FileDigest(const std::string& path);

private:
    std::string mPublicKey;
};
