/*
 * Runs MakeShortFileName over a table of bases and suffixes and checks that the joined name never
 * exceeds 31 characters.
 */
#include "OMShortFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(OMShortFileNameTest, KeepsNamesWithin31Characters)
{
    const std::string base40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    const std::string suffix40 = "0123456789012345678901234567890123456789";
    // A cut base is marked with "_". Beside "-sfx4", which takes 5 characters, 25 of the base and
    // the mark fit. "a_-" leaves 28 for the suffix, "_-" leaves 29.
    const struct
    {
        std::string base;
        std::string suffix;
        std::string expected;
    } cases[] = {
        {"Draft", "1", "Draft-1"},
        // 31 characters joined: unchanged.
        {std::string(26, 'b'), "sfx4", std::string(26, 'b') + "-sfx4"},
        // The base gives way first.
        {base40, "sfx4", base40.substr(0, 25) + "_-sfx4"},
        {std::string(27, 'b'), "sfx4", std::string(25, 'b') + "_-sfx4"},
        // A short base keeps its first character; the suffix gives way.
        {"ab", suffix40, "a_-" + suffix40.substr(0, 28)},
        {"", suffix40, "_-" + suffix40.substr(0, 29)},
    };
    for (const auto& c : cases) {
        const std::string name = MakeShortFileName(c.base, '-', c.suffix);
        EXPECT_EQ(name, c.expected) << c.base << " / " << c.suffix;
        EXPECT_LE(name.size(), 31u);
    }
}

} // namespace
