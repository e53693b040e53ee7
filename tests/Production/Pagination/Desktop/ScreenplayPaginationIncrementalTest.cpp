#include "BenchScript.h"
#include "OVPageRangeSpec.h"
#include "ScreenplayPaginationSupport.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The generated script of the benchmarks (headings, action, cues and
// dialogue of sentences), with a parenthetical under every third cue.
ScreenplayParagraphs GeneratedScript(std::int32_t pages)
{
    std::vector<BenchParagraph> listed;
    const std::string text = BenchScript(pages, &listed);
    ScreenplayParagraphs paragraphs;
    int cues = 0;
    for (const BenchParagraph& paragraph : listed) {
        const std::string body = text.substr(paragraph.start, paragraph.end - paragraph.start - 1);
        switch (paragraph.kind) {
        case kBenchHeading:
            paragraphs.emplace_back(OVElement::kSceneHeadingType, body);
            break;
        case kBenchAction:
            paragraphs.emplace_back(OVElement::kActionType, body);
            break;
        case kBenchCue:
            paragraphs.emplace_back(OVElement::kCharacterType, body);
            if (++cues % 3 == 0)
                paragraphs.emplace_back(OVElement::kParentheticalType, "(quietly)");
            break;
        case kBenchDialogue:
            paragraphs.emplace_back(OVElement::kDialogueType, body);
            break;
        }
    }
    return paragraphs;
}

std::vector<std::int32_t> PageStarts(OVSPText& text)
{
    std::vector<std::int32_t> starts;
    const std::int32_t pages = text.GetPageCount(true);
    for (std::int32_t page = 0; page < pages; ++page)
        starts.push_back(text.GetRange(OVPageRangeSpec(page)).mStart);
    return starts;
}

// The paragraph holding the offset and the offset within it.
std::pair<std::size_t, std::size_t> ParagraphAt(const ScreenplayParagraphs& paragraphs,
                                                std::int32_t offset)
{
    std::int32_t start = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const auto end = start + static_cast<std::int32_t>(paragraphs[i].second.size());
        if (offset <= end)
            return {i, static_cast<std::size_t>(offset - start)};
        start = end + 1;
    }
    return {paragraphs.size() - 1, paragraphs.back().second.size()};
}

// One edit made at the middle of a page: bytes typed there, or bytes
// removed from there on within its paragraph.
struct PageEdit
{
    const char* mName;
    std::string mTyped;
    std::int32_t mRemoved;
};

class ScreenplayIncrementalPaginationTest : public ScreenplayPaginationTest
{
protected:
    ScreenplayIncrementalPaginationTest() { mScript = MakeBenchScript(); }

    // A script with the program's default elements in page view, as the
    // benchmarks make it, with the rules.
    static std::unique_ptr<OVScript> MakeBenchScript()
    {
        InstallScriptPageBreakHooks();
        auto script = std::make_unique<OVScript>();
        BuildDefaultElements(script->GetElementList());
        script->ApplyElementStyles(false);
        script->GetText()->SetPageView();
        return script;
    }

    // The middle of the page, moved back to stay inside its paragraph's
    // text when a removal would reach the paragraph's end.
    std::int32_t MiddleOf(int page, std::int32_t removed)
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        std::int32_t at = (range.mStart + range.mEnd) / 2;
        const std::int32_t end = Text().GetParagraphRange(at).mEnd - 1;
        const std::int32_t start = Text().GetParagraphRange(at).mStart;
        return std::max(start, std::min(at, end - removed));
    }

    void Apply(ScreenplayParagraphs& model, const PageEdit& edit, std::int32_t at)
    {
        const auto [index, within] = ParagraphAt(model, at);
        if (edit.mRemoved > 0) {
            Text().RemoveText(OVRangeSpec(at, at + edit.mRemoved));
            model[index].second.erase(within, static_cast<std::size_t>(edit.mRemoved));
        } else {
            Text().InsertTextAt(edit.mTyped, at);
            model[index].second.insert(within, edit.mTyped);
        }
        Text().LayOutTo(at);
        Text().LayOutTo(Text().GetLength());
    }
};

TEST_F(ScreenplayIncrementalPaginationTest, EditsAtManyPagesGiveTheBreaksOfAFreshLayout)
{
    ScreenplayParagraphs model = GeneratedScript(40);
    Set(model);
    const int pages = Text().GetPageCount(true);
    ASSERT_GT(pages, 30);
    const std::vector<PageEdit> edits{
        {"a key", "x", 0},
        {"a sentence that adds lines", " We run and we hide and we wait for the night to end.", 0},
        {"a removal that takes lines away", "", 40},
    };
    for (const PageEdit& edit : edits) {
        for (int page = 1; page < pages - 1; page += 9) {
            SCOPED_TRACE(std::string(edit.mName) + " on page " + std::to_string(page + 1));
            Apply(model, edit, MiddleOf(page, edit.mRemoved));
            const std::unique_ptr<OVScript> fresh = MakeBenchScript();
            SetParagraphs(*fresh, model);
            ASSERT_EQ(PageStarts(Text()), PageStarts(*fresh->GetText()));
        }
    }
}

// A key typed at the pages of the 200-page script where a key once made the
// rules look at every break of its block, walking the block's lines from its
// first line for each: a key that leaves its paragraph's lines as they were
// has the rules look at the break around it only and read the lines of about
// two pages, not those of the block (some 1,200 to 2,400 line records and 7
// to 10 breaks for one key).
TEST_F(ScreenplayIncrementalPaginationTest, AKeyExaminesOnlyTheBreaksAroundIt)
{
    Set(GeneratedScript(200));
    ASSERT_GT(Text().GetPageCount(true), 190);
    for (const int page : {20, 60, 98, 99, 100, 150}) {
        SCOPED_TRACE(page + 1);
        const std::int32_t at = MiddleOf(page, 1);
        const std::int32_t paragraph = Text().GetParagraphRange(at).mStart;
        const int lines = LinesOf(Text(), paragraph);
        ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
        Text().InsertTextAt("x", at);
        Text().LayOutTo(at);
        Text().LayOutTo(Text().GetLength());
        const ScriptPageBreakWork work = ScriptPageBreakWorkCounts();
        ASSERT_EQ(LinesOf(Text(), paragraph), lines) << "the key keeps its paragraph's lines";
        EXPECT_LE(work.mBreaksExamined, 3);
        EXPECT_LE(work.mLinesVisited, 400);
        EXPECT_EQ(work.mLinesBuilt, 0);
        Text().RemoveText(OVRangeSpec(at, at + 1));
        Text().LayOutTo(Text().GetLength());
    }
}

} // namespace
