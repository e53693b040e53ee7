/*
 * Checks the string class through construction, editing, case changes, comparison, word bounds,
 * formatting and Pascal strings. Bytes above 127 are Mac OS Roman, so accented letters appear as
 * hex escapes; a literal is split where a following letter would be read as another hex digit. One
 * suite repeats the byte-sensitive operations under two locales. The last test installs a string
 * table and removes it again.
 */
#include "OVString.h"

#include "LocaleChoiceTest.h"
#include "OVStringUtilities.h"
#include "OVXMLStringKey.h"
#include "OVXMLStringMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Changed(const std::string& text, int mode)
{
    OVString s(text);
    s.ChangeCase(mode);
    return s.mString;
}

// The attribute lets the compiler check arguments against the format; 2 and 3 are the positions,
// counted from 1, of the format and the first variable argument. It sits on a separate declaration
// because GCC does not accept it there on a definition.
void FormatVInto(OVString& s, const char* format, ...) __attribute__((format(printf, 2, 3)));
void FormatVInto(OVString& s, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    s.FormatV(format, arguments);
    va_end(arguments);
}

} // namespace

TEST(OVString, Constructors)
{
    EXPECT_EQ(OVString().mString, "");
    EXPECT_EQ(OVString("abc").mString, "abc");
    EXPECT_EQ(OVString(static_cast<const char*>(nullptr)).mString, "");
    // The explicit length matters: without it std::string would stop at the zero byte and hold
    // only "a".
    EXPECT_EQ(OVString(std::string("a\0b", 3)).mString, std::string("a\0b", 3));
    EXPECT_EQ(OVString("a\0bcd", 3).mString, std::string("a\0b", 3));
    EXPECT_EQ(OVString('x', 3).mString, "xxx");
    // The first byte is the length, so 3 takes 'a', 0 and 'b' and leaves 'z'. The zero does not
    // end the text here, unlike in PascalToString.
    const unsigned char pascal[] = {3, 'a', 0, 'b', 'z'};
    EXPECT_EQ(OVString(pascal).mString, std::string("a\0b", 3));
    EXPECT_EQ(OVString(255, false).mString, "255");
    EXPECT_EQ(OVString(-12, false).mString, "-12");
    EXPECT_EQ(OVString(255, true).mString, "FF");
    // Hex output shows the 32-bit two's complement pattern, without a minus sign.
    EXPECT_EQ(OVString(-1, true).mString, "FFFFFFFF");
}

TEST(OVString, CopiesAreIndependent)
{
    OVString a("abc");
    OVString b(a);
    // GetAt gives a writable reference, so this would reach a too if the two shared a buffer.
    b.GetAt(0) = 'x';
    b += "d";
    EXPECT_EQ(a.mString, "abc");
    EXPECT_EQ(b.mString, "xbcd");
    EXPECT_EQ(b.GetLength(), 4);
    EXPECT_STREQ(b.GetCString(), "xbcd");
}

