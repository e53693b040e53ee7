/*
 * Checks IsSentenceEnd on short byte strings, without a script or layout. The first test walks a
 * table of texts, each with an index and the expected answer; the second covers indexes that point
 * at no byte.
 */
#include "SentenceEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SentenceEndCase
{
    std::string mText;
    // Byte offset from 0, of the mark or of a blank after it: in "Go Dr. Bo" the period is at 5.
    std::int32_t mIndex;
    bool mEnds;
};

TEST(ScreenplayPaginationSentenceEnd, MarksAbbreviationsAndWhiteSpace)
{
    const std::vector<SentenceEndCase> cases{
        {"Hi. Bo", 2, true},
        {"Hi. Bo", 3, true}, // blanks before the index are skipped back over
        {"Go Dr. Bo", 5, false},
        {"go mr. Bo", 5, false},
        {"Ms. Bo", 2, false},
        {"St. Bo", 2, false},
        {"Mrs. Bo", 3, false},
        {"Ave. Bo", 3, false},
        {"Blvd. Bo", 4, false},
        {"go blvd. Bo", 7, false},
        {"ADR. Bo", 3, true}, // the letters end a longer word
        {"Go ADR. Bo", 6, true},
        {"Hi; Bo", 2, true},
        {"Hi? Bo", 2, true},
        {"Hi! Bo", 2, true},
        {"Hi: Bo", 2, false},
        {"Hi.Bo", 2, false},
        {"Hi.", 2, false}, // nothing after the mark
        {"Hi.\rBo", 2, true},
        {"Hi, Bo", 2, false},
    };
    for (const SentenceEndCase& sentence : cases) {
        SCOPED_TRACE(sentence.mText + " at " + std::to_string(sentence.mIndex));
        // The function takes raw bytes and a length, so these point into the case's own string,
        // which outlives the call.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(sentence.mText.data());
        EXPECT_EQ(
            IsSentenceEnd(bytes, static_cast<std::int32_t>(sentence.mText.size()), sentence.mIndex),
            sentence.mEnds);
    }
}

TEST(ScreenplayPaginationSentenceEnd, AnIndexOutsideTheBytesEndsNothing)
{
    const std::string text = "Hi. Bo";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_FALSE(IsSentenceEnd(bytes, 6, -1));
    // The six bytes have indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_FALSE(IsSentenceEnd(bytes, 6, 6));
    // With no bytes even index 0 is outside, and the null pointer must not be read.
    EXPECT_FALSE(IsSentenceEnd(nullptr, 0, 0));
}

} // namespace
