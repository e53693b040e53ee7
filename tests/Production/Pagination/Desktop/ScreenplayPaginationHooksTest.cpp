#include "OVLockedPageMgr.h"
#include "OVPageRun.h"
#include "OVRTText.h"
#include "QuireDefaultProcs.h"
#include "QuireDocuments.h"
#include "QuireLineBuilding.h"
#include "QuirePageBreaks.h"
#include "ScreenplayPaginationSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST_F(ScreenplayPaginationTest, AScriptTextCarriesBothHooksAndARichTextTheEngineDefaults)
{
    quire_hook_record hooks{};
    quire_get_hooks(Text().GetQuireRef(), &hooks);
    EXPECT_EQ(hooks.piece_bytes, &LimitScriptRunLength);
    EXPECT_EQ(hooks.block_built, &AdjustScriptPageBreaks);

    OVRTText rich(nullptr, nullptr, nullptr);
    quire_get_hooks(rich.GetQuireRef(), &hooks);
    EXPECT_EQ(hooks.piece_bytes, &quire_default_piece_bytes);
    EXPECT_EQ(hooks.block_built, &quire_block_built);

    // Made while nothing is registered, a script keeps the engine's own.
    const std::unique_ptr<OVScript> plain = MakeScript(false);
    quire_get_hooks(plain->GetText()->GetQuireRef(), &hooks);
    EXPECT_EQ(hooks.piece_bytes, &quire_default_piece_bytes);
    EXPECT_EQ(hooks.block_built, &quire_block_built);
}

// A run measured by hook entry 4: its start, its proposed length, the split
// list active for it (none when empty) and the length the hook allows.
struct RunLengthCase
{
    std::int32_t mStart;
    std::int32_t mLength;
    std::vector<int> mSplits;
    std::int32_t mAllowed;
};

TEST_F(ScreenplayPaginationTest, EntryFourEndsALineAtALockedStartAndAtSplits)
{
    Set(Filler(40));
    OVLockedPageMgr& pages = Text().GetTextData().mLockedPageMgr;
    pages.SetLockedPagesList({{0, 0, 0, "1"}, {50, 1, 0, "2"}, {120, 2, 0, "3"}});
    quire_text_block block{};
    quire_line_builder builder{};
    builder.block = &block;
    const std::vector<RunLengthCase> cases{
        {40, 30, {}, 10},      // ends at the locked start at 50
        {0, 30, {}, 30},       // the first locked page never counts
        {50, 30, {}, 30},      // a run that starts at it goes on
        {100, 20, {}, 20},     // 120 lies past the run
        {40, 30, {48, 45}, 8}, // the first split of the list inside the run
        {40, 5, {48}, 5},      // a split past the run
        {130, 30, {140}, 10},  // a split with no locked start
        {40, 30, {60, 45}, 5}, // a split before the locked start wins
        {40, 30, {55}, 10},    // a split after it does not
    };
    for (const RunLengthCase& run : cases) {
        SCOPED_TRACE(run.mStart);
        std::vector<int> splits = run.mSplits;
        Text().SetLineSplits(run.mSplits.empty() ? nullptr : &splits);
        block.start = run.mStart - 10;
        EXPECT_EQ(
            LimitScriptRunLength(Text().GetQuireRef(), &builder, nullptr, nullptr, 10, run.mLength),
            run.mAllowed);
    }
    Text().SetLineSplits(nullptr);

    // Another owner's document is left alone.
    OVRTText rich(nullptr, nullptr, nullptr);
    block.start = 30;
    EXPECT_EQ(LimitScriptRunLength(rich.GetQuireRef(), &builder, nullptr, nullptr, 10, 30), 30);
}

