/*
 * Builds text spans over one short text and compares their answers about edges, returns and
 * paragraphs with a table of expected values. The range in a row goes through a range
 * specification into the span, and its two offsets label a failing row. A second test leaves the
 * range to the span, which takes the text's selection, and then tries a paragraph specification
 * and an unset range.
 */
#include "OVTextSpan.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVStringText.h"

#include <gtest/gtest.h>

namespace {

using Range = OVGenericRange<int>;

} // namespace

TEST(OVTextSpanTest, AnswersAboutReturnsAndParagraphs)
{
    struct Case
    {
        Range range;
        bool startsAtTextStart;
        bool endsAtTextEnd;
        bool beginsWithReturn;
        bool endsWithReturn;
        Range firstParagraph;
        Range lastParagraph;
        bool inLastParagraph;
    };
    // Paragraphs {0, 3}, {3, 6} and {6, 8}; the last one has no return.
    const Case cases[] = {
        {{0, 3}, true, false, false, true, {0, 3}, {3, 6}, false},
        {{2, 6}, false, false, true, true, {0, 3}, {6, 8}, true},
        {{6, 8}, false, true, false, false, {6, 8}, {6, 8}, true},
        // An empty span holds no return, whatever is at its offset.
        {{2, 2}, false, false, false, false, {0, 3}, {0, 3}, false},
        // Ranges that leave the text or run backwards ask for nothing outside it.
        {{7, 12}, false, false, false, false, {6, 8}, {6, 8}, true},
        {{-2, 0}, false, false, false, false, {0, 3}, {0, 3}, false},
        {{9, 3}, false, false, false, false, {6, 8}, {3, 6}, false},
    };
    // The returns sit at offsets 2 and 5 and the text ends at 8. The last paragraph is the one
    // holding the end offset, so {0, 3} gives {3, 6}, although its last character is still in the
    // first paragraph.
    OVStringText text("ab\rcd\ref");
    for (const Case& c : cases) {
        const OVTextSpan span(&text, OVRangeSpec(c.range));
        const std::string name =
            std::to_string(c.range.mStart) + "-" + std::to_string(c.range.mEnd);
        EXPECT_EQ(span.GetStart(), c.range.mStart) << name;
        EXPECT_EQ(span.GetEnd(), c.range.mEnd) << name;
        // The length is a plain difference and is not clamped: {9, 3} gives -6.
        EXPECT_EQ(span.Length(), c.range.mEnd - c.range.mStart) << name;
        EXPECT_EQ(span.StartsAtTextStart(), c.startsAtTextStart) << name;
        EXPECT_EQ(span.EndsAtTextEnd(), c.endsAtTextEnd) << name;
        EXPECT_EQ(span.BeginsWithReturn(), c.beginsWithReturn) << name;
        EXPECT_EQ(span.EndsWithReturn(), c.endsWithReturn) << name;
        EXPECT_EQ(span.GetFirstParagraph(), c.firstParagraph) << name;
        EXPECT_EQ(span.GetLastParagraph(), c.lastParagraph) << name;
        EXPECT_EQ(span.InLastParagraph(), c.inLastParagraph) << name;
    }
}

TEST(OVTextSpanTest, TakesTheSelectionOrASpecification)
{
    OVStringText text("ab\rcd\ref");
    text.SetSelectionRange({4, 5});
    const OVTextSpan selection(&text);
    EXPECT_EQ(selection.GetText(), &text);
    EXPECT_EQ(Range(selection.GetStart(), selection.GetEnd()), Range(4, 5));
    const OVTextSpan paragraph(&text, kParagraphRangeSpec);
    // The specification widens the selection {4, 5} to the paragraph around it, whose last
    // character is the return at 5.
    EXPECT_EQ(Range(paragraph.GetStart(), paragraph.GetEnd()), Range(3, 6));
    EXPECT_TRUE(paragraph.EndsWithReturn());
    // An unset range keeps the unset value.
    const OVTextSpan unset(&text, OVRangeSpec());
    EXPECT_EQ(Range(unset.GetStart(), unset.GetEnd()), Range(0x7FFFFFFF, 0));
    EXPECT_FALSE(unset.BeginsWithReturn());
}
