/*
 * Checks the conversion between Mac OS Roman text and the QString inside OMCString, with length,
 * comparison and the null string, and the separate comparison that ignores case.
 */
#include "OMCString.h"

#include <gtest/gtest.h>

TEST(OMCString, FromMacRomanText)
{
    const OMCString s("r\x8E"
                      "sum\x8E");
    ASSERT_TRUE(s.IsValid());
    EXPECT_EQ(*s.GetRef(), QString::fromUtf8("r\u00E9sum\u00E9"));
    EXPECT_EQ(s.GetStdString(), "r\x8E"
                                "sum\x8E");
    EXPECT_TRUE(s.Equals("r\x8E"
                         "sum\x8E"));
    EXPECT_FALSE(s.Equals("resume"));
    EXPECT_EQ(s.GetLength(), 6);
}

TEST(OMCString, AdoptedStringCountsUtf16Units)
{
    QString text = QString::fromUtf8("a\U0001F600");
    const OMCString s(&text, false);
    // The letter is one unit and the emoji a surrogate pair, so 1 + 2 = 3.
    EXPECT_EQ(s.GetLength(), 3);
    // The pair becomes one question mark, not one for each unit.
    EXPECT_EQ(s.GetStdString(), "a?");
}

TEST(OMCString, NullAnswersEmpty)
{
    const OMCString s(nullptr, true);
    EXPECT_FALSE(s.IsValid());
    EXPECT_EQ(s.GetStdString(), "");
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(s.Equals(""));
}

TEST(OMCString, EqualsIgnoringCase)
{
    // The pair pn and png is tried both ways round, to catch a comparison that stops at the end of
    // the shorter text.
    const struct
    {
        const char* mA;
        const char* mB;
        bool mEqual;
    } cases[] = {
        {"PNG", "png", true},   {"png", "pn", false}, {"pn", "png", false},
        {"Jpeg", "jPEG", true}, {"", "", true},       {"\x8A", "\x80", true}, // ä Ä
        {"png", "pnx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EqualsIgnoringCase(c.mA, c.mB), c.mEqual) << c.mA << " / " << c.mB;
}
