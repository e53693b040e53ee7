/*
 * Drives the search and replace logic of OVFindReplace through a small subclass that keeps its
 * text in memory. ResetSearch takes the starting point from the selection, and each FindNext then
 * goes on from the last match, asks IsAcceptableMatch about candidates and selects the one it
 * accepts. At the end of the text a hook is called, and the search wraps only if the hook sets the
 * wrap flag. Offsets count bytes of Mac OS Roman text and ranges exclude their end. Tests that
 * move the selection by hand must call ResetSearch before the next search.
 */
#include "OVFindReplace.h"
#include "OVMacRoman.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVStringText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;

// Finds and replaces in a string text: whole words are runs of letters and
// digits; the wrap hooks count their calls and wrap when told to.
class StringFindReplace : public OVFindReplace
{
public:
    explicit StringFindReplace(const std::string& text) : mText(text) {}

    // A whole word may have no letter or digit on either side. In "cat concat" the match 7 to 10
    // is refused because offset 6 holds "n", while 0 to 3 passes: the offset before it lies
    // outside the text and offset 3 is a space.
    bool IsAcceptableMatch(bool wholeWord, const Range& match) override
    {
        if (!wholeWord)
            return true;
        auto isWordChar = [this](int offset) {
            // The bounds are tested first, so GetCharAt is not called with -1 or the text length.
            // The cast keeps bytes above 0x7F from turning negative where char is signed.
            return offset >= 0 && offset < mText.GetTextLength() &&
                   OVMacRoman::IsAlnum(static_cast<unsigned char>(mText.GetCharAt(offset)));
        };
        return !isWordChar(match.mStart - 1) && !isWordChar(match.mEnd);
    }
    Range GetTextRange() override { return {0, mText.GetTextLength()}; }
    char GetCharAt(int offset) override { return mText.GetCharAt(offset); }
    Range GetSelection() override { return mText.GetSelection(); }
    void SelectRange(const OVRangeSpec& range) override { mText.SetSelection(range, true); }
    // Replaces whatever is selected, so the match has to be the selection by then. The result says
    // whether the text changed, and the replacement count depends on it.
    bool ReplaceFound(const std::string& replacement, const std::string& findText) override
    {
        if (findText.empty() || mDeclineReplacements)
            return false;
        mText.ReplaceText(replacement, kSelectionRangeSpec, true, true);
        return true;
    }
    void ReachedEndOfText() override { Reached("end of text"); }
    void ReachedStartOfText() override { Reached("start of text"); }
    void ReachedEndOfRange() override { Reached("end of range"); }
    void ReachedStartOfRange() override { Reached("start of range"); }
    void DidSelectMatch() override { ++mSelectedMatches; }
    void BeginReplaceAll() override { mLog.push_back("begin"); }
    void EndReplaceAll() override { mLog.push_back("end"); }

    // Finds and answers the selection, or {-1, -1} when nothing was found.
    Range Find(const std::string& findText, int direction = kForward, bool matchCase = false,
               bool wholeWord = false, bool noWrap = false)
    {
        // FindNext takes matchCase and wholeWord before the direction, unlike this helper, so the
        // arguments are reordered here.
        if (!FindNext(findText, matchCase, wholeWord, direction, noWrap))
            return {-1, -1};
        return mText.GetSelection();
    }

    OVStringText mText;
    bool mAgreeToWrap = false;
    bool mDeclineReplacements = false;
    std::vector<std::string> mLog;
    int mSelectedMatches = 0;

private:
    // Records which limit was met and, if the test agreed, sets the wrap flag from inside the
    // hook. The search that called the hook reads the flag afterwards and goes on from the other
    // end.
    void Reached(const char* where)
    {
        mLog.push_back(where);
        if (mAgreeToWrap)
            SetWrap(true);
    }
};

const char kCurlyApostrophe = '\xD5';
const char kOpeningCurlyApostrophe = '\xD4';

