/*
 * Checks the free functions that edit, search, compare and convert byte strings. The range
 * functions work in place between a first pointer and one past the last, while most others return
 * their result. Bytes above 127 get two treatments: searching and comparing pair accented capitals
 * with their small letters, but the range case functions leave them alone. Only the number
 * grouping test changes the locale.
 */
#include "OVStringUtilities.h"
#include "StLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>
#include <vector>

namespace {

// ReplaceAllNoCase edits its first argument, so taking the text by value gives each table row a
// copy to change.
std::string NoCase(std::string text, const std::string& search, const std::string& replacement,
                   bool matchCapitals, bool wholeWords)
{
    ReplaceAllNoCase(text, search, replacement, matchCapitals, wholeWords);
    return text;
}

} // namespace

TEST(OVStringUtilities, FormatStringCutsAt999Bytes)
{
    EXPECT_EQ(FormatString("%d/%s", 3, "x"), "3/x");
    EXPECT_EQ(FormatString("%s", std::string(1500, 'z').c_str()), std::string(999, 'z'));
}

TEST(OVStringUtilities, QuoteRanges)
{
    std::string text = "'a' \"b\"";
    // Only bytes inside the range change: starting at 4 leaves the single quotes straight. A curly
    // quote takes one byte like a straight one, so the length and the offsets still hold for the
    // next call.
    CurlQuotesInRange(text.data() + 4, text.data() + text.size());
    EXPECT_EQ(text, "'a' \xD2"
                    "b\xD3");
    CurlQuotesInRange(text.data(), text.data() + 3);
    EXPECT_EQ(text, "\xD4"
                    "a\xD5 \xD2"
                    "b\xD3");
    StraightenQuotesInRange(text.data(), text.data() + text.size());
    EXPECT_EQ(text, "'a' \"b\"");
}

TEST(OVStringUtilities, TrimChars)
{
    std::string both = "--ab-c--";
    TrimChars(both, "-");
    EXPECT_EQ(both, "ab-c");
    std::string left = "\t\r x ";
    TrimLeftChars(left, GetBlankCharacters());
    EXPECT_EQ(left, "x ");
    std::string right = " x\n\t\r ";
    // A line feed is not among the blanks, so trimming from the right stops at it and keeps "
    // x\n".
    TrimRightChars(right, GetBlankCharacters());
    EXPECT_EQ(right, " x\n");
    // When every character is trimmed there is no kept character to stop at; the text must come
    // out empty, not unchanged.
    std::string only = "---";
    TrimLeftChars(only, "-");
    EXPECT_EQ(only, "");
    only = "---";
    TrimRightChars(only, "-");
    EXPECT_EQ(only, "");
    EXPECT_EQ(GetBlankCharacters(), "\t\r ");
}

TEST(OVStringUtilities, CharacterRemovalAndReplacement)
{
    EXPECT_EQ(RemoveCharacter("A&&B", '&'), "A&B");
    EXPECT_EQ(RemoveCharacter("A&B&C", '&'), "ABC");
    // A doubled character stands for one kept copy and a single one is dropped. Here the first two
    // give '&', the third goes, 'x' stays and the last goes.
    EXPECT_EQ(RemoveCharacter("&&&x&", '&'), "&x");
    EXPECT_EQ(StripAmpersands("A&&B&C"), "ABC");
    // Only the line feed goes, so a CRLF leaves its carriage return behind.
    EXPECT_EQ(RemoveNewlines("a\nb\r\nc"), "ab\rc");
    // Control bytes become spaces except bell, tab, line feed and carriage return; 0x7F and bytes
    // above it also stay.
    EXPECT_EQ(ReplaceControlCharacters(std::string("a\x01\x07\t\n\r\x1F\x7F\xE7", 9)),
              "a \x07\t\n\r \x7F\xE7");
    EXPECT_EQ(ReplaceControlCharacters(std::string("\0x", 2)), " x");
    EXPECT_EQ(ReplaceCharactersInSet("a/b:c", "/:", '-'), "a-b-c");
}