TEST(OVString, EditingByPosition)
{
    OVString s("hello world");
    EXPECT_EQ(s.Find("o"), 4);
    // The start position is included in the search, and the result still counts from the beginning
    // of the string.
    EXPECT_EQ(s.Find("o", 5), 7);
    EXPECT_EQ(s.Find("z"), -1);
    EXPECT_EQ(s.ReverseFind("o"), 7);
    EXPECT_EQ(s.ReverseFind("z"), -1);
    EXPECT_EQ(s.Substring(6).mString, "world");
    EXPECT_EQ(s.Substring(0, 5).mString, "hello");

    // A length of -1 reaches to the end, so all of "world" is replaced.
    s.Replace("there", 6, -1);
    EXPECT_EQ(s.mString, "hello there");
    s.Insert("> ", 0);
    EXPECT_EQ(s.mString, "> hello there");
    s.Erase(0, 2);
    EXPECT_EQ(s.mString, "hello there");
    // Without a length, Erase removes everything from the position on.
    s.Erase(5);
    EXPECT_EQ(s.mString, "hello");
    EXPECT_FALSE(s.IsEmpty());
    s.Erase(0);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(OVString, SubstringStopsAtNul)
{
    OVString s(std::string("ab\0cd", 5));
    // The five bytes hold a zero at index 2, so the copy ends after "ab". Starting at 3, past the
    // zero, gives "cd".
    EXPECT_EQ(s.Substring(0, 5).mString, "ab");
    EXPECT_EQ(s.Substring(3).mString, "cd");
}

TEST(OVString, TrimKeepsLineFeeds)
{
    // Trimming takes tabs, spaces and carriage returns but halts at a line feed. On the right, "
    // \r\t" goes and the "\n" before it stays.
    OVString s("\t \r\nabc\n \r\t");
    s.TrimLeft();
    EXPECT_EQ(s.mString, "\nabc\n \r\t");
    s.TrimRight();
    EXPECT_EQ(s.mString, "\nabc\n");

    OVString blanks(" \t\r ");
    blanks.TrimLeft();
    EXPECT_EQ(blanks.mString, "");
    OVString blanks2(" \t\r ");
    blanks2.TrimRight();
    EXPECT_EQ(blanks2.mString, "");
}

TEST(OVString, Quotes)
{
    // The quote after the space opens although nothing follows it: the character before decides
    // the direction. 0xD2 and 0xD3 are the double pair, 0xD4 and 0xD5 the single one.
    OVString s("\"hi\" '");
    s.CurlQuotes();
    EXPECT_EQ(s.mString, "\xD2hi\xD3 \xD4");

    OVString t("\"a\" (\"b\") 'c' it's\n\"d\"");
    t.CurlQuotes();
    // After an opening parenthesis a quote closes: only white space opens.
    EXPECT_EQ(t.mString, "\xD2"
                         "a\xD3 (\xD3"
                         "b\xD3) \xD4"
                         "c\xD5 it\xD5s\n\xD2"
                         "d\xD3");
    // Opening and closing forms both map to the same straight quote, so straightening restores the
    // original text.
    t.StraightenQuotes();
    EXPECT_EQ(t.mString, "\"a\" (\"b\") 'c' it's\n\"d\"");
}

TEST(OVString, ChangeCaseModes)
{
    // In title case a straight apostrophe stays inside a word but a hyphen ends it, and the digit
    // in "1st" counts as the word's start, so the 's' stays small. In sentence case "ok?yes" needs
    // no space after the mark, and a parenthesis does not use up the waiting capital, as "(Two)"
    // shows.
    const struct
    {
        const char* mText;
        int mMode;
        const char* mExpected;
    } cases[] = {
        {"it's a 1st-rate day", kTitleCase, "It's A 1st-Rate Day"},
        {"don't STOP", kTitleCase, "Don't Stop"},
        {"hello. world! ok?yes", kSentenceCase, "Hello. World! Ok?Yes"},
        {"one. (two) three", kSentenceCase, "One. (Two) three"},
        {"MiXeD 1", kLowerCase, "mixed 1"},
        {"MiXeD 1", kUpperCase, "MIXED 1"},
        {"MiXeD 1", kToggleCase, "mIxEd 1"},
        // Accented letters follow the Mac OS Roman pairs: é/É, á/Á, ß stays.
        {"\x8E"
         "t\x8E \x87"
         "gua",
         kTitleCase, "\x83t\x8E \xE7gua"},
        {"stra\xA7"
         "e \x8A",
         kUpperCase,
         "STRA\xA7"
         "E \x80"},
        {"\xE7\x80", kLowerCase, "\x87\x8A"},
        // Curly apostrophes and other symbols end a word.
        {"a\xD5"
         "b",
         kTitleCase,
         "A\xD5"
         "B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Changed(c.mText, c.mMode), c.mExpected) << c.mText << " mode " << c.mMode;
}

TEST(OVString, CaseChangeOnARange)
{
    OVString s("abc def ghi");
    // The end is exclusive: 4 to 7 covers just "def". Without an end, as in the next call, the
    // change runs to the end of the string.
    s.ToUpper(4, 7);
    EXPECT_EQ(s.mString, "abc DEF ghi");
    s.ToTitleCase(8);
    EXPECT_EQ(s.mString, "abc DEF Ghi");
    s.ToLower();
    EXPECT_EQ(s.mString, "abc def ghi");
}

TEST(OVString, ComparingIgnoringCase)
{
    EXPECT_TRUE(OVString("Caf\x8E").EqualsIgnoringCase("CAF\x83"));
    EXPECT_FALSE(OVString("abc").EqualsIgnoringCase("abcd"));
    EXPECT_FALSE(OVString("abc").EqualsIgnoringCase("abd"));
    EXPECT_EQ(OVString("abc").CompareIgnoringCase("ABC"), 0);
    EXPECT_LT(OVString("abc").CompareIgnoringCase("ABD"), 0);
    EXPECT_GT(OVString("abd").CompareIgnoringCase("ABC"), 0);
    // When one text is the beginning of the other, the shorter sorts first.
    EXPECT_LT(OVString("ab").CompareIgnoringCase("ABC"), 0);
    // Bytes above 127 sort after ASCII.
    EXPECT_GT(OVString("\x80").CompareIgnoringCase("z"), 0);
}

TEST(OVString, WordBounds)
{
    const struct
    {
        const char* mText;
        int mIndex;
        bool mDots;
        int mStart;
        int mEnd;
    } cases[] = {
        {"hello world", 8, false, 6, 11},       {"hello world", 0, false, 0, 5},
        {"hello world", 1, false, 0, 5},        {"hello world", 5, false, 0, 5},
        {"hello world", 6, false, 6, 11},       {"see www.x.org now", 10, false, 10, 13},
        {"see www.x.org now", 10, true, 4, 13}, {"  (word) ", 5, false, 3, 7},
        {"caf\x8E au", 2, false, 0, 4},         {"", 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVString(c.mText).GetWordBounds(c.mIndex, c.mDots),
                  OVGenericRange<int>(c.mStart, c.mEnd))
            << c.mText << " at " << c.mIndex;
    }
}

TEST(OVString, FormatCutsAt999Bytes)
{
    OVString s;
    const std::string long1500(1500, 'x');
    FormatVInto(s, "%s", long1500.c_str());
    EXPECT_EQ(s.mString, std::string(999, 'x'));

    s.Format("%d-%s", 7, "a");
    EXPECT_EQ(s.mString, "7-a");
    // A format that yields no text leaves the old value in place, so a string cannot be cleared
    // this way.
    s.Format("%s", "");
    EXPECT_EQ(s.mString, "7-a");
}

TEST(OVString, ToIntReadsTheLeadingNumber)
{
    const struct
    {
        const char* mText;
        int mValue;
    } cases[] = {
        {"12abc", 12}, {"abc", -1}, {"  -7", -7}, {"+3", 3}, {"", -1}, {"1,5", 1}, {"x12", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVString(c.mText).ToInt(), c.mValue) << c.mText;
}

TEST(OVString, PascalStrings)
{
    const OVPascalString p = OVString("abc").ToPascalString();
    EXPECT_EQ(p.GetBytes()[0], 3);
    EXPECT_EQ(PascalToString(p.GetBytes()), "abc");

    // One length byte can count to 255 at most, so the other 45 characters are dropped.
    const OVPascalString longOne = OVString(std::string(300, 'y')).ToPascalString();
    EXPECT_EQ(longOne.GetBytes()[0], 255);
    EXPECT_EQ(OVString(longOne.GetBytes()).mString, std::string(255, 'y'));

    OVPascalString copy(p);
    copy = longOne;
    EXPECT_EQ(PascalToString(copy.GetBytes()), std::string(255, 'y'));
    // Assigning the short text over the long one would reveal a stale length byte or leftover
    // characters.
    copy = p;
    EXPECT_EQ(PascalToString(copy.GetBytes()), "abc");
}

// Case and letters must not change with the process locale, neither a UTF-8
// one (no classes above 127) nor a Latin-1 one (other letters there).
class OVStringLocaleTest : public LocaleChoiceTest
{
};

TEST_P(OVStringLocaleTest, AccentedLettersFollowMacRoman)
{
    // 0xE7 is a capital in Mac OS Roman but a small letter in Latin-1, so the C library's toupper
    // would change it there.
    EXPECT_EQ(Changed("\x87\x8A\x8E", kUpperCase), "\xE7\x80\x83");
    EXPECT_EQ(Changed("\xE7\xE8\xEC", kLowerCase), "\x87\x91\x95");
    EXPECT_EQ(Changed("\x87gua \x8E"
                      "t\x8E",
                      kTitleCase),
              "\xE7gua \x83t\x8E");
    EXPECT_TRUE(OVString("\x87").EqualsIgnoringCase("\xE7"));
    EXPECT_EQ(FindText("x\xE7"
                       "b",
                       "\x87"
                       "B",
                       true),
              1);
    EXPECT_EQ(CompareNoCase("\x8A", "\x80"), 0);
    EXPECT_EQ(OVString("1,5").ToInt(), 1);
}

// Each locale becomes a separate test with its own name, so a failure shows which one caused it.
INSTANTIATE_TEST_SUITE_P(Locales, OVStringLocaleTest, testing::Values(kUtf8Locale, kLatin1Locale),
                         LocaleChoiceName);

namespace {

// Answers every key with its own text behind a prefix, so a test sees which
// key reached the tables.
class EchoStringMgr : public OVXMLStringMgr
{
public:
    std::string GetString(const OVXMLStringKey& key) const override
    {
        return "text of " + key.GetKey();
    }
};

} // namespace

TEST(OVString, TakesTheTextOfABundleKeyAndIsEmptyWithoutTables)
{
    // This has to come before SetInstance, while no table is installed.
    EXPECT_EQ(OVString(OVXMLStringKey("kNoneStr")).mString, "");
    OVXMLStringMgr::SetInstance(new EchoStringMgr);
    EXPECT_EQ(OVString(OVXMLStringKey("kNoneStr")).mString, "text of kNoneStr");
    // Without this, later tests in the process would still get their text from the echoing
    // manager.
    OVXMLStringMgr::DeleteInstance();
}