TEST(OVFindReplaceTest, StraightAndCurlyQuotationMarksFindEachOther)
{
    // The three spellings of the word lie at 0, 6 and 12 and the quoted one at 18, each four bytes
    // long except for the separators of two bytes between them.
    const std::string text = std::string("It") + kCurlyApostrophe + "s, It" +
                             kOpeningCurlyApostrophe + "s, It's, \xD2hi\xD3";
    StringFindReplace straight(text);
    straight.ResetSearch();
    EXPECT_EQ(straight.Find("it's"), Range(0, 4));
    EXPECT_EQ(straight.Find("it's"), Range(6, 10));
    EXPECT_EQ(straight.Find("it's"), Range(12, 16));
    EXPECT_EQ(straight.Find("\"hi\""), Range(18, 22));

    StringFindReplace curly(text);
    // The caret stands after the first word, so the next match is the one at 6, whose apostrophe
    // differs from the one searched for.
    curly.mText.SetSelectionRange({5, 5});
    curly.ResetSearch();
    EXPECT_EQ(curly.Find(std::string("IT") + kCurlyApostrophe + "S"), Range(6, 10));
    EXPECT_EQ(curly.Find(std::string("It") + kOpeningCurlyApostrophe + "s"), Range(12, 16));
}

TEST(OVFindReplaceTest, CaseFoldsThroughTheMacRomanTableUnlessMatched)
{
    // "ÉTÉ été" in Mac OS Roman: É is 0x83, é is 0x8E.
    StringFindReplace finder("HELLO hello \x83T\x83 \x8Et\x8E");
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("hello"), Range(0, 5));
    // The lower-case pattern finds the capitals at 12 first; with case matched, further down, it
    // passes them and stops at 16.
    EXPECT_EQ(finder.Find("\x8Et\x8E"), Range(12, 15));

    finder.mText.SetSelectionRange({0, 0});
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("hello", OVFindReplace::kForward, true), Range(6, 11));
    EXPECT_EQ(finder.Find("\x8Et\x8E", OVFindReplace::kForward, true), Range(16, 19));
    // The last match ended at 19, the end of the text, and the only "HELLO" lies behind it.
    // Without wrapping, nothing is found.
    EXPECT_EQ(finder.Find("HELLO", OVFindReplace::kForward, true, false, true), Range(-1, -1));
}

TEST(OVFindReplaceTest, AForwardSearchStartsAfterTheSelectedMatchOrAtTheCaret)
{
    StringFindReplace finder("ab ab ab");
    // The selection is itself a match, so the search starts at its end, 2, and finds 3 to 5. A
    // bare caret at 3 instead finds the match that begins right there.
    finder.mText.SetSelectionRange({0, 2});
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("ab"), Range(3, 5));
    EXPECT_EQ(finder.mSelectedMatches, 1);

    finder.mText.SetSelectionRange({3, 3});
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("ab"), Range(3, 5));

    // After a backward match, going forwards does not find it again.
    finder.mText.SetSelectionRange({8, 8});
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("ab", OVFindReplace::kBackward), Range(6, 8));
    EXPECT_EQ(finder.Find("ab", OVFindReplace::kBackward), Range(3, 5));
    // The backward match was 3 to 5, so going forwards starts at 5 and gives 6 to 8.
    EXPECT_EQ(finder.Find("ab", OVFindReplace::kForward, false, false, true), Range(6, 8));
}

// The Find panel resets the search before each command, as these tests do.
TEST(OVFindReplaceTest, AtTheEndTheWrapHookIsAskedOnce)
{
    StringFindReplace finder("ab cd ab");
    finder.mText.SetSelectionRange({8, 8});
    finder.ResetSearch();
    // With noWrap set the search simply fails, and the hook is not even asked.
    EXPECT_EQ(finder.Find("ab", OVFindReplace::kForward, false, false, true), Range(-1, -1));
    EXPECT_TRUE(finder.mLog.empty());

    finder.ResetSearch();
    EXPECT_EQ(finder.Find("ab"), Range(-1, -1));
    EXPECT_EQ(finder.mLog, (std::vector<std::string>{"end of text"}));

    finder.mLog.clear();
    finder.mAgreeToWrap = true;
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("ab"), Range(0, 2));
    EXPECT_EQ(finder.mLog, (std::vector<std::string>{"end of text"}));
    // Agreement lasts for one search: the flag is down again afterwards, so the next one has to
    // ask anew.
    EXPECT_FALSE(finder.GetWrap());

    // Nothing anywhere: the search wraps once and gives up without asking
    // again.
    finder.mLog.clear();
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("zz"), Range(-1, -1));
    EXPECT_EQ(finder.mLog, (std::vector<std::string>{"end of text"}));
}

