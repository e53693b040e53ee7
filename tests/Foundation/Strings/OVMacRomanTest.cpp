#include "OVMacRoman.h"

#include "LocaleChoiceTest.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

namespace {

// What glibc's "MACINTOSH" charset makes of one byte, as a code point; 0 when
// iconv fails.
char32_t IconvToUnicode(unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-32LE", "MACINTOSH");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || sizeof out - outLeft != 4)
        return 0;
    return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}

std::string AllBytes()
{
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    return bytes;
}

} // namespace

TEST(OVMacRoman, AgreesWithIconvOnEveryByte)
{
    ASSERT_NE(IconvToUnicode('A'), 0u) << "glibc iconv has no MACINTOSH charset";
    for (int c = 0; c < 256; ++c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const char32_t oracle = IconvToUnicode(byte);
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << c);
        if (c == 0xC6) {
            // glibc reads 0xC6 as GREEK CAPITAL LETTER DELTA; Apple's table,
            // which Mac programs use when they write Unicode, says INCREMENT.
            // Both read back as 0xC6.
            EXPECT_EQ(oracle, U'\u0394');
            EXPECT_EQ(OVMacRoman::ToUnicode(byte), U'\u2206');
        } else if (c == 0xF0) {
            // glibc puts the Apple logo at a private code point of its own
            // (U+E01E); Apple's table and Mac text use U+F8FF.
            EXPECT_EQ(oracle, U'\uE01E');
            EXPECT_EQ(OVMacRoman::ToUnicode(byte), U'\uF8FF');
            continue;
        } else {
            EXPECT_EQ(OVMacRoman::ToUnicode(byte), oracle);
        }
        unsigned char back = 0;
        ASSERT_TRUE(OVMacRoman::FromUnicode(oracle, back));
        EXPECT_EQ(back, byte);
    }
}

TEST(OVMacRoman, EveryByteSurvivesTheRoundTripThroughUtf8)
{
    const std::string bytes = AllBytes();
    EXPECT_EQ(OVMacRoman::FromUtf8(OVMacRoman::ToUtf8(bytes)), bytes);
    EXPECT_EQ(OVMacRoman::ToUtf8("\xD2hi\xD3 \xDB"), "\u201Chi\u201D \u20AC");
}

TEST(OVMacRoman, FromUtf8SubstitutesWhatItCannotRead)
{
    const struct
    {
        const char* mUtf8;
        const char* mRoman;
    } cases[] = {
        {"caf\u00E9", "caf\x8E"},
        {"a\u4E2Db", "a?b"},   // no Mac OS Roman form
        {"\U0001F600!", "?!"}, // four-byte character, one substitute
        {"a\xFF"
         "b",
         "a?b"}, // byte that never starts a character
        {"a\x80"
         "b",
         "a?b"},             // stray continuation byte
        {"a\xE2\x80", "a?"}, // truncated at the end
        {"\xE2\x80"
         "b",
         "?b"},                  // truncated before an ASCII byte
        {"\xC0\xAF", "??"},      // overlong slash
        {"\xED\xA0\x80", "???"}, // surrogate
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVMacRoman::FromUtf8(c.mUtf8), c.mRoman) << c.mUtf8;
}

TEST(OVMacRoman, FromUnicodeRefusesCharactersOutsideTheSet)
{
    unsigned char out = 'x';
    EXPECT_FALSE(OVMacRoman::FromUnicode(U'\u4E2D', out));
    EXPECT_FALSE(OVMacRoman::FromUnicode(U'\u00E5' + 0x10000, out));
    EXPECT_TRUE(OVMacRoman::FromUnicode(U'\u0394', out)); // Greek delta reads as 0xC6
    EXPECT_EQ(out, 0xC6);
}

TEST(OVMacRoman, AccentedLettersPairWithinMacRoman)
{
    const struct
    {
        unsigned char mUpper;
        unsigned char mLower;
    } pairs[] = {
        {0x80, 0x8A}, // Ä ä
        {0xE7, 0x87}, // Á á
        {0xCB, 0x88}, // À à
        {0x83, 0x8E}, // É é
        {0xE8, 0x91}, // Ë ë
        {0xEC, 0x95}, // Ï ï
        {0x84, 0x96}, // Ñ ñ
        {0xAE, 0xBE}, // Æ æ
        {0xCE, 0xCF}, // Œ œ
        {0xD9, 0xD8}, // Ÿ ÿ
        {'A', 'a'},   {'Z', 'z'},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << "pair 0x" << std::hex << int(p.mUpper));
        EXPECT_TRUE(OVMacRoman::IsUpper(p.mUpper));
        EXPECT_TRUE(OVMacRoman::IsLower(p.mLower));
        EXPECT_TRUE(OVMacRoman::IsAlpha(p.mUpper));
        EXPECT_TRUE(OVMacRoman::IsAlpha(p.mLower));
        EXPECT_EQ(OVMacRoman::ToUpper(p.mLower), p.mUpper);
        EXPECT_EQ(OVMacRoman::ToLower(p.mUpper), p.mLower);
        EXPECT_EQ(OVMacRoman::ToUpper(p.mUpper), p.mUpper);
        EXPECT_EQ(OVMacRoman::ToLower(p.mLower), p.mLower);
    }
    EXPECT_EQ(OVMacRoman::ToUpper(std::string("\x8A"
                                              "bc\xE7")),
              "\x80"
              "BC\xE7");
    EXPECT_EQ(OVMacRoman::ToLower(std::string("\x80"
                                              "BC\xE7")),
              "\x8A"
              "bc\x87");
}