TEST(OVStringUtilities, ConvertToCRLF)
{
    EXPECT_EQ(ConvertToCRLF("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd");
    // Only "\r\n" counts as a pair. The input splits into "\n", "\r", "\r\n" and "\n", which makes
    // four line ends; "\n\r" is two.
    EXPECT_EQ(ConvertToCRLF("\n\r\r\n\n"), "\r\n\r\n\r\n\r\n");
    EXPECT_EQ(ConvertToCRLF("x\r"), "x\r\n");
}

TEST(OVStringUtilities, ReplaceAllNeverSearchesInsertedText)
{
    EXPECT_EQ(ReplaceAll("a-a-a", "a", "aa"), "aa-aa-aa");
    // Matches run from the left without overlapping: the first two letters become "b" and the
    // single "a" left over cannot match.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "x", "y"), "abc");
    // Empty search text would match at every position, so it must leave the text alone.
    EXPECT_EQ(ReplaceAll("abc", "", "y"), "abc");
    EXPECT_EQ(ReplaceAll("abab", "ab", ""), "");
}

TEST(OVStringUtilities, ReplaceAllRescanReplacesWhatReplacementsMake)
{
    // Removing "ab" from "aabb" leaves a new "ab", which goes too.
    EXPECT_EQ(ReplaceAllRescan("aabb", "ab", ""), "");
    // Three spaces need the rescan: the first pair becomes one space, which forms a new pair with
    // the third. A single pass would leave two.
    EXPECT_EQ(ReplaceAllRescan("a  b   c", "  ", " "), "a b c");
    // Here the replacement equals the search text, so endless rescanning would never run out of
    // matches.
    EXPECT_EQ(ReplaceAllRescan("abc", "b", "b"), "abc");
}

TEST(OVStringUtilities, ReplaceAllRescanEndsWhenTheReplacementHoldsTheSearch)
{
    // Rescanning would insert "a" forever; one left-to-right pass is made.
    EXPECT_EQ(ReplaceAllRescan("a-a", "a", "aa"), "aa-aa");
    EXPECT_EQ(ReplaceAllRescan("xyx", "x", "<x>"), "<x>y<x>");
    EXPECT_EQ(ReplaceAllRescan("abc", "", "z"), "abc");
}

TEST(OVStringUtilities, ReplaceAllNoCase)
{
    // Capitals are passed on only as a whole: "CAT" gives "DOG", while "Cat" gives plain "dog". A
    // lone "A" cannot start with two capitals, so its replacement stays "xy". With whole words on,
    // a phrase of several words is refused if its last word continues, as in "dogs".
    const struct
    {
        const char* mText;
        const char* mSearch;
        const char* mReplacement;
        bool mMatchCapitals;
        bool mWholeWords;
        const char* mExpected;
    } cases[] = {
        // Only a found text starting with two capitals takes capitals.
        {"CAT Cat cat", "cat", "dog", true, false, "DOG dog dog"},
        {"CAT Cat cat", "cat", "dog", false, false, "dog dog dog"},
        {"concatenate cat", "cat", "dog", false, true, "concatenate dog"},
        {"concatenate cat", "cat", "dog", false, false, "condogenate dog"},
        {"the big red dog ran", "big red dog", "cat", false, true, "the cat ran"},
        {"the Big Red Dog.", "big red dog", "cat", false, true, "the cat."},
        {"the big red dogs", "big red dog", "cat", false, true, "the big red dogs"},
        // A rejected occurrence must not stop or stall the search.
        {"catcat cat", "cat", "dog", false, true, "catcat dog"},
        {"cats cat", "cat", "dog", false, true, "cats dog"},
        // The replacement holding the search text is not searched again.
        {"cat", "cat", "catcat", false, false, "catcat"},
        {"A b", "a", "xy", true, false, "xy b"},
        {"abc", "", "z", false, false, "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoCase(c.mText, c.mSearch, c.mReplacement, c.mMatchCapitals, c.mWholeWords),
                  c.mExpected)
            << c.mText;
    }
}

TEST(OVStringUtilities, NameAccentedLetters)
{
    EXPECT_EQ(NameAccentedLetters("\xE8\xEC\xE7"), "E-UMLAUTI-UMLAUTA-ACCENT");
    // 0xEB has no name here and passes through unchanged.
    EXPECT_EQ(NameAccentedLetters("NO\xEB"
                                  "L"),
              "NO\xEBL");
    // Names go in without separators, so the A before 0xE7 runs straight into "A-ACCENT".
    EXPECT_EQ(NameAccentedLetters("CLA\xE7"
                                  "RA \xE8"),
              "CLAA-ACCENTRA E-UMLAUT");
}

TEST(OVStringUtilities, SplitAtCharacters)
{
    using Pieces = std::vector<std::string>;
    // Leading, doubled and trailing separators make no empty pieces, so a piece's index does not
    // tell which field it came from.
    EXPECT_EQ(SplitAtCharacters(",a,,b,", {","}), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitAtCharacters("a;b c", {";", " "}), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(SplitAtCharacters("abc", {","}), (Pieces{"abc"}));
    // Text made only of separators gives an empty list, not a list with one empty piece.
    EXPECT_EQ(SplitAtCharacters(",,", {","}), Pieces{});
    // Separators longer than one byte never match.
    EXPECT_EQ(SplitAtCharacters("a, b", {", "}), (Pieces{"a, b"}));
}

TEST(OVStringUtilities, FindTextAndCompare)
{
    EXPECT_EQ(FindText("abc", "BC", true), 1);
    EXPECT_EQ(FindText("abc", "BC", false), -1);
    EXPECT_EQ(FindText("abcbc", "bc", false), 1);
    // The search text is longer than the text itself, so the comparison must not run past the end.
    EXPECT_EQ(FindText("ab", "abc", true), -1);
    EXPECT_EQ(FindText("caf\x8E", "\x83", true), 3);

    EXPECT_EQ(CompareNoCase("Hello", "hELLO"), 0);
    // Only the sign of an unequal result is checked, so callers should not rely on its size.
    EXPECT_LT(CompareNoCase("abc", "abd"), 0);
    EXPECT_GT(CompareNoCase("abd", "ABC"), 0);
    EXPECT_LT(CompareNoCase("ab", "abc"), 0);
    EXPECT_GT(CompareNoCase("abc", "AB"), 0);
    EXPECT_TRUE(EqualsNoCase("\x8A"
                             "bc",
                             "\x80"
                             "BC"));
    EXPECT_FALSE(EqualsNoCase("ab", "abc"));
}

TEST(OVStringUtilities, ClassicCaseTouchesOnlyAscii)
{
    std::string text = "Caf\x8E \xE7"
                       "b";
    UpperCaseRange(text.data(), text.data() + text.size());
    EXPECT_EQ(text, "CAF\x8E \xE7"
                    "B");
    // The range ends after the fourth byte, so the last 'B' stays a capital.
    LowerCaseRange(text.data(), text.data() + 4);
    EXPECT_EQ(text, "caf\x8E \xE7"
                    "B");
    // Digits, spaces and accented bytes do not count against the text; only a small ASCII letter
    // does.
    EXPECT_TRUE(IsAllUpperCase("ABC 1 \x8E"));
    EXPECT_FALSE(IsAllUpperCase("ABc"));

    // The same accented word comes out as 0x83, 't', 0x8E from OVString::ChangeCase, so the two
    // title case functions are not interchangeable.
    std::string title = "it's a 1st-rate \x8E"
                        "t\x8E";
    TitleCaseRange(title.data(), title.data() + title.size());
    // é has no class here: it neither takes a capital nor starts a word.
    EXPECT_EQ(title, "It's A 1st-Rate \x8E"
                     "T\x8E");
}

TEST(OVStringUtilities, ChangeCharacterCase)
{
    // The first flag decides title case and the second sentence case. The four calls set them to
    // opposite values, so reading the wrong flag would fail. The other modes ignore both.
    EXPECT_EQ(ChangeCharacterCase('a', kTitleCase, true, false), 'A');
    EXPECT_EQ(ChangeCharacterCase('A', kTitleCase, false, true), 'a');
    EXPECT_EQ(ChangeCharacterCase('a', kSentenceCase, false, true), 'A');
    EXPECT_EQ(ChangeCharacterCase('A', kSentenceCase, true, false), 'a');
    EXPECT_EQ(ChangeCharacterCase('A', kLowerCase, true, true), 'a');
    EXPECT_EQ(ChangeCharacterCase('a', kUpperCase, false, false), 'A');
    EXPECT_EQ(ChangeCharacterCase('a', kToggleCase, false, false), 'A');
    EXPECT_EQ(ChangeCharacterCase('A', kToggleCase, false, false), 'a');
    EXPECT_EQ(ChangeCharacterCase('1', kUpperCase, true, true), '1');
    EXPECT_EQ(ChangeCharacterCase('\x8A', kUpperCase, true, true), '\x8A');
}

TEST(OVStringUtilities, WordBreaks)
{
    // The first flag keeps dots inside a word and the second keeps apostrophes. Only ASCII spaces
    // and punctuation break: underscores, control bytes and bytes above 127 do not, not even 0xCA,
    // the non-breaking space in Mac OS Roman.
    EXPECT_TRUE(IsWordBreak(' ', false, false));
    EXPECT_TRUE(IsWordBreak(',', false, false));
    EXPECT_TRUE(IsWordBreak('.', false, false));
    EXPECT_FALSE(IsWordBreak('.', true, false));
    EXPECT_TRUE(IsWordBreak('\'', false, false));
    EXPECT_FALSE(IsWordBreak('\'', false, true));
    EXPECT_FALSE(IsWordBreak('_', false, false));
    EXPECT_FALSE(IsWordBreak('a', false, false));
    EXPECT_FALSE(IsWordBreak('\x01', false, false));
    EXPECT_FALSE(IsWordBreak('\xD5', false, false));
    EXPECT_FALSE(IsWordBreak('\xCA', false, false));
}

TEST(OVStringUtilities, FindWordBounds)
{
    // An index on a break right after a word selects that word: 3 in "don't" is the apostrophe and
    // gives 0 to 3. If another break stands before it, the search moves forward, so 4 in "one
    // ,two" reaches "two" at 6 to 9. An index at or past the end gives an empty range at the
    // text's length.
    const struct
    {
        const char* mText;
        int mIndex;
        bool mDots;
        bool mApostrophes;
        int mStart;
        int mEnd;
    } cases[] = {
        {"", 0, false, false, 0, 0},
        {"abc", 3, false, false, 3, 3},
        {"abc", 7, false, false, 3, 3},
        {"one two", 0, false, false, 0, 3},
        {"one two", 5, false, false, 4, 7},
        {"one two", 4, false, false, 4, 7},
        {"one  ,two", 4, false, false, 6, 9},
        {"don't", 3, false, false, 0, 3},
        {"don't", 3, false, true, 0, 5},
        {"a.b c", 2, false, false, 2, 3},
        {"a.b c", 2, true, false, 0, 3},
        {"snake_case x", 7, false, false, 0, 10},
        {"caf\x8E"
         "s x",
         2, false, false, 0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindWordBounds(c.mText, c.mIndex, c.mDots, c.mApostrophes),
                  OVGenericRange<int>(c.mStart, c.mEnd))
            << c.mText << " at " << c.mIndex;
    }
}

TEST(OVStringUtilities, MatchWholeWords)
{
    const std::string text = "the big red dog ran";
    // The last argument is where matching starts, and the result covers the phrase with its end
    // excluded: 4 plus 11 characters gives 15.
    EXPECT_EQ(MatchWholeWords(text, "big red dog", 4), OVGenericRange<int>(4, 15));
    EXPECT_EQ(MatchWholeWords(text, "red", 8), OVGenericRange<int>(8, 11));
    // "do" inside "dog": the word is longer than the phrase's.
    EXPECT_EQ(MatchWholeWords(text, "do", 12), OVGenericRange<int>(INT_MAX, 15));
    // "og" starts inside a word.
    EXPECT_EQ(MatchWholeWords(text, "og", 13).mStart, INT_MAX);
    // The first word matches, the second does not.
    EXPECT_EQ(MatchWholeWords(text, "red do", 8), OVGenericRange<int>(8, 15));
}

TEST(OVStringUtilities, PascalStrings)
{
    // The length says five, but reading also stops at a zero byte, so only "ab" comes back.
    const unsigned char pascal[] = {5, 'a', 'b', 0, 'c', 'd', 'e'};
    EXPECT_EQ(PascalToString(pascal), "ab");
    EXPECT_EQ(PascalToString(static_cast<const void*>(pascal)), "ab");
    const unsigned char empty[] = {0};
    EXPECT_EQ(PascalToString(empty), "");

    // 256 bytes hold the length byte and the longest possible text of 255 characters.
    unsigned char buffer[256] = {};
    EXPECT_EQ(CopyToPascalString("xyz", buffer), buffer);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(PascalToString(buffer), "xyz");
    CopyToPascalString(std::string(400, 'q'), buffer);
    EXPECT_EQ(buffer[0], 255);
    EXPECT_EQ(PascalToString(buffer), std::string(255, 'q'));
}

// Grouping follows the locale's separator, set here and restored after:
// none in "C", a comma in English, a dot in German.
TEST(OVStringUtilities, FormatNumberWithGroupingUsesTheLocaleSeparator)
{
    struct Case
    {
        std::vector<const char*> mLocale;
        int mNumber;
        std::string mText;
    };
    // Systems spell the same locale differently, hence two names for one. 999 and 1000 lie on
    // either side of the first separator, and -123 checks that the minus sign is not counted as a
    // digit, which would give "-,123".
    const std::vector<Case> cases{
        {{"en_US.UTF-8", "en_US.utf8"}, 1234567, "1,234,567"},
        {{"en_US.UTF-8", "en_US.utf8"}, 999, "999"},
        {{"en_US.UTF-8", "en_US.utf8"}, 1000, "1,000"},
        {{"en_US.UTF-8", "en_US.utf8"}, -1234, "-1,234"},
        {{"en_US.UTF-8", "en_US.utf8"}, -123, "-123"},
        {{"de_DE.UTF-8", "de_DE.utf8"}, 1234567, "1.234.567"},
        {{"C"}, 1234567, "1234567"},
        {{"C"}, 0, "0"},
    };
    for (const Case& c : cases) {
        StLocale locale(LC_ALL, c.mLocale);
        // A missing locale passes over its row only, so the rows for "C" still run where English
        // and German are not installed.
        if (!locale.IsActive())
            continue;
        EXPECT_EQ(FormatNumberWithGrouping(c.mNumber), c.mText) << c.mLocale.front();
    }
}
