/*
 * Makes invitation codes, checks typed ones and turns them into key bytes. The check and the
 * derivation both pass the text through Normalize, so the grouped code and the same one typed in
 * lower case without dashes give one key. DeriveKey does not check the form: a caller that wants
 * proper codes only must ask IsWellFormed first.
 */
#include "OVCollabInvitationCode.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace {

constexpr const char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// The salt ties the key to this use: the same code typed elsewhere gives
// another key.
constexpr const char kLabel[] = "Orvane live collaboration invitation v1";

} // namespace

std::string OVCollabInvitationCode::NewCode()
{
    unsigned char random[kSymbols];
    // On failure the buffer may hold no random bytes at all, so no code is made from it.
    if (RAND_bytes(random, static_cast<int>(sizeof random)) != 1)
        throw std::runtime_error("no random bytes for an invitation code");
    std::string code;
    for (std::size_t i = 0; i < kSymbols; ++i) {
        // A dash goes before symbols 4 and 8 but not before the first, so the 12 symbols give 14
        // characters.
        if (i > 0 && i % kGroup == 0)
            code += '-';
        // 256 is a multiple of 32: every symbol is as likely.
        code += kAlphabet[random[i] % 32];
    }
    return code;
}

std::string OVCollabInvitationCode::Normalize(const std::string& typed)
{
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-' || c == '\t')
            continue;
        // The cast matters for bytes above 127, as in UTF-8 text: toupper is undefined for a
        // negative char.
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Comes after the upper-casing, so o, i and l are folded too. The alphabet has none of
        // these letters, so folding cannot turn one generated code into another.
        if (upper == 'O')
            upper = '0';
        else if (upper == 'I' || upper == 'L')
            upper = '1';
        code += upper;
    }
    return code;
}

bool OVCollabInvitationCode::IsWellFormed(const std::string& typed)
{
    const std::string code = Normalize(typed);
    if (code.size() != kSymbols)
        return false;
    // U is neither folded nor in the alphabet, so a code with one is refused here.
    for (const char c : code)
        if (std::string_view(kAlphabet).find(c) == std::string_view::npos)
            return false;
    return true;
}

std::string OVCollabInvitationCode::DeriveKey(const std::string& typed)
{
    const std::string code = Normalize(typed);
    std::string key(kKeyBytes, '\0');
    // The label's terminating zero is left out of the salt. Changing the label or the rounds at
    // one end only would give the two ends different keys.
    if (PKCS5_PBKDF2_HMAC(code.data(), static_cast<int>(code.size()),
                          reinterpret_cast<const unsigned char*>(kLabel),
                          static_cast<int>(sizeof kLabel - 1), kIterations, EVP_sha256(),
                          static_cast<int>(key.size()),
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw std::runtime_error("the invitation code's key could not be derived");
    return key;
}
