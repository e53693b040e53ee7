/*
 * Checks an update offer in two stages. Reading the text decides only whether it is well formed,
 * giving a version, a digest and IsSigned; the verifier then decides whether the signature fits
 * its public key. An offer can therefore pass the first stage and fail the second.
 */
#include "OVUpdateOffer.h"
#include "OVUpdateVerifier.h"

#include "UpdateTestSigning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(OVUpdateOfferTest, OnlyAnOfferWithOneWellFormedHashAndSignatureIsSigned)
{
    // 64 hexadecimal digits make the 32 bytes of a SHA-256 digest; the signature's 128 digits make
    // 64 bytes.
    const std::string hash = "SHA-256: " + std::string(64, 'a');
    const std::string signature = "Signature: " + std::string(128, 'B');
    struct Case
    {
        const char* mWhat;
        std::string mBody;
        const char* mVersion;
        bool mSigned;
    };
    // A missing or malformed field still leaves the version readable, while a zero byte or too
    // long an answer empties it too. The zero byte case passes its length of 8, as the string
    // would otherwise end at the zero.
    const std::vector<Case> cases{
        {"both fields", "9.0.10\n" + hash + "\n" + signature + "\n", "9.0.10", true},
        {"line ends of CR LF, names in any case, other fields",
         "9.0.10\r\nX-Note: hi\r\nsha-256:" + std::string(64, 'a') +
             "\r\nSIGNATURE: " + std::string(128, 'b') + "\r\n",
         "9.0.10", true},
        {"the version alone", "9.0.10", "9.0.10", false},
        {"no signature", "9.0.10\n" + hash + "\n", "9.0.10", false},
        {"a hash twice", "9.0.10\n" + hash + "\n" + hash + "\n" + signature, "9.0.10", false},
        {"a short hash", "9.0.10\nSHA-256: abcd\n" + signature, "9.0.10", false},
        {"a hash that is no hexadecimal",
         "9.0.10\nSHA-256: " + std::string(64, 'g') + "\n" + signature, "9.0.10", false},
        {"a zero byte", std::string("9.0.10\0\n", 8) + hash + "\n" + signature, "", false},
        {"an answer too long", "9.0.10\n" + hash + "\n" + signature + "\n" + std::string(5000, ' '),
         "", false},
        {"invalid UTF-8 is only bytes", "9.0.\xFF\n" + hash + "\n" + signature, "9.0.\xFF", true},
    };
    for (const Case& each : cases) {
        OVUpdateOffer offer;
        offer.Read(each.mBody);
        EXPECT_EQ(offer.GetVersion(), each.mVersion) << each.mWhat;
        EXPECT_EQ(offer.IsSigned(), each.mSigned) << each.mWhat;
        EXPECT_EQ(offer.GetDigest().size(), each.mSigned ? 32U : 0U) << each.mWhat;
    }
}

TEST(OVUpdateOfferTest, TheSignatureCoversTheVersionAndTheHashTogether)
{
    const UpdateTestKey key;
    const UpdateTestKey other;
    const std::string archive = "the archive's bytes";
    const OVUpdateVerifier verifier(key.PublicKey());

    OVUpdateOffer offer;
    offer.Read(key.Offer("9.0.10", archive));
    EXPECT_TRUE(verifier.IsSignedOffer(offer));
    EXPECT_FALSE(OVUpdateVerifier(other.PublicKey()).IsSignedOffer(offer));
    EXPECT_FALSE(OVUpdateVerifier(OVUpdateVerifier::GetReleaseKey()).IsSignedOffer(offer))
        << "the release key signed nothing of the test's";

    // Another release's signature does not carry over to this version.
    std::string moved = key.Offer("9.0.10", archive);
    // Both versions have six characters, so only the version changes and the fields after it stay
    // intact: the offer still reads as signed, but the signature no longer fits.
    moved.replace(0, 6, "9.1.00");
    // Reads into the offer used above, so the new text has to replace what it held.
    offer.Read(moved);
    EXPECT_TRUE(offer.IsSigned());
    EXPECT_FALSE(verifier.IsSignedOffer(offer));
    EXPECT_EQ(OVUpdateVerifier::GetReleaseKey().size(), 32U);
}
