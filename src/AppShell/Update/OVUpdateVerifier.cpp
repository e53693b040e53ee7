/*
 * Decides whether an offer was signed with the release key and whether a file is the archive it
 * names. IsOfferedArchive checks the signature first, then compares the file's SHA-256 with the
 * signed digest. Every failure, in OpenSSL or in reading the file, ends as a refusal. The only
 * state is the raw public key given at construction.
 */
#include "OVUpdateVerifier.h"

#include "OVUpdateOffer.h"
#include "OVUpdateSigningKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Lets unique_ptr free the OpenSSL key on every return path.
struct UpdatePkeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct UpdateMdFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

OVUpdateVerifier::OVUpdateVerifier(std::string publicKey) : mPublicKey(std::move(publicKey)) {}

// Gives the raw bytes that the constructor expects: 64 digits become 32 bytes, "1f" becoming 31.
std::string OVUpdateVerifier::GetReleaseKey()
{
    const std::string hex = kUpdateSigningPublicKey;
    std::string key;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        key.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return key;
}

bool OVUpdateVerifier::IsSignedOffer(const OVUpdateOffer& offer) const
{
    // The key must be 32 raw bytes; one still in hexadecimal has 64 and is refused.
    if (!offer.IsSigned() || mPublicKey.size() != 32 ||
        offer.GetSignature().size() != OVUpdateOffer::kSignatureSize)
        return false;
    std::unique_ptr<EVP_PKEY, UpdatePkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(mPublicKey.data()),
        mPublicKey.size()));
    std::unique_ptr<EVP_MD_CTX, UpdateMdFree> context(EVP_MD_CTX_new());
    // The digest type stays null because Ed25519 does its own hashing; OpenSSL takes the message
    // in one call for it, without updates.
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    const std::string text = offer.GetSignedText();
    // Only 1 means a valid signature; 0 and negative results are both refusals.
    return EVP_DigestVerify(context.get(),
                            reinterpret_cast<const unsigned char*>(offer.GetSignature().data()),
                            offer.GetSignature().size(),
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

bool OVUpdateVerifier::IsOfferedArchive(const OVUpdateOffer& offer, const std::string& path) const
{
    if (!IsSignedOffer(offer))
        return false;
    const std::string digest = FileDigest(path);
    // FileDigest is empty on failure, so the size test refuses an unreadable file and keeps the
    // comparison within both strings.
    return digest.size() == offer.GetDigest().size() &&
           CRYPTO_memcmp(digest.data(), offer.GetDigest().data(), digest.size()) == 0;
}

std::string OVUpdateVerifier::FileDigest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::unique_ptr<EVP_MD_CTX, UpdateMdFree> context(EVP_MD_CTX_new());
    if (!in || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return std::string();
    std::vector<char> block(64 * 1024);
    // The last read usually comes up short and fails the stream, yet gcount still tells its bytes:
    // 100000 bytes are hashed as 65536 and 34464.
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got > 0 &&
            EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(got)) != 1)
            return std::string();
    }
    // Tells a read error from the normal end, so that a partly read file gets no digest.
    if (in.bad())
        return std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        return std::string();
    return std::string(reinterpret_cast<const char*>(digest), size);
}