TEST(OVFindReplaceTest, ABackwardSearchFindsOnlyMatchesEndingAtItsStart)
{
    StringFindReplace finder("ab xab ab");
    // The caret at 5 lies inside the match 4 to 6, which ends beyond the starting point and is
    // therefore passed over in favour of 0 to 2.
    finder.mText.SetSelectionRange({5, 5});
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("ab", OVFindReplace::kBackward), Range(0, 2));
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("ab", OVFindReplace::kBackward), Range(-1, -1));
    EXPECT_EQ(finder.mLog, (std::vector<std::string>{"start of text"}));

    finder.mLog.clear();
    finder.mAgreeToWrap = true;
    finder.mText.SetSelectionRange({5, 5});
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("ab", OVFindReplace::kBackward), Range(0, 2));
    // Wrapping backwards goes on from the end of the text.
    finder.ResetSearch();
    // The match at 0 was selected, so nothing lies before it; from the end of the text, 7 to 9
    // comes first.
    EXPECT_EQ(finder.Find("ab", OVFindReplace::kBackward), Range(7, 9));
    EXPECT_EQ(finder.mLog, (std::vector<std::string>{"start of text"}));
}

TEST(OVFindReplaceTest, RejectedMatchesAreSkipped)
{
    StringFindReplace finder("cat concat cats cat");
    finder.ResetSearch();
    EXPECT_EQ(finder.Find("cat", OVFindReplace::kForward, false, true), Range(0, 3));
    // Two candidates are refused on the way: 7 to 10 has "n" before it, and 11 to 14 has "s" after
    // it.
    EXPECT_EQ(finder.Find("cat", OVFindReplace::kForward, false, true), Range(16, 19));
    EXPECT_EQ(finder.Find("cat", OVFindReplace::kForward, false, true, true), Range(-1, -1));
}

// Each replacement lengthens the text by 3, and only those before the caret move it. In the first
// case three matches precede offset 13, giving 13 + 9 = 22; in the second only two precede offset
// 8, giving 14, although three are replaced. The last case has two matches touching each other.
TEST(OVFindReplaceTest, ReplaceAllKeepsTheCaretBeforeTheSameText)
{
    struct Case
    {
        const char* text;
        int caret;
        int count;
        const char* result;
        int newCaret;
    } cases[] = {
        {"ab x ab y ab XYZ", 13, 3, "hello x hello y hello XYZ", 22},
        {"ab x ab XYZ ab", 8, 3, "hello x hello XYZ hello", 14},
        {"ab x ab", 0, 2, "hello x hello", 0},
        {"abab ab", 7, 3, "hellohello hello", 16},
    };
    for (const Case& c : cases) {
        StringFindReplace finder(c.text);
        finder.mText.SetSelectionRange({c.caret, c.caret});
        finder.ResetSearch();
        EXPECT_EQ(finder.ReplaceAll("AB", "hello", false, false), c.count) << c.text;
        EXPECT_EQ(finder.mText.GetString(), c.result) << c.text;
        EXPECT_EQ(finder.mText.GetSelection(), Range(c.newCaret, c.newCaret)) << c.text;
        EXPECT_EQ(finder.GetInstanceCount(), c.count);
        // No limit hook appears between the two entries, even when the caret starts in the middle:
        // replacing everything does not ask about wrapping.
        EXPECT_EQ(finder.mLog, (std::vector<std::string>{"begin", "end"}));
    }

    // Whole words only, and a replacement holding the find text.
    StringFindReplace finder("cat concat cat");
    finder.ResetSearch();
    EXPECT_EQ(finder.ReplaceAll("cat", "cats", false, true), 2);
    EXPECT_EQ(finder.mText.GetString(), "cats concat cats");
}

TEST(OVFindReplaceTest, ReplaceAllCountsOnlyTheMatchesItReplaced)
{
    // A text object that declines every replacement: the matches are still
    // visited, but nothing is reported as replaced.
    StringFindReplace finder("cat cat cat");
    // The text stays as it was, so the search must step past each declined match by itself or it
    // would meet the same one again.
    finder.mDeclineReplacements = true;
    finder.ResetSearch();
    EXPECT_EQ(finder.ReplaceAll("cat", "dog", false, false), 0);
    EXPECT_EQ(finder.mText.GetString(), "cat cat cat");
    EXPECT_EQ(finder.GetInstanceCount(), 0);
}

