/*
 * Checks which texts a number filter lets through, how it tells the user about a refusal, and how
 * text is turned into a number. Validate takes the current text, the range being replaced, the
 * replacement and a flag; the filter judges the text that the edit would produce. A fake dialog
 * factory stands in for real message boxes, so a refusal shows up as a recorded box. The last
 * tests tie the filter's reading of numbers to that of OVInputDialogResult, so both sides of an
 * input dialog agree on the value.
 */
#include "NumberRangeFilter.h"

#include "OVInputDialogResult.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(FilterTest, AcceptsAnyTextAndSaysWhatItIs)
{
    StFakeDialogFactory dialogs;
    const Filter text(Filter::kTextKind, Filter::kNoMaxLength);
    EXPECT_FALSE(text.IsNumberFilter());
    EXPECT_EQ(text.GetMaxLength(), -1);
    // A text filter takes letters, digits and bytes above 0x7F alike, and the check after the loop
    // shows that it raises no message box.
    for (const char* value : {"", "abc", "0", "\xD2quoted\xD3"})
        EXPECT_TRUE(text.Validate("", {0, 0}, value, true)) << value;
    EXPECT_TRUE(dialogs.Factory().mMessageBoxes.empty());

    const NumberRangeFilter number({1, 999});
    EXPECT_TRUE(number.IsNumberFilter());
    EXPECT_EQ(number.GetMaxLength(), -1);
    EXPECT_EQ(number.GetMin(), 1);
    EXPECT_EQ(number.GetMax(), 999);
}

TEST(NumberRangeFilterTest, AcceptsTheLimitsAndRefusesWhatLiesOutside)
{
    StFakeDialogFactory dialogs;
    const NumberRangeFilter filter({1, 999});
    struct Case
    {
        const char* mText;
        bool mAccepted;
    };
    // Six of the twelve texts are refused, which is the box count expected below. "abc" reads as 0
    // and so falls under the minimum of 1, while "12abc" reads as 12 and passes: trailing letters
    // alone don't cause a refusal.
    const Case cases[] = {
        {"1", true},     {"999", true},  {"500", true},  {"0", false},
        {"1000", false}, {"", false},    {"abc", false}, {"-5", false},
        {"12abc", true}, {"  42", true}, {"007", true},  {"99999999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(filter.Validate("", {0, 0}, c.mText, true), c.mAccepted);
    }
    // One message per refusal.
    EXPECT_EQ(dialogs.Factory().mMessageBoxes.size(), 6u);
}

TEST(NumberRangeFilterTest, RefusalTellsTheLimitsInANote)
{
    StFakeDialogFactory dialogs;
    const NumberRangeFilter filter({1, 999});

    EXPECT_FALSE(filter.Validate("", {0, 0}, "0", true));

    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
    EXPECT_FALSE(box.mExtended);
    EXPECT_EQ(box.mMessage, "Please enter a value between 1 and 999.");
    EXPECT_EQ(box.mInformative, "");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_TRUE(box.mType.IsSameAs(kNoteDialogType));
    EXPECT_EQ(box.mParent, nullptr);
    EXPECT_EQ(box.mFirstTitle, "");
    EXPECT_EQ(box.mSecondTitle, "");
}

TEST(NumberRangeFilterTest, NegativeLimitsAreWrittenWithTheirSign)
{
    StFakeDialogFactory dialogs;
    const NumberRangeFilter filter({-10, -1});
    // -3 lies within -10..-1 and leaves no message, so the single message counted below comes from
    // the refused 3.
    EXPECT_TRUE(filter.Validate("", {0, 0}, "-3", true));
    EXPECT_FALSE(filter.Validate("", {0, 0}, "3", true));
    ASSERT_EQ(dialogs.Factory().mMessages.size(), 1u);
    EXPECT_EQ(dialogs.Factory().mMessages[0], "Please enter a value between -10 and -1.");
}

TEST(NumberRangeFilterTest, WithoutShowNothingIsRefused)
{
    StFakeDialogFactory dialogs;
    const NumberRangeFilter filter({1, 999});
    // With the last argument false the limits aren't applied: 0 and 5000 both lie outside 1..999,
    // yet both pass and no box is raised.
    EXPECT_TRUE(filter.Validate("", {0, 0}, "0", false));
    EXPECT_TRUE(filter.Validate("", {0, 0}, "5000", false));
    EXPECT_TRUE(dialogs.Factory().mMessageBoxes.empty());
}

TEST(NumberRangeFilterTest, TheRangeOfTheCurrentTextIsReplaced)
{
    StFakeDialogFactory dialogs;
    const NumberRangeFilter filter({1, 99});
    struct Case
    {
        const char* mCurrent;
        OVGenericRange<int> mRange;
        const char* mReplacement;
        bool mAccepted;
    };
    // The range is half-open and counts characters of the current text. {2, 2} on "12" inserts at
    // the end and gives 123, which is over 99; {1, 2} replaces just the "2" and gives 15. A start
    // of -4 is raised to 0, so {-4, 1} removes the "1".
    const Case cases[] = {
        {"12", {2, 2}, "3", false}, // 123
        {"12", {0, 0}, "3", false}, // 312
        {"12", {1, 2}, "5", true},  // 15
        {"123", {0, 3}, "7", true}, // 7
        {"123", {1, 2}, "", true},  // 13
        // Offsets beyond the text are brought into it.
        {"12", {5, 9}, "3", false}, // 123
        {"12", {-4, 1}, "", true},  // 2
        {"12", {2, 0}, "", true},   // 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mCurrent << " [" << c.mRange.mStart << ", "
                                        << c.mRange.mEnd << ") " << c.mReplacement);
        EXPECT_EQ(filter.Validate(c.mCurrent, c.mRange, c.mReplacement, true), c.mAccepted);
    }
}

TEST(NumberRangeFilterTest, ReadsNumbersAsAtoiDoes)
{
    struct Case
    {
        const char* mText;
        int mValue;
    };
    // Leading blanks are skipped and reading stops at the first character that can't continue a
    // decimal number, so "0x1F" gives 0 and "1 2" gives 1. Values too large for an int are held at
    // INT_MAX or INT_MIN rather than wrapping.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"  42", 42},
        {"42abc", 42},
        {"-17", -17},
        {"+8", 8},
        {"007", 7},
        {"0x1F", 0},
        {"1 2", 1},
        {"2147483647", INT_MAX},
        {"99999999999999", INT_MAX},
        {"-99999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(NumberRangeFilter::ToNumber(c.mText), c.mValue);
        // The result must read the text just as the filter does; otherwise a text accepted as in
        // range could reach the caller as another number.
        OVInputDialogResult result;
        result.mText = c.mText;
        EXPECT_EQ(result.GetIntValue(), c.mValue);
    }
}

TEST(OVInputDialogResultTest, StartsCancelledAndEmpty)
{
    const OVInputDialogResult result;
    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kCancelled);
    // The numeric values are fixed here as well: confirmed is 0 and cancelled is 1, so a status
    // can't be used as a plain success flag.
    EXPECT_EQ(result.GetStatus(), 1);
    EXPECT_EQ(OVInputDialogResult::kConfirmed, 0);
    EXPECT_EQ(result.mText, "");
    EXPECT_EQ(result.GetIntValue(), 0);
}

} // namespace
