/*
 * Checks the translation of bytes of 128 and more, done in place through a table of 128 entries
 * that the caller supplies. An entry of zero means there is no mapping, and the byte then becomes
 * the character of the last definition in the globals, which is why the call needs them. Each test
 * gets its own engine, with memory set up before the globals that draw on it.
 */
#include "QuireImport.h"
#include "QuireGlobals.h"
#include "QuireMemory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// One engine instance after the default set-up.
class QuireTranslateHighCharsTest : public ::testing::Test
{
protected:
    QuireTranslateHighCharsTest()
    {
        // An ASSERT macro returns from its function and cannot be used in a constructor, so a
        // failure here is noted and set-up goes on.
        EXPECT_EQ(quire_init_memory_globals(&mMemory, 0), 0);
        quire_init_globals(&mGlobals, &mMemory);
    }
    ~QuireTranslateHighCharsTest() override
    {
        // The reverse of the set-up order: the globals still need memory while they give back what
        // they hold.
        quire_shutdown_globals(&mGlobals);
        quire_shutdown_memory(&mMemory);
    }

    // Byte b of 128 or more maps to b - 64, except those the test clears.
    static std::array<std::uint8_t, 128> ShiftTable()
    {
        // Index i stands for byte 128 + i, so an entry of i + 64 takes 0x80 to 0x40 and 0xFF to
        // 0xBF.
        std::array<std::uint8_t, 128> table{};
        for (int i = 0; i < 128; ++i)
            table[i] = static_cast<std::uint8_t>(i + 64);
        return table;
    }

    quire_memory_globals mMemory{};
    quire_globals mGlobals{};
};

TEST_F(QuireTranslateHighCharsTest, HighBytesGoThroughTheTableAndLowOnesStay)
{
    const std::array<std::uint8_t, 128> table = ShiftTable();
    // 0x7F and 0x80 sit on either side of the boundary, and the zero byte must not end the run.
    // 0xC0 becomes 0x80, itself a high byte, which must not be translated again.
    std::vector<std::uint8_t> bytes = {'A', 0x80, 0x00, 0xFF, 0x7F, 0xC0, '\r'};
    quire_translate_high_chars(&mGlobals, bytes.data(), static_cast<std::int32_t>(bytes.size()),
                               table.data());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'A', 0x40, 0x00, 0xBF, 0x7F, 0x80, '\r'}));
}

TEST_F(QuireTranslateHighCharsTest, AnEntryOfZeroGivesTheReplacementCharacter)
{
    std::array<std::uint8_t, 128> table = ShiftTable();
    // The table starts at byte 0x80, so that much comes off to find an entry.
    table[0xA5 - 0x80] = 0;
    table[0xFF - 0x80] = 0;
    std::vector<std::uint8_t> bytes = {0xA5, 'x', 0xFF, 0xA6};
    quire_translate_high_chars(&mGlobals, bytes.data(), 4, table.data());
    // The character of the replacement definition, never its length byte 1.
    EXPECT_EQ(mGlobals.definitions[kQuireDefinitionCount - 1].length, 1);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xC9, 'x', 0xC9, 0x66}));
}

TEST_F(QuireTranslateHighCharsTest, TheReplacementComesFromTheGlobals)
{
    // Changed after start-up, to show that the replacement is read at the time of the call.
    mGlobals.definitions[kQuireDefinitionCount - 1] = {1, {'?', 0, 0}};
    const std::array<std::uint8_t, 128> zeros{};
    std::vector<std::uint8_t> bytes = {0x80, 'a', 0xE9};
    quire_translate_high_chars(&mGlobals, bytes.data(), 3, zeros.data());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'?', 'a', '?'}));
}

TEST_F(QuireTranslateHighCharsTest, OnlyTheGivenLengthIsTouched)
{
    const std::array<std::uint8_t, 128> table = ShiftTable();
    std::vector<std::uint8_t> bytes = {0x90, 0x91, 0x92};
    // Only two of the three bytes are given. Running over would turn 0x92 into 0x52.
    quire_translate_high_chars(&mGlobals, bytes.data(), 2, table.data());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x50, 0x51, 0x92}));
    quire_translate_high_chars(&mGlobals, bytes.data(), 0, table.data());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x50, 0x51, 0x92}));
}

} // namespace
