#include "OVCharacterRangeSpec.h"
#include "OVLineRangeSpec.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSentenceRangeSpec.h"
#include "OVSmartExtendRangeSpec.h"
#include "OVStringText.h"
#include "OVWordRangeSpec.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Range = OVGenericRange<int>;

constexpr int kMaxInt = std::numeric_limits<int>::max();

} // namespace

TEST(OVTextUnitRangeSpecTest, CharacterAtTheStartOfTheInnerRange)
{
    OVStringText text("one two");
    text.SetSelectionRange({4, 7});
    EXPECT_EQ(text.GetRange(OVCharacterRangeSpec(OVRangeSpec(2, 6))), Range(2, 3));
    EXPECT_EQ(text.GetRange(OVCharacterRangeSpec()), Range(4, 5));
    // An unset inner range has no character after it to take.
    EXPECT_EQ(text.GetRange(OVCharacterRangeSpec(OVRangeSpec())), Range(kMaxInt, kMaxInt));
}

TEST(OVTextUnitRangeSpecTest, ParagraphWithOrWithoutItsReturn)
{
    struct Case
    {
        const char* text;
        int offset;
        Range withReturn;
        Range withoutReturn;
    };
    const Case cases[] = {
        {"ab\rcd\ref", 4, {3, 6}, {3, 5}},
        // The last paragraph has no return to leave out.
        {"ab\rcd\ref", 7, {6, 8}, {6, 8}},
        {"ab\rcd\ref\r", 7, {6, 9}, {6, 8}},
        {"ab\r", 3, {3, 3}, {3, 3}},
        {"", 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const OVStringText text(c.text);
        EXPECT_EQ(text.GetRange(OVParagraphRangeSpec(0, OVRangeSpec(c.offset))), c.withReturn)
            << c.offset;
        EXPECT_EQ(text.GetRange(OVParagraphRangeSpec(1, OVRangeSpec(c.offset))), c.withoutReturn)
            << c.offset;
    }
}

TEST(OVTextUnitRangeSpecTest, WordKeepsTheCaretOnlyWhenNotInsideTheWord)
{
    struct Case
    {
        Range inner;
        bool keepCaret;
        Range expected;
    };
    const Case cases[] = {
        {{4, 4}, true, {4, 4}}, {{4, 4}, false, {4, 7}}, {{5, 5}, true, {4, 7}},
        {{7, 7}, true, {7, 7}}, {{7, 7}, false, {4, 7}}, {{4, 6}, true, {4, 7}},
    };
    const OVStringText text("one two three");
    for (const Case& c : cases)
        EXPECT_EQ(text.GetRange(OVWordRangeSpec(OVRangeSpec(c.inner), c.keepCaret)), c.expected)
            << c.inner.mStart << " " << c.keepCaret;
}

TEST(OVTextUnitRangeSpecTest, LineLeavesOutTheCharacterThatEndsIt)
{
    struct Case
    {
        const char* text;
        int offset;
        Range expected;
    };
    // Eight columns: "one two " | "three\r" | "four " | "five six".
    const Case cases[] = {
        // The blank at which the line wraps, and the paragraph return.
        {"one two three\rfour five six", 2, {0, 7}},
        {"one two three\rfour five six", 8, {8, 13}},
        {"one two three\rfour five six", 13, {8, 13}},
        {"one two three\rfour five six", 16, {14, 18}},
        // The last line of the text keeps its last character; the end of the
        // text belongs to it.
        {"one two three\rfour five six", 20, {19, 27}},
        {"one two three\rfour five six", 27, {19, 27}},
        // ... unless that is a return.
        {"ab\r", 1, {0, 2}},
        // An empty paragraph is its own line.
        {"ab\r", 3, {3, 3}},
        {"", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        OVStringText text(c.text);
        text.SetLineWidth(8);
        EXPECT_EQ(text.GetRange(OVLineRangeSpec(OVRangeSpec(c.offset))), c.expected)
            << c.text << " @" << c.offset;
    }
}

TEST(OVTextUnitRangeSpecTest, SentenceWithinItsParagraph)
{
    struct Case
    {
        const char* text;
        int offset;
        Range expected;
    };
    const Case cases[] = {
        // The blanks after a sentence's mark belong to it.
        {"Hello world.  Next one.\rMore", 7, {0, 14}},
        {"Hello world.  Next one.\rMore", 15, {14, 23}},
        // The start must lie before the caret.
        {"Hello world.  Next one.\rMore", 14, {0, 23}},
        // A mark needs a blank after it, and a tab is not one.
        {"Hi!Go on", 5, {0, 8}},
        {"One.\tTwo", 6, {0, 8}},
        // At the end of the text, with and without blanks after the mark.
        {"Hello.", 2, {0, 6}},
        {"Hello. ", 2, {0, 6}},
        // Marks in other paragraphs do not count.
        {"First. Second\rThird one. Fourth", 16, {14, 25}},
        {"First. Second\rThird one. Fourth", 27, {25, 31}},
    };
    for (const Case& c : cases) {
        const OVStringText text(c.text);
        EXPECT_EQ(text.GetRange(OVSentenceRangeSpec(OVRangeSpec(c.offset))), c.expected)
            << c.text << " @" << c.offset;
    }
}

TEST(OVTextUnitRangeSpecTest, SmartExtensionTakesOneNeighbouringCharacter)
{
    struct Case
    {
        const char* text;
        Range inner;
        bool includeReturn;
        Range expected;
    };
    const Case cases[] = {
        // The blank after a word.
        {"one two three", {4, 7}, false, {4, 8}},
        // The blank before a word that ends at a full stop.
        {"one two.", {4, 7}, false, {3, 7}},
        // At the end of the text, the character before.
        {"one two three", {8, 13}, false, {7, 13}},
        // The whole text stays as it is.
        {"one two three", {0, 13}, false, {0, 13}},
        {"one, two", {0, 3}, false, {0, 3}},
        {"one two", {3, 3}, false, {3, 3}},
        // A whole paragraph's text followed by more text takes its return.
        {"one\rtwo", {0, 3}, true, {0, 4}},
        {"one\rtwo", {0, 3}, false, {0, 3}},
        {"one\rtwo", {1, 3}, true, {1, 3}},
        // The last paragraph has no return after it: the one before goes.
        {"one\rtwo", {4, 7}, true, {3, 7}},
        // Without it the last paragraph's text goes alone, the paragraph
        // before it keeping its return; whole last paragraphs take it.
        {"one\rtwo", {4, 7}, false, {4, 7}},
        {"one\rtwo", {5, 7}, false, {4, 7}},
        {"one\rtwo\rthree", {4, 13}, false, {3, 13}},
        // Classes of high bytes: the no-break space is white space, the
        // ellipsis punctuation, whatever the process locale says.
        {"one two\xCAthree", {4, 7}, false, {4, 8}},
        {"one two\xC9 x", {4, 7}, false, {3, 7}},
    };
    for (const Case& c : cases) {
        const OVStringText text(c.text);
        EXPECT_EQ(text.GetRange(OVSmartExtendRangeSpec(OVRangeSpec(c.inner), c.includeReturn)),
                  c.expected)
            << c.text << " " << c.inner.mStart << "-" << c.inner.mEnd;
        EXPECT_EQ(text.mOutsideCharReads, 0) << c.text;
    }
}

TEST(OVTextUnitRangeSpecTest, SmartExtensionOfTheSelectionByDefault)
{
    OVStringText text("one two three");
    text.SetSelectionRange({4, 7});
    const OVSmartExtendRangeSpec spec;
    EXPECT_FALSE(spec.GetIncludeReturn());
    EXPECT_EQ(text.GetRange(spec), Range(4, 8));
}

TEST(OVTextUnitRangeSpecTest, BadInnerRangesNeverReadOutsideTheText)
{
    const Range inners[] = {{-5, -5}, {100, 100}, {9, 3}, {kMaxInt, 0}, {-3, 50}, {19, 19}};
    OVStringText text("One two. Three\rfour");
    text.SetLineWidth(6);
    for (const Range& inner : inners) {
        const OVRangeSpec spec(inner);
        std::vector<std::unique_ptr<OVRangeSpec>> forms;
        forms.push_back(std::make_unique<OVCharacterRangeSpec>(spec));
        forms.push_back(std::make_unique<OVParagraphRangeSpec>(0, spec));
        forms.push_back(std::make_unique<OVParagraphRangeSpec>(1, spec));
        forms.push_back(std::make_unique<OVWordRangeSpec>(spec, true));
        forms.push_back(std::make_unique<OVLineRangeSpec>(spec));
        forms.push_back(std::make_unique<OVSentenceRangeSpec>(spec));
        forms.push_back(std::make_unique<OVSmartExtendRangeSpec>(spec, false));
        forms.push_back(std::make_unique<OVSmartExtendRangeSpec>(spec, true));
        // Made by CreateNew and never filled: no inner specification.
        forms.push_back(OVLineRangeSpec(spec).CreateNew());
        forms.push_back(OVSentenceRangeSpec(spec).CreateNew());
        forms.push_back(OVParagraphRangeSpec(1, spec).CreateNew());
        for (const auto& form : forms) {
            text.GetRange(*form);
            EXPECT_EQ(text.mOutsideCharReads, 0)
                << typeid(*form).name() << " " << inner.mStart << "-" << inner.mEnd;
            text.mOutsideCharReads = 0;
        }
    }
}