class ScreenplayHookGuardTest : public ScreenplayPaginationTest
{
protected:
    // Runs hook entry 25 on the script's first block as the engine would
    // after building it, with the document prepared by the step; answers
    // the pagination refresh offset it left.
    std::int32_t
    RunOnFirstBlock(const std::function<void(quire_document*, quire_text_block&)>& prepare,
                    void* change)
    {
        Text().GetPageCount(true);
        Text().SetPaginationRefreshFrom(-1);
        Text().SetLockedBreakRefreshFrom(-1);
        quire_document_ref ref = Text().GetQuireRef();
        StLockedDocument d(ref);
        auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        const quire_text_block saved = blocks[0];
        const std::int32_t forced = d->forced_break;
        const std::int32_t flags = d->doc_info.flags;
        prepare(d.Get(), blocks[0]);
        AdjustScriptPageBreaks(ref, &blocks[0], change, blocks[0].start, blocks[0].end,
                               kQuireBlockFull);
        blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        blocks[0].flags = saved.flags;
        d->forced_break = forced;
        d->doc_info.flags = flags;
        return Text().GetPaginationRefreshFrom();
    }
};

TEST_F(ScreenplayHookGuardTest, TheRulesHookChangesNothingWhereItMustNotAct)
{
    const int perPage = LinesPerPage();
    ScreenplayParagraphs paragraphs = Filler(perPage - 1);
    paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. HALL - DAY");
    paragraphs.emplace_back(OVElement::kActionType, "Doors.");
    Set(paragraphs);
    const std::int32_t heading = ParagraphStarts(Text())[perPage - 1];
    ASSERT_EQ(PageStart(1), heading);

    struct Guard
    {
        const char* mName;
        std::function<void(quire_document*, quire_text_block&)> mPrepare;
    };
    const std::vector<Guard> guards{
        {"a forced break is running",
         [](quire_document* d, quire_text_block&) { d->forced_break = 7; }},
        {"pages are not laid out",
         [](quire_document* d, quire_text_block&) { d->doc_info.flags &= ~1; }},
        {"the block shows nothing",
         [](quire_document*, quire_text_block& block) { block.flags |= kQuireBlockShowsNothing; }},
    };
    for (const Guard& guard : guards) {
        SCOPED_TRACE(guard.mName);
        EXPECT_EQ(RunOnFirstBlock(guard.mPrepare, nullptr), -1);
        EXPECT_EQ(PageStart(1), heading);
    }
    // Otherwise a pass lowers the refresh offset to the block's start; a
    // null change record is left alone.
    EXPECT_EQ(RunOnFirstBlock([](quire_document*, quire_text_block&) {}, nullptr), 0);
    EXPECT_EQ(PageStart(1), heading);
}

TEST_F(ScreenplayPaginationTest, SpeedViewKeepsTheEnginesLayout)
{
    Text().SetContinuousView();
    const int perPage = LinesPerPage();
    ScreenplayParagraphs paragraphs = Filler(perPage - 1);
    paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. HALL - DAY");
    paragraphs.emplace_back(OVElement::kActionType, "Doors.");
    Set(paragraphs);
    Text().SetPaginationRefreshFrom(-1);
    Text().GetPageCount(true);
    EXPECT_EQ(Text().GetPaginationRefreshFrom(), -1);
}

TEST_F(ScreenplayPaginationTest, MovedBreaksAndLockedBreaksLowerTheRefreshOffsets)
{
    const int perPage = LinesPerPage();
    ScreenplayParagraphs paragraphs = Filler(perPage * 2 - 1);
    paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. HALL - DAY");
    paragraphs.emplace_back(OVElement::kActionType, "Doors.");
    Set(paragraphs);
    Text().GetPageCount(true);
    EXPECT_NE(Text().GetPaginationRefreshFrom(), -1);
    EXPECT_LE(Text().GetPaginationRefreshFrom(), ParagraphStarts(Text())[perPage * 2 - 1]);

    // A locked start where the engine would not break forces a break.
    Text().SetLockedBreakRefreshFrom(-1);
    const std::int32_t locked = ParagraphStarts(Text())[perPage / 2];
    Text().GetTextData().mLockedPageMgr.SetLockedPagesList({{0, 0, 0, "1"}, {locked, 1, 0, "2"}});
    Text().InvalidateRange(OVDocumentRangeSpec());
    EXPECT_EQ(PageStart(1), locked);
    EXPECT_NE(Text().GetLockedBreakRefreshFrom(), -1);
    EXPECT_LE(Text().GetLockedBreakRefreshFrom(), locked);
}

} // namespace
