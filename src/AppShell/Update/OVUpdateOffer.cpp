/*
 * Parses the service's text answer into a version, a digest and a signature, and rebuilds the text
 * that the signature covers. Read starts from an empty offer each time, so nothing survives from
 * an earlier answer. It takes the version first and then decodes the two known fields through the
 * helpers. A missing, repeated or malformed field clears both byte strings but leaves the version
 * readable.
 */
#include "OVUpdateOffer.h"

#include <cctype>

namespace {

// Hexadecimal digits into bytes; false for anything else or another length.
bool UpdateOfferHexToBytes(const std::string& hex, std::size_t size, std::string& bytes)
{
    // With an exact length (64 digits for 32 bytes) the inner loop can read in pairs without a
    // bounds check. A wrong length leaves bytes as it was; a bad digit leaves it partly filled,
    // which Read clears later.
    if (hex.size() != size * 2)
        return false;
    bytes.clear();
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        int value = 0;
        for (std::size_t i = at; i < at + 2; ++i) {
            const char c = hex[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            // "af" gives 10, then 10 * 16 + 15 = 175.
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return true;
}

std::string UpdateOfferTrim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string UpdateOfferLower(std::string text)
{
    // tolower is undefined for negative values, which a plain char above 0x7F may be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void OVUpdateOffer::Read(const std::string& body)
{
    *this = OVUpdateOffer();
    if (body.size() > kMaxSize)
        return;
    // The whole body is checked before any of it is parsed, so a refusal leaves no version behind.
    // Bytes from 0x80 up pass.
    for (char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\r' && c != '\t') || byte == 0x7F)
            return;
    }
    int digests = 0;
    int signatures = 0;
    bool wellFormed = true;
    std::size_t at = 0;
    bool first = true;
    // An empty body still gives one empty line. Without a final line feed, at becomes size + 1,
    // which ends the loop.
    while (at <= body.size()) {
        const std::size_t feed = body.find('\n', at);
        std::string line =
            body.substr(at, feed == std::string::npos ? std::string::npos : feed - at);
        at = feed == std::string::npos ? body.size() + 1 : feed + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            mVersion = line;
            first = false;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = UpdateOfferLower(UpdateOfferTrim(line.substr(0, colon)));
        const std::string value = UpdateOfferTrim(line.substr(colon + 1));
        if (name == "sha-256") {
            ++digests;
            // The counter rises even for a malformed value, and wellFormed never turns true again,
            // so a later good copy cannot repair a bad field.
            wellFormed = wellFormed && UpdateOfferHexToBytes(value, kDigestSize, mDigest);
        } else if (name == "signature") {
            ++signatures;
            wellFormed = wellFormed && UpdateOfferHexToBytes(value, kSignatureSize, mSignature);
        }
    }
    mSigned = wellFormed && digests == 1 && signatures == 1;
    if (!mSigned) {
        mDigest.clear();
        mSignature.clear();
    }
}

std::string OVUpdateOffer::GetSignedText() const
{
    return SignedText(mVersion, mDigest);
}

std::string OVUpdateOffer::SignedText(const std::string& version, const std::string& digest)
{
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (char c : digest) {
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 0x0F]);
    }
    // The signature covers these exact bytes: any change here makes existing signatures fail. The
    // digits are lower case whatever case the field used, and a version from Read holds no line
    // feed that could imitate another line.
    return "Orvane update\nversion: " + version + "\nsha-256: " + hex + "\n";
}
