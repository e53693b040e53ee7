#include "QuireRunsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three styles over overlapping ranges of a document whose blocks and text
// size are set directly; the runs and use counts must be these.
class QuireEngineDocumentsProbe : public QuireRunsFixture
{
};

TEST_F(QuireEngineDocumentsProbe, OverlappingStylesLeaveExactRunsAndCounts)
{
    mDocument = nullptr; // this test makes and disposes its own
    const int baseline = LiveBlocks();
    mDocument = quire_new_default_document(&mGlobals);
    SetText(mDocument, std::string(20, 'a') + std::string(10, 'b'), {20, 10});

    EXPECT_EQ(Apply(kQuireBold, 5, 15), 1);       // A
    EXPECT_EQ(Apply(kQuireItalic, 10, 25), 2);    // B, over the end of A
    EXPECT_EQ(Apply(kQuireUnderline, 20, 30), 2); // C, up to the text end

    const std::uint16_t d = 0, a = 1, b = 2, c = 3;
    EXPECT_EQ(StyleRuns(), (std::vector<quire_run>{{0, d}, {5, a}, {10, b}, {20, c}, {32, c}}));
    // Every run counts once in its record, the terminator included.
    EXPECT_EQ(UseCounts(), (std::vector<std::int32_t>{1, 1, 1, 2}));
    EXPECT_EQ(Runs(StLockedDocument(mDocument)->par_runs),
              (std::vector<quire_run>{{0, 0}, {32, 0}}));
    EXPECT_EQ(quire_count_text_blocks(mDocument), 2);

    quire_dispose_document(mDocument);
    mDocument = nullptr;
    EXPECT_EQ(LiveBlocks(), baseline);
}

} // namespace
