/*
 * Checks the range a sentence covers from its offset, and the shorter range left once blanks and
 * returns at its end are dropped.
 */
#include "OVSentence.h"

#include <gtest/gtest.h>

namespace {

using Range = OVGenericRange<int>;

} // namespace

TEST(OVSentenceTest, RangeAndTrimmedRange)
{
    struct Case
    {
        const char* text;
        Range range;
        // Seven characters at 10 cover {10, 17}, and without two blanks and a return {10, 14}.
        // Blanks alone leave an empty range at the offset, but an empty text gives {0, 0}.
        Range trimmed;
    };
    // All at offset 10.
    const Case cases[] = {
        {"abcd  \r", {10, 17}, {10, 14}},
        {"   ", {10, 13}, {10, 10}},
        {"", {10, 10}, {0, 0}},
        // Blanks and returns inside stay; a tab is not trimmed.
        {"ab \r cd\r", {10, 18}, {10, 17}},
        {"ab\t", {10, 13}, {10, 13}},
    };
    for (const Case& c : cases) {
        const OVSentence sentence(c.text, 10);
        EXPECT_EQ(sentence.GetText(), c.text);
        EXPECT_EQ(sentence.GetOffset(), 10);
        EXPECT_EQ(sentence.GetRange(), c.range) << c.text;
        EXPECT_EQ(sentence.GetTrimmedRange(), c.trimmed) << c.text;
    }
}
