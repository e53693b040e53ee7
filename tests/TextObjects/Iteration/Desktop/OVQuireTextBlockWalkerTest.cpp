/*
 * Reads a range of text through OVQuireTextBlockWalker, which hands out one pointer and count per
 * stored block until Next returns false. Joined together, the pieces must equal the source bytes,
 * whatever the block borders.
 */
#include "OVQuireTextBlockWalker.h"

#include "QuireTextTestSupport.h"

#include "QuireTextBlocks.h"

#include <cstdint>
#include <string>

namespace {

class OVQuireTextBlockWalkerTest : public QuireTextTest
{
};

TEST_F(OVQuireTextBlockWalkerTest, ARangeAcrossBlocksComesOutWholeAndInOrder)
{
    std::string bytes;
    // Numbered lines make pieces that were lost or swapped show up in the comparison.
    for (int i = 0; bytes.size() < 40000; ++i)
        bytes += "Line " + std::to_string(i) + "\r";
    OVQuireText text(nullptr, nullptr);
    SetText(text, bytes);
    // With fewer blocks the range would not cross enough borders to prove anything.
    ASSERT_GT(quire_count_text_blocks(text.GetQuireRef()), 2);

    const OVGenericRange<int> range(5000, 35000);
    std::string walked;
    int pieces = 0;
    {
        OVQuireTextBlockWalker walker(text, range);
        const char* piece = nullptr;
        std::int32_t count = 0;
        while (walker.Next(piece, count)) {
            walked.append(piece, static_cast<std::size_t>(count));
            ++pieces;
        }
        EXPECT_FALSE(walker.Next(piece, count));
    }
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(walked, bytes.substr(5000, 30000));
    EXPECT_EQ(text.GetText(OVRangeSpec(range), false, false), walked);
}

TEST_F(OVQuireTextBlockWalkerTest, EmptyAndOutsideRangesGiveNothing)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "abc");
    const char* piece = nullptr;
    std::int32_t count = 0;
    for (const OVGenericRange<int>& range :
         {OVGenericRange<int>(1, 1), OVGenericRange<int>(3, 9), OVGenericRange<int>(2, 0)}) {
        OVQuireTextBlockWalker walker(text, range);
        EXPECT_FALSE(walker.Next(piece, count));
    }
    // Clamped to 0 to 3, unlike the reversed range above, which gives nothing.
    OVQuireTextBlockWalker clamped(text, {-4, 90});
    ASSERT_TRUE(clamped.Next(piece, count));
    EXPECT_EQ(std::string(piece, static_cast<std::size_t>(count)), "abc");
}

} // namespace
