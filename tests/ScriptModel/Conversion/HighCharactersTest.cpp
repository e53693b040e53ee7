/*
 * Checks an in-place conversion of single-byte text that replaces bytes from 0x80 up by a table
 * and leaves lower ones alone. The tests cover the whole high range, some bytes by name, then
 * zeros and empty text, and last the same conversion applied to object names through
 * OVNameObjectVisitor.
 */
#include "HighCharacters.h"
#include "OVNameObject.h"
#include "OVNameObjectVisitor.h"
#include "OVNamedColor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The replacement character of the engine after its set-up.
constexpr unsigned char kReplacement = 0xC9;

// Mac OS Roman for 0x80 to 0xFF, with the bytes that have no counterpart
// already replaced.
constexpr unsigned char kExpected[128] = {
    0xC9, 0xC9, 0xE2, 0xC4, 0xC9, 0xC9, 0xA0, 0xE0, 0xF6, 0xE4, 0xC9, 0xDC, 0xCE, 0xC9, 0xC9, 0xC9,
    0xC9, 0xD4, 0xD5, 0xD2, 0xD3, 0xA5, 0xD1, 0xD0, 0xF7, 0xAA, 0xC9, 0xDD, 0xCF, 0xD9, 0xC9, 0xC9,
    0xCA, 0xC1, 0xA2, 0xA3, 0xDB, 0xB4, 0xC9, 0xA4, 0xAC, 0xA9, 0xBB, 0xC7, 0xC2, 0x1F, 0xA8, 0xF8,
    0xA1, 0xB1, 0xC9, 0xC9, 0xAB, 0xB5, 0xA6, 0xE1, 0xFC, 0xC9, 0xBC, 0xC8, 0xC9, 0xC9, 0xC9, 0xC0,
    0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0xAE, 0x82, 0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC,
    0xC9, 0x84, 0xF1, 0xEE, 0xEF, 0xCD, 0x85, 0xC9, 0xAF, 0xF4, 0xF2, 0xF3, 0x86, 0xC9, 0xC9, 0xA7,
    0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0xBE, 0x8D, 0x8F, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95,
    0xC9, 0x96, 0x98, 0x97, 0x99, 0x9B, 0x9A, 0xD6, 0xBF, 0x9D, 0x9C, 0x9E, 0x9F, 0xC9, 0xC9, 0xC9,
};

TEST(HighCharactersTest, EveryHighByteFollowsTheTable)
{
    std::string all;
    // The counter is an int so that it can pass 0xFF and end the loop; an unsigned char would wrap
    // to 0.
    for (int b = 0x80; b <= 0xFF; ++b)
        all += static_cast<char>(b);
    ConvertHighCharacters(all);
    ASSERT_EQ(all.size(), 128u);
    for (int i = 0; i < 128; ++i) {
        SCOPED_TRACE(0x80 + i);
        // Where char is signed, 0xC9 would read as -55 and not match 201 without the cast.
        EXPECT_EQ(static_cast<unsigned char>(all[i]), kExpected[i]);
    }
}

TEST(HighCharactersTest, NamedBytes)
{
    struct Case
    {
        unsigned char mFrom;
        unsigned char mTo;
    };
    // Text must be converted once only: 0xE9 becomes 0x8E, and by kExpected a second pass would
    // turn 0x8E into kReplacement.
    const Case cases[] = {
        {0xE9, 0x8E},         {0xAD, 0x1F},         {0x96, 0xD1},         {0x97, 0xD0},
        {0x9D, 0xD9},         {0xA4, 0xDB},         {0x80, kReplacement}, {0x81, kReplacement},
        {0x84, kReplacement}, {0x9F, kReplacement}, {0xFF, kReplacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mFrom));
        std::string text(1, static_cast<char>(c.mFrom));
        ConvertHighCharacters(text);
        EXPECT_EQ(text, std::string(1, static_cast<char>(c.mTo)));
    }
}

TEST(HighCharactersTest, LowBytesEmbeddedZerosAndTheLengthStay)
{
    std::string low;
    for (int b = 0; b < 0x80; ++b)
        low += static_cast<char>(b);
    const std::string before = low;
    ConvertHighCharacters(low);
    EXPECT_EQ(low, before);

    // The length of 8 carries the text past its first zero and keeps the last one, so a conversion
    // that stopped at a zero would miss the second 0xE9.
    std::string mixed("Caf\xE9\0\xE9!\0", 8);
    ConvertHighCharacters(mixed);
    EXPECT_EQ(mixed, std::string("Caf\x8E\0\x8E!\0", 8));

    std::string empty;
    ConvertHighCharacters(empty);
    EXPECT_EQ(empty, "");
}

TEST(OVNameObjectVisitorTest, ConvertsTheNameOfAnyNameObject)
{
    OVNameObjectVisitor visitor;
    OVNameObject plain("Ren\xE9\x85");
    visitor.Visit(&plain);
    EXPECT_EQ(plain.GetName(), "Ren\x8E\xC9");

    // A named colour is visited as a name object: its name changes and its colour must not.
    OVNamedColor colour(kColorRed, "Ros\xE9");
    visitor.Visit(&colour);
    EXPECT_EQ(colour.GetName(), "Ros\x8E");
    EXPECT_EQ(colour.GetColor(), kColorRed);

    // Nothing is compared here; the check is that a null object is accepted without a crash.
    visitor.Visit(nullptr);
}

} // namespace
