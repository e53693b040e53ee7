// The name search of Replace Character on real engine texts: whole words,
// quotes in either form, case, and replacements that keep their formatting.

#include "NameSearch.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVQuireFindReplace.h"
#include "QuireTextTestSupport.h"

#include <string>

namespace {

class NameSearchTest : public QuireTextTest
{
protected:
    NameSearchTest() : mText(nullptr, nullptr) {}

    // The text after replacing the name, and the count.
    std::pair<std::string, int> Replaced(const std::string& text, const std::string& find,
                                         const std::string& replacement)
    {
        SetText(mText, text);
        OVGenericRange<int> range(0, mText.GetTextLength());
        const int count = ReplaceAllInText(find, replacement, &mText, range, false, true);
        EXPECT_EQ(range, OVGenericRange<int>(0, mText.GetTextLength()));
        return {Text(mText), count};
    }

    OVQuireText mText;
};

TEST_F(NameSearchTest, JohnIsFoundOnlyAsAWholeWord)
{
    struct Case
    {
        std::string mText;
        bool mFound;
    };
    const Case cases[] = {
        {"JOHNNY waits.", false},
        {"JOHN'S hat.", false},
        {"JOHN\xD5S hat.", false},
        {"'JOHN waits.", false},
        {"\xD4JOHN waits.", false},
        {"JOHN-PAUL waits.", true},
        {"Call (JOHN) now.", true},
        {"Say \xD2JOHN\xD3 now.", true},
        {"JOHN", true},
        {"Here is JOHN", true},
        {"JOHN\xD1PAUL waits.", true},
        {"JOHN\xE9 waits.", false},
        {"JOHNNY and then JOHN.", true},
    };
    for (const Case& c : cases) {
        SetText(mText, c.mText);
        int position = 0;
        EXPECT_EQ(FindWordInText("JOHN", &mText, position, false, true), c.mFound) << c.mText;
    }
}

TEST_F(NameSearchTest, StraightAndCurlyApostrophesFindEachOther)
{
    struct Case
    {
        std::string mText;
        std::string mPattern;
        int mStart;
    };
    // The last two put the curly quote where the scan first mismatches.
    const Case cases[] = {
        {"See JOHN\xD5S hat.", "JOHN'S", 4}, {"See JOHN'S hat.", "JOHN\xD5S", 4},
        {"xx'xxJOHN'", "JOHN'", 5},          {"xxxx\xD5JOHN'", "JOHN'", 5},
        {"xxxxJOHN\xD5", "JOHN'", 4},
    };
    for (const Case& c : cases) {
        SetText(mText, c.mText);
        EXPECT_EQ(SearchText(c.mPattern, &mText, false, 0, mText.GetTextLength()), c.mStart)
            << c.mText;
    }
    EXPECT_EQ(SearchText("JOHN", nullptr, false, 0, 10), -1);
}

TEST_F(NameSearchTest, ReplacementsTakeTheCaseOfWhatTheyReplace)
{
    EXPECT_EQ(Replaced("JOHN, John and john.", "JOHN", "Jack"),
              std::make_pair(std::string("JACK, Jack and Jack."), 3));
    // A replacement holding the name is inserted once per occurrence.
    EXPECT_EQ(Replaced("JOHN met JOHN.", "JOHN", "JOHN SMITH"),
              std::make_pair(std::string("JOHN SMITH met JOHN SMITH."), 2));
    EXPECT_EQ(Replaced("JOHN met JOHNNY.", "", "JACK"),
              std::make_pair(std::string("JOHN met JOHNNY."), 0));
    EXPECT_EQ(Replaced("JOHNNY and JO.", "JO", "JACK"),
              std::make_pair(std::string("JOHNNY and JACK."), 1));
}

// A new name typed in capitals, as cues are, stands in action text as the
// occurrence there stands: each word capitalized.
TEST_F(NameSearchTest, ANameTypedInCapitalsTakesTheCaseOfEachOccurrence)
{
    const struct
    {
        const char* mText;
        const char* mFind;
        const char* mReplacement;
        const char* mResult;
    } cases[] = {
        {"EVELYN\rEvelyn waits.", "Evelyn", "EVA MORROW", "EVA MORROW\rEva Morrow waits."},
        {"Evelyn's coat.", "Evelyn's", "EVA MORROW's", "Eva Morrow's coat."},
        {"EVELYN'S coat.", "Evelyn's", "EVA MORROW's", "EVA MORROW'S coat."},
        {"Ask 'Evelyn'.", "'Evelyn'", "'EVA MORROW'", "Ask 'Eva Morrow'."},
        {"Evelyn waits.", "Evelyn", "Eva McKay", "Eva McKay waits."},
        {"Evelyn waits.", "Evelyn", "eva", "Eva waits."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mText);
        EXPECT_EQ(Replaced(testCase.mText, testCase.mFind, testCase.mReplacement).first,
                  testCase.mResult);
    }
}

TEST_F(NameSearchTest, EachReplacementKeepsTheFontOfWhatItReplaced)
{
    SetText(mText, "JOHN and JOHN.");
    OVFontDesc bold;
    bold.SetStyle(kBoldStyle);
    bold.SetValidStyles(kBoldStyle);
    bold.SetSize(18);
    mText.ApplyFontDesc(bold, OVRangeSpec(9, 13), 0);
    OVGenericRange<int> range(0, mText.GetTextLength());

    EXPECT_EQ(ReplaceAllInText("JOHN", "Jackson", &mText, range, false, true), 2);

    ASSERT_EQ(Text(mText), "JACKSON and JACKSON.");
    const OVFontDesc first = mText.GetFontDesc(OVRangeSpec(0, 7));
    const OVFontDesc second = mText.GetFontDesc(OVRangeSpec(12, 19));
    EXPECT_EQ(first.GetStyle() & kBoldStyle, 0);
    EXPECT_NE(second.GetStyle() & kBoldStyle, 0);
    EXPECT_TRUE(second.IsSizeValid());
    EXPECT_EQ(second.GetSize(), 18);
    EXPECT_NE(first.GetSize(), 18);
}

// Bytes of the high half are classed by the Mac OS Roman table: dashes and
// bullets end words, accented letters do not.
TEST(NameSearchBoundaryTest, HighBytesFollowTheMacRomanTable)
{
    for (int c : {0xD0, 0xD1, 0xA5, 0xCA, 0xD2, 0xD3})
        EXPECT_TRUE(OVQuireFindReplace::IsBoundaryCharacter(static_cast<unsigned char>(c))) << c;
    for (int c : {0x8E, 0xE9, 0xD4, 0xD5, int('\''), int('A'), int('7')})
        EXPECT_FALSE(OVQuireFindReplace::IsBoundaryCharacter(static_cast<unsigned char>(c))) << c;
}

} // namespace