// "three" is 2 longer than "one", so the search position goes from 3 to 5 and the limit from 11 to
// 13. The second "one" moves from 8 to 10. Without these shifts the search would resume inside the
// new word and stop short of the end.
TEST(OVFindReplaceTest, ReplaceSelectionMovesTheSearchByTheChangeOfLength)
{
    StringFindReplace finder("one two one");
    finder.ResetSearch();
    ASSERT_EQ(finder.Find("one"), Range(0, 3));
    EXPECT_EQ(finder.GetSearchLimit(), 11);
    EXPECT_TRUE(finder.ReplaceSelection("one", "three"));
    EXPECT_EQ(finder.mText.GetString(), "three two one");
    EXPECT_EQ(finder.GetCurrSearchPos(), 5);
    EXPECT_EQ(finder.GetSearchLimit(), 13);
    EXPECT_EQ(finder.GetInstanceCount(), 1);
    EXPECT_EQ(finder.Find("one"), Range(10, 13));
}

TEST(OVFindReplaceTest, AnEmptyFindTextFindsAndReplacesNothing)
{
    StringFindReplace finder("abc");
    // A non-empty selection, so the refusal to replace comes from the empty find text and not from
    // having nothing selected.
    finder.mText.SetSelectionRange({0, 1});
    finder.ResetSearch();
    EXPECT_EQ(finder.Find(""), Range(-1, -1));
    EXPECT_FALSE(finder.ReplaceSelection("", "x"));
    EXPECT_EQ(finder.ReplaceAll("", "x", false, false), 0);
    EXPECT_EQ(finder.mText.GetString(), "abc");
    // Not even "begin" and "end" were logged, so ReplaceAll gave up before it started.
    EXPECT_TRUE(finder.mLog.empty());
}

TEST(OVFindReplaceTest, AFindTextLongerThan255BytesIsFound)
{
    // A fixed seed yields the same letters on every run, and a chance repeat of 300 of them is too
    // unlikely to disturb the expected offsets.
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += static_cast<char>('a' + random() % 26);
    const std::string pattern = text.substr(1700, 300);
    StringFindReplace finder(text);
    finder.ResetSearch();
    EXPECT_EQ(finder.Find(pattern, OVFindReplace::kForward, true, false, true), Range(1700, 2000));
    finder.mText.SetSelectionRange({3000, 3000});
    finder.ResetSearch();
    EXPECT_EQ(finder.Find(pattern, OVFindReplace::kBackward, true, false, true), Range(1700, 2000));
}

// The skipping search agrees with a plain scan over many small texts.
TEST(OVFindReplaceTest, SkippingSearchFindsWhatAPlainScanFinds)
{
    // So few characters make matches and near misses frequent, and they include case pairs and
    // both apostrophes, which must count as equal.
    const std::string alphabet = std::string("abAB'") + kCurlyApostrophe;
    // Mirrors the finder's idea of equality. It maps one byte to one byte, so an offset in the
    // folded text is also valid in the original.
    auto fold = [](char c) {
        if (c == kCurlyApostrophe)
            c = '\'';
        return static_cast<char>(OVMacRoman::ToUpper(static_cast<unsigned char>(c)));
    };
    std::mt19937 random(11);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        std::string pattern;
        // Texts run from 5 to 44 characters and patterns from 1 to 4. The length is drawn once, in
        // the loop's first part, and not again on each pass.
        for (int i = 0, n = 5 + static_cast<int>(random() % 40); i < n; ++i)
            text += alphabet[random() % alphabet.size()];
        for (int i = 0, n = 1 + static_cast<int>(random() % 4); i < n; ++i)
            pattern += alphabet[random() % alphabet.size()];

        std::string foldedText;
        std::string foldedPattern;
        for (char c : text)
            foldedText += fold(c);
        for (char c : pattern)
            foldedPattern += fold(c);

        StringFindReplace finder(text);
        finder.ResetSearch();
        std::size_t from = 0;
        for (;;) {
            const std::size_t expected = foldedText.find(foldedPattern, from);
            // Wrapping is off, so the finder runs out of matches at the end just as the plain scan
            // does.
            const Range found = finder.Find(pattern, OVFindReplace::kForward, false, false, true);
            if (expected == std::string::npos) {
                EXPECT_EQ(found, Range(-1, -1)) << text << " / " << pattern;
                break;
            }
            // Stops at the first difference, since both searches would be out of step from there
            // on.
            ASSERT_EQ(found.mStart, static_cast<int>(expected)) << text << " / " << pattern;
            // Both sides go on after the whole match, so overlapping ones are not expected: "aa"
            // in "aaa" is found at 0 only. The pattern is never empty, so this moves forward and
            // the loop ends.
            from = expected + pattern.size();
        }
    }
}

} // namespace
