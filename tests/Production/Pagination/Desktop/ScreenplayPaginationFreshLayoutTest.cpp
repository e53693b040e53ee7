#include "BenchScriptElements.h"
#include "OVDocumentRangeSpec.h"
#include "OVPageRangeSpec.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuireTextBlock.h"
#include "ScreenplayPaginationSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// FNV-1a over the bytes of the values added.
class LayoutFingerprint
{
public:
    void Add(std::int64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            mHash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xFF;
            mHash *= 0x100000001B3ULL;
        }
    }
    std::uint64_t Get() const { return mHash; }

private:
    std::uint64_t mHash = 0xCBF29CE484222325ULL;
};

// Every page's start and every line piece the engine placed: its offset,
// flags that make lines and paragraphs, area and rectangle.
std::uint64_t FingerprintOfLayout(OVSPText& text)
{
    LayoutFingerprint print;
    const std::int32_t pages = text.GetPageCount(true);
    print.Add(pages);
    for (std::int32_t page = 0; page < pages; ++page)
        print.Add(text.GetRange(OVPageRangeSpec(page)).mStart);
    StLockedDocument d(text.GetQuireRef());
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    const auto* blocks =
        reinterpret_cast<const quire_text_block*>(quire_memory_data(d->text_blocks));
    for (std::int32_t i = 0; i < count; ++i) {
        const auto* piece =
            reinterpret_cast<const quire_line_piece*>(quire_memory_data(blocks[i].lines));
        for (; piece->flags != kQuirePieceTerminator; ++piece) {
            print.Add(blocks[i].start + piece->start);
            print.Add(piece->flags & (kQuirePieceLineStart | kQuirePieceParStart));
            print.Add(piece->area);
            print.Add(piece->rect.top);
            print.Add(piece->rect.left);
            print.Add(piece->rect.bottom);
            print.Add(piece->rect.right);
        }
    }
    return print.Get();
}

struct FreshLayoutCase
{
    std::int32_t mPages;
    // 0: the engine's breaks only; 1: the script's rules; 2: the rules with
    // MORE and CONT'D kept and speeches that run over page breaks.
    int mRules;
    std::int32_t mPageCount;
    std::uint64_t mFingerprint;
};

} // namespace

// The benchmark's scripts laid out again from scratch, as a change of the
// margins lays them out: every page start and every line's place is the one
// the layout gave before it was made faster (the values were taken then).
// Work saved in placing lines or in the rules' reading of them must not move
// a single line.
TEST_F(ScreenplayPaginationTest, TheBenchmarkScriptsLaidOutFromScratchKeepEveryLineInItsPlace)
{
    const FreshLayoutCase cases[] = {
        {120, 1, 125, 11623031838134114537ULL},
        {200, 0, 202, 4572583496978723837ULL},
        {200, 1, 207, 7883491543245208820ULL},
        {200, 2, 173, 5780330008611515012ULL},
    };
    for (const FreshLayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mPages << " pages, rules " << c.mRules);
        if (c.mRules != 0)
            InstallScriptPageBreakHooks();
        else
            RemoveScriptPageBreakHooks();
        const std::unique_ptr<OVScript> script = MakeFilledScript(c.mPages, c.mRules == 2);
        OVSPText& text = *script->GetText();
        text.InvalidateRange(OVDocumentRangeSpec());
        EXPECT_EQ(text.GetPageCount(true), c.mPageCount);
        EXPECT_EQ(FingerprintOfLayout(text), c.mFingerprint);
    }
    InstallScriptPageBreakHooks();
}

// At a block's end the rules look at the first lines of the next block for
// the break that follows. Where five of those lines still stand on the page
// being read, every line before that break lies in the next block, whose own
// pass examines it: the look ends there instead of building the lines
// through the next page's first five (167 lines built to look for the
// 200-page script, 687 when every look went that far).
TEST_F(ScreenplayPaginationTest, AFreshLayoutLooksIntoTheNextBlockOnlyAsFarAsTheRulesCanUse)
{
    InstallScriptPageBreakHooks();
    const std::unique_ptr<OVScript> script = MakeFilledScript(200);
    OVSPText& text = *script->GetText();
    ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
    text.InvalidateRange(OVDocumentRangeSpec());
    ASSERT_GT(text.GetPageCount(true), 190);
    const ScriptPageBreakWork work = ScriptPageBreakWorkCounts();
    EXPECT_GT(work.mLinesBuiltToLook, 0);
    EXPECT_LE(work.mLinesBuiltToLook, 300);
}

// A break the rules force sends the lines after it to the next page. Once a
// block was built whole before its breaks were looked at, every line after
// its first forced break was placed twice (31,900 placements for the 200-page
// script against 15,900 without the rules). Built page by page as the rules
// read it, a line is placed again only when a break is forced above it on
// its own page or the next.
TEST_F(ScreenplayPaginationTest, AFreshLayoutWithTheRulesPlacesEachLineAboutOnce)
{
    const auto linesPlaced = [](bool rules) {
        if (rules)
            InstallScriptPageBreakHooks();
        else
            RemoveScriptPageBreakHooks();
        const std::unique_ptr<OVScript> script = MakeFilledScript(200);
        OVSPText& text = *script->GetText();
        const std::int64_t before = quire_get_lines_placed(text.GetQuireRef());
        text.InvalidateRange(OVDocumentRangeSpec());
        EXPECT_GT(text.GetPageCount(true), 190);
        return quire_get_lines_placed(text.GetQuireRef()) - before;
    };
    const std::int64_t engineOnly = linesPlaced(false);
    const std::int64_t withRules = linesPlaced(true);
    InstallScriptPageBreakHooks();
    ASSERT_GT(engineOnly, 5000);
    EXPECT_LE(withRules, engineOnly * 3 / 2)
        << withRules << " lines placed with the rules, " << engineOnly << " without";
}
