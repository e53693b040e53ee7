// The update service's answers as the server sends them: the header read line
// by line, then the body (identity, with a length, or chunked) in pieces of a
// size the first byte chooses. The decoded body never passes the length the
// header gave (bytes past it are told apart), and only a status-200 answer
// is ever whole. The body is then read as the version query's offer: a signed
// offer has a hash and a signature of their sizes, and nobody's signature is
// the release key's.

#include "FuzzSupport.h"
#include "OVUpdateOffer.h"
#include "OVUpdateResponse.h"
#include "OVUpdateVerifier.h"

#include <algorithm>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = std::size_t{data[0]} + 1;
    const std::string text = TextOf(data + 1, size - 1);
    OVUpdateResponse response;
    std::size_t at = 0;
    while (!response.IsHeaderDone() && at < text.size()) {
        const std::size_t feed = text.find('\n', at);
        const std::size_t end = feed == std::string::npos ? text.size() : feed;
        response.ReadHeaderLine(text.substr(at, end - at));
        at = feed == std::string::npos ? text.size() : feed + 1;
    }
    response.EndHeader();
    std::string body;
    for (; at < text.size(); at += piece)
        response.ReadBody(text.data() + at, std::min(piece, text.size() - at), body);
    response.EndOfData();
    if (static_cast<long long>(body.size()) != response.GetBodyLength())
        std::abort();
    // A length without a number (or a negative one) lets nothing through.
    const long long limit = response.GetContentLength() < 0 ? 0 : response.GetContentLength();
    if (!response.IsChunked() && response.HasContentLength() &&
        static_cast<long long>(body.size()) > limit)
        std::abort();
    if (response.IsWhole() && response.GetStatus() != 200)
        std::abort();
    if (response.IsWhole() && response.HasContentLength() && !response.IsChunked() &&
        response.GetBodyLength() > OVUpdateResponse::kMaxBodyLength)
        std::abort();

    for (const std::string& answer : {body, text}) {
        OVUpdateOffer offer;
        offer.Read(answer);
        if (offer.GetVersion().find('\n') != std::string::npos)
            std::abort();
        if (offer.IsSigned() && (offer.GetDigest().size() != OVUpdateOffer::kDigestSize ||
                                 offer.GetSignature().size() != OVUpdateOffer::kSignatureSize))
            std::abort();
        if (!offer.IsSigned() && !offer.GetDigest().empty())
            std::abort();
        if (OVUpdateVerifier(OVUpdateVerifier::GetReleaseKey()).IsSignedOffer(offer))
            std::abort();
    }
    return 0;
}