TEST(OVMacRoman, LettersWithoutAPartnerKeepTheirCase)
{
    // ß, ƒ and the fi ligature have no upper-case form in Mac OS Roman, Ω no
    // lower-case one.
    for (unsigned char c : {0xA7, 0xC4, 0xDE}) {
        EXPECT_TRUE(OVMacRoman::IsLower(c)) << int(c);
        EXPECT_EQ(OVMacRoman::ToUpper(c), c) << int(c);
    }
    EXPECT_TRUE(OVMacRoman::IsUpper(0xBD));
    EXPECT_EQ(OVMacRoman::ToLower(0xBD), 0xBD);
}

TEST(OVMacRoman, CaseMappingIsConsistentOverAllBytes)
{
    for (int c = 0; c < 256; ++c) {
        const unsigned char b = static_cast<unsigned char>(c);
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << c);
        EXPECT_FALSE(OVMacRoman::IsUpper(b) && OVMacRoman::IsLower(b));
        if (OVMacRoman::IsUpper(b) || OVMacRoman::IsLower(b)) {
            EXPECT_TRUE(OVMacRoman::IsAlpha(b));
        }
        if (!OVMacRoman::IsAlpha(b)) {
            EXPECT_EQ(OVMacRoman::ToUpper(b), b);
            EXPECT_EQ(OVMacRoman::ToLower(b), b);
        }
        if (OVMacRoman::ToLower(b) != b) {
            EXPECT_EQ(OVMacRoman::ToUpper(OVMacRoman::ToLower(b)), b);
        }
        if (OVMacRoman::ToUpper(b) != b) {
            EXPECT_EQ(OVMacRoman::ToLower(OVMacRoman::ToUpper(b)), b);
        }
        // Exactly one of letter, digit, white space, punctuation, or none for
        // the ASCII control bytes.
        const int classes = OVMacRoman::IsAlpha(b) + OVMacRoman::IsDigit(b) +
                            OVMacRoman::IsSpace(b) + OVMacRoman::IsPunct(b);
        EXPECT_EQ(classes, (c < 32 && !OVMacRoman::IsSpace(b)) || c == 127 ? 0 : 1);
        EXPECT_EQ(OVMacRoman::IsAlnum(b), OVMacRoman::IsAlpha(b) || OVMacRoman::IsDigit(b));
    }
}

TEST(OVMacRoman, ClassesOfSymbols)
{
    EXPECT_TRUE(OVMacRoman::IsSpace(0xCA)); // no-break space
    EXPECT_TRUE(OVMacRoman::IsSpace('\n'));
    for (unsigned char c : {0xD2, 0xD3, 0xD4, 0xD5, 0xA5, 0xC9, 0xD0})
        EXPECT_TRUE(OVMacRoman::IsPunct(c)) << int(c);
    EXPECT_TRUE(OVMacRoman::IsDigit('7'));
    EXPECT_FALSE(OVMacRoman::IsAlnum('_'));
}

// The table must hold whatever locale the process runs in: a UTF-8 locale
// gives bytes above 127 no class at all, a Latin-1 one reads them as other
// letters (0xE7 is ç there).
class OVMacRomanLocaleTest : public LocaleChoiceTest
{
};

TEST_P(OVMacRomanLocaleTest, CaseFollowsTheMacRomanTable)
{
    EXPECT_EQ(OVMacRoman::ToUpper(0x87), 0xE7);
    EXPECT_EQ(OVMacRoman::ToLower(0xE7), 0x87);
    EXPECT_EQ(OVMacRoman::ToUpper(0x8A), 0x80);
    EXPECT_EQ(OVMacRoman::ToUpper(0xA7), 0xA7);
    EXPECT_TRUE(OVMacRoman::IsUpper(0xE7));
    EXPECT_TRUE(OVMacRoman::IsAlpha(0x8E));
    EXPECT_FALSE(OVMacRoman::IsAlpha(0xD2));
    EXPECT_EQ(OVMacRoman::ToUpper(std::string("\x87\x8E\x96")), "\xE7\x83\x84");
}

INSTANTIATE_TEST_SUITE_P(Locales, OVMacRomanLocaleTest, testing::Values(kUtf8Locale, kLatin1Locale),
                         LocaleChoiceName);
