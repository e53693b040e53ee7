/*
 * Checks how text is cut into words: which bytes end a word, what a search from an offset returns,
 * and how the character helpers behave at the edges of the text and at "[]" pairs. The word and
 * bracket tests run tables of cases through one call each and compare the result together with the
 * offsets it leaves behind.
 */
#include "OVWordTokenizer.h"
#include "OVStringText.h"
#include "OVTextCharacters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(OVWordTokenizerTest, TheDelimiterTableHoldsExactlyTheTwentyFourBytes)
{
    const std::set<int> delimiters = {0x20, 0x0A, 0x09, 0x2F, 0x60, 0x7E, 0x40, 0x23,
                                      0x5E, 0x26, 0x2A, 0x28, 0x29, 0x3D, 0x2B, 0x22,
                                      0x7B, 0x7D, 0x5B, 0x5D, 0x7C, 0xC9, 0xD2, 0xD3};
    ASSERT_EQ(delimiters.size(), 24u);
    for (int byte = 0; byte < 256; ++byte) {
        // Where char is signed, the bytes from 0x80 up turn negative here, and IsDelimiter has to
        // find 0xC9, 0xD2 and 0xD3 all the same.
        const char c = static_cast<char>(byte);
        EXPECT_EQ(OVWordTokenizer::IsDelimiter(c, false), delimiters.count(byte) == 1) << byte;
    }
}

TEST(OVWordTokenizerTest, SentenceMarksAndReturnAreDelimitersOnlyWhenAsked)
{
    for (const char c : std::string("\r!,.;?")) {
        EXPECT_FALSE(OVWordTokenizer::IsDelimiter(c, false)) << int(c);
        EXPECT_TRUE(OVWordTokenizer::IsDelimiter(c, true)) << int(c);
    }
    // Apostrophes and hyphens stay with the word either way.
    EXPECT_FALSE(OVWordTokenizer::IsDelimiter('\'', true));
    EXPECT_FALSE(OVWordTokenizer::IsDelimiter('-', true));
    EXPECT_TRUE(OVWordTokenizer::IsDelimiter(' ', true));
}

TEST(OVWordTokenizerTest, NextWord)
{
    struct Case
    {
        std::string text;
        int from;
        std::string word;
        int start;
        int end;
        bool found;
    };
    const std::string letters(300, 'x');
    // Offsets count the characters stepped over. In "ab[]cd ef" the pair at 2 and 3 is left out of
    // the word, so the four letters "abcd" span 0 to 6. A return ends a word but stays in it. A
    // word stops at 255 characters, and a search from there yields the other 45. When nothing is
    // found, the start is the text's length, even for a search from beyond it, and the end is 0.
    const Case cases[] = {
        {"ab[]cd ef", 0, "abcd", 0, 6, true},
        {"ab[]cd ef", 6, "ef", 7, 9, true},
        {"abcde\rfghij", 0, "abcde\r", 0, 6, true},
        {"abcde\rfghij", 6, "fghij", 6, 11, true},
        // A lone "[" is a delimiter; "[]" at the end leaves the word whole.
        {"ab[cd", 0, "ab", 0, 2, true},
        {"ab[]", 0, "ab", 0, 4, true},
        {"  (Hello), world.", 0, "Hello", 3, 8, true},
        {"  (Hello), world.", 8, ",", 9, 10, true},
        {"\xD2quoted\xD3 it\xC9", 0, "quoted", 1, 7, true},
        {"don't stop-gap", 0, "don't", 0, 5, true},
        {"don't stop-gap", 5, "stop-gap", 6, 14, true},
        {letters, 0, std::string(255, 'x'), 0, 255, true},
        {letters, 255, std::string(45, 'x'), 255, 300, true},
        {"word  ", 4, "", 6, 0, false},
        {"word", 4, "", 4, 0, false},
        {"word", 9, "", 4, 0, false},
        {"", 0, "", 0, 0, false},
    };
    for (const Case& c : cases) {
        const OVStringText text(c.text);
        const OVWordToken token = OVWordTokenizer(&text).NextWord(c.from);
        const std::string label = c.text.substr(0, 20) + " from " + std::to_string(c.from);
        EXPECT_EQ(token.mWord, c.word) << label;
        EXPECT_EQ(token.mStart, c.start) << label;
        EXPECT_EQ(token.mEnd, c.end) << label;
        EXPECT_EQ(token.mFound, c.found) << label;
    }
}

TEST(OVWordTokenizerTest, CharactersAtAndPastTheEndAreBlanks)
{
    const OVStringText text("ab");
    EXPECT_EQ(text.GetCharAt(2), ' ');
    EXPECT_EQ(GetTextChar(text, 2), ' ');
    EXPECT_EQ(GetTextChar(text, 7), ' ');
    EXPECT_EQ(GetTextChar(text, -1), ' ');
    EXPECT_EQ(GetTextChar(text, 1), 'b');
}

TEST(OVWordTokenizerTest, EmptyBracketPairsAreSteppedOver)
{
    struct Case
    {
        std::string text;
        int offset;
        char c;
        int offsetAfter;
    };
    const Case cases[] = {
        {"a[]b", 1, 'b', 3}, {"a[b]", 1, '[', 1}, {"a[]", 1, ' ', 3},
        {"a[", 1, '[', 1},   {"ab", 0, 'a', 0},
    };
    for (const Case& c : cases) {
        const OVStringText text(c.text);
        int offset = c.offset;
        // The offset is passed by reference and moves with the skipping: in "a[]b" it goes from 1
        // to 3, where the 'b' is.
        EXPECT_EQ(GetTextCharSkippingBrackets(text, offset), c.c) << c.text;
        EXPECT_EQ(offset, c.offsetAfter) << c.text;
    }
}
