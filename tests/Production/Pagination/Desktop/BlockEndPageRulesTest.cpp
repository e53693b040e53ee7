#include "LaidPagesSupport.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireTextBlocks.h"
#include "ScreenplayPaginationSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace block_end_page_rules {

using laid_pages::LaidPages;
using laid_pages::LaidPagesOf;

std::string StartsOf(const LaidPages& pages)
{
    std::string said;
    for (const std::int32_t start : pages.mStarts)
        said += (said.empty() ? "" : " ") + std::to_string(start);
    return said;
}

// The offset at which the next long block splits; the split rule's own
// answer for a block that does not hold it.
std::int32_t gChosenSplit = -1;

std::int32_t SplitAtChosen(quire_document_ref document, quire_text_block* block)
{
    if (gChosenSplit > block->start && gChosenSplit < block->end)
        return gChosenSplit - block->start;
    return quire_default_split_point(document, block);
}

// The engine's text blocks end where the size of the text and the split
// rule put them, which no writer chooses: a block end after any paragraph,
// at or near a page foot, must leave the pages of a text that has none.
// Scripts keep MORE and CONT'D, which take a line of their own at a break
// inside a speech.
class BlockEndScriptTest : public ScreenplayPaginationTest
{
protected:
    // A new script filled as one insert, then its paragraphs' elements,
    // with the engine's blocks ending at the offset and nowhere else (none
    // for -1).
    void FillWithBlockEndAt(const ScreenplayParagraphs& paragraphs, std::int32_t end)
    {
        mScript = MakeScript(true);
        OVMoreContinued settings = mScript->GetMoreContinued();
        settings.SetString(OVMoreContinued::kDialogueBottom, "(MORE)");
        settings.SetFlag(OVMoreContinued::kDialogueBottom, true);
        settings.SetString(OVMoreContinued::kDialogueTop, "(CONT'D)");
        settings.SetFlag(OVMoreContinued::kDialogueTop, true);
        mScript->SetMoreContinued(settings);
        std::string bytes;
        for (const auto& paragraph : paragraphs)
            bytes += paragraph.second + "\r";
        StLockedDocument document(Text().GetQuireRef());
        std::int32_t& limit = document->globals->limits[kQuireMaxBlockSize];
        const std::int32_t kept = limit;
        // One block for the whole text, or one split only.
        limit = end < 0 ? 32767 : static_cast<std::int32_t>(bytes.size()) - 1;
        gChosenSplit = end;
        document->hooks.split_point = SplitAtChosen;
        Text().InsertTextAt(bytes, 0);
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            mScript->SetElementType(paragraph.first, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
        Text().LayOutTo(Text().GetLength());
        document->hooks.split_point = quire_default_split_point;
        gChosenSplit = -1;
        limit = kept;
    }

    // Where the engine's text blocks end, short of the text's end.
    std::vector<std::int32_t> BlockEnds() const { return EngineBlockEnds(Text()); }

    // No page ends with a scene heading, a cue or a parenthetical.
    ::testing::AssertionResult KeepsThePageBreakRules()
    {
        const std::int32_t count = Text().GetPageCount(true);
        for (std::int32_t page = 1; page < count; ++page) {
            const std::int32_t start = Text().GetRange(OVPageRangeSpec(page)).mStart;
            if (start <= 0 || Text().GetParagraphRange(start).mStart != start)
                continue;
            const int last = mScript->GetElementTypeAt(start - 1);
            if (last == OVElement::kSceneHeadingType || last == OVElement::kCharacterType ||
                last == OVElement::kParentheticalType)
                return ::testing::AssertionFailure()
                       << "page " << page << " ends with a paragraph of element " << last;
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult KeepsThePages(const LaidPages& unsplit)
    {
        const LaidPages laid = LaidPagesOf(Text());
        if (laid == unsplit)
            return KeepsThePageBreakRules();
        return ::testing::AssertionFailure()
               << "pages start at " << StartsOf(laid) << ", in one block at " << StartsOf(unsplit);
    }
};

// Speeches and headings moved up and down over the first page foot by the
// lines before them, and a block end after every paragraph from three before
// them to their end.
struct BlockEndCase
{
    ScreenplayParagraphs mParagraphs;
    // Laid out in one block: as they are, and with a line put in at the top.
    LaidPages mUnsplit;
    LaidPages mTypedUnsplit;
    std::int32_t mEnd;
};

class EditsStayTrueBlockEndTest : public BlockEndScriptTest
{
protected:
    // Each case, its script filled with the block end; answers the elements
    // of the paragraphs the block ends came after.
    std::set<int> ForEachBlockEnd(const std::function<void(const BlockEndCase&)>& check)
    {
        const std::string speech2 =
            TextOfLines(OVElement::kDialogueType, 2, "It was a river, once.");
        const std::string speech5 =
            TextOfLines(OVElement::kDialogueType, 5, "It was a river, once. Then a road.");
        const ScreenplayParagraphs kShapes[] = {
            {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
             {OVElement::kCharacterType, "ADULT EDWARD (V.O.)"},
             {OVElement::kDialogueType, speech2}},
            {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
             {OVElement::kCharacterType, "ADULT EDWARD (V.O.)"},
             {OVElement::kDialogueType, speech5}},
            {{OVElement::kCharacterType, "ANNA"},
             {OVElement::kParentheticalType, "(quietly)"},
             {OVElement::kDialogueType, speech5}},
            {{OVElement::kCharacterType, "ANNA"},
             {OVElement::kDialogueType, "Yes."},
             {OVElement::kParentheticalType, "(beat)"},
             {OVElement::kDialogueType, speech5}},
        };
        const int lines = LinesPerPage();
        std::set<int> kinds;
        for (const ScreenplayParagraphs& shape : kShapes)
            for (int before = lines - 8; before <= lines; ++before) {
                BlockEndCase one;
                one.mParagraphs = Filler(before);
                one.mParagraphs.insert(one.mParagraphs.end(), shape.begin(), shape.end());
                const ScreenplayParagraphs after = Filler(lines);
                one.mParagraphs.insert(one.mParagraphs.end(), after.begin(), after.end());
                ScreenplayParagraphs typed = one.mParagraphs;
                typed.insert(typed.begin(), {OVElement::kGeneralType, "Typed"});
                FillWithBlockEndAt(typed, -1);
                one.mTypedUnsplit = LaidPagesOf(Text());
                FillWithBlockEndAt(one.mParagraphs, -1);
                one.mUnsplit = LaidPagesOf(Text());
                EXPECT_TRUE(BlockEnds().empty());
                EXPECT_TRUE(KeepsThePageBreakRules()) << "in one block";
                one.mEnd = 0;
                for (int i = 0; i + 1 < static_cast<int>(one.mParagraphs.size()); ++i) {
                    one.mEnd += static_cast<std::int32_t>(one.mParagraphs[i].second.size()) + 1;
                    if (i < before - 3 || i >= before + static_cast<int>(shape.size()))
                        continue;
                    kinds.insert(one.mParagraphs[i].first);
                    SCOPED_TRACE(std::to_string(before) + " lines before, a block end after " +
                                 "paragraph " + std::to_string(i) + " of element " +
                                 std::to_string(one.mParagraphs[i].first));
                    FillWithBlockEndAt(one.mParagraphs, one.mEnd);
                    EXPECT_EQ(BlockEnds(), std::vector<std::int32_t>{one.mEnd});
                    check(one);
                }
            }
        return kinds;
    }

    void PutInALineAtTheTop()
    {
        Text().SetSelection(OVRangeSpec(0, 0), false);
        Text().InsertText("Typed\r");
    }
};

// The pages are those of the text in one block, laid out fresh.
TEST_F(EditsStayTrueBlockEndTest, ABlockEndAfterAnyParagraphKeepsThePageBreakRules)
{
    const std::set<int> kinds = ForEachBlockEnd([this](const BlockEndCase& one) {
        EXPECT_TRUE(KeepsThePages(one.mUnsplit)) << "laid out fresh";
    });
    for (const int kind : {OVElement::kSceneHeadingType, OVElement::kCharacterType,
                           OVElement::kParentheticalType, OVElement::kDialogueType})
        EXPECT_TRUE(kinds.count(kind)) << "no block end after element " << kind;
}

// The same after a line put in at the top (every break moves a line past
// the block end) and taken out again. The block after the end only moves;
// where the text then fills its last page to the foot, the empty line after
// its last return stays under the line before, as a build leaves it, rather
// than going overleaf: no page too many (the 46 lines before the cue,
// parenthetical and five-line speech once gave a third page at 1106).
TEST_F(EditsStayTrueBlockEndTest, ALineTypedAtTheTopKeepsThePagesOfOneBlock)
{
    ForEachBlockEnd([this](const BlockEndCase& one) {
        PutInALineAtTheTop();
        EXPECT_TRUE(KeepsThePages(one.mTypedUnsplit)) << "after a line put in at the top";
        Text().DeleteText(OVRangeSpec(0, 6));
        EXPECT_TRUE(KeepsThePages(one.mUnsplit)) << "after the line was taken out";
    });
}

} // namespace block_end_page_rules
