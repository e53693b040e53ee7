#include "OVSPText.h"
#include "OVScriptPageBreakHooks.h"
#include "PlainTextImportTestSupport.h"
#include "ScriptPageBreakHooks.h"
#include "TypewriterScreenplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// What importing a plain-text script costs each line does not grow with the
// file: the script, in page view with its page-break rules as its window
// shows it, is laid out once when the import ends, not again for every line
// written. Measured through the script's own layout hooks: the pieces of
// lines the engine built and the blocks the page-break rules went over.
class PlainTextImportCostTest : public PlainTextImportTest
{
protected:
    struct Cost
    {
        double mPiecesPerLine = 0;
        double mRulePassesPerLine = 0;
    };

    PlainTextImportCostTest()
    {
        OVScriptPageBreakHooks hooks;
        hooks.piece_bytes = CountedPieceBytes;
        hooks.block_built = CountedBlockBuilt;
        OVScriptPageBreakHooks::Register(hooks);
    }
    ~PlainTextImportCostTest() override { RemoveScriptPageBreakHooks(); }

    static std::int32_t CountedPieceBytes(quire_document_ref document, quire_line_builder* builder,
                                          const std::uint8_t* bytes, quire_line_piece* piece,
                                          std::int32_t position, std::int32_t count)
    {
        ++sPieces;
        return LimitScriptRunLength(document, builder, bytes, piece, position, count);
    }

    static std::int32_t CountedBlockBuilt(quire_document_ref document, quire_text_block* block,
                                          void* change, std::int32_t start, std::int32_t end,
                                          std::int32_t result)
    {
        ++sRulePasses;
        return AdjustScriptPageBreaks(document, block, change, start, end, result);
    }

    Cost CostOfImporting(int pages)
    {
        const std::vector<ScreenplayParagraph> listing =
            ReadScreenplayListing(ORVANE_IMPORT_FIXTURES_DIR "/feature-source.txt");
        const std::string file = TypewriterScreenplay::OfPages(listing, pages).GetText();
        const auto lines = static_cast<double>(std::count(file.begin(), file.end(), '\n'));
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVSPText& text = *document->GetSPText();
        text.SetPageView();
        sPieces = 0;
        sRulePasses = 0;
        mFinished = ImportPlainTextIntoScript(*document, file, "Feature.txt");
        const Cost cost{static_cast<double>(sPieces) / lines,
                        static_cast<double>(sRulePasses) / lines};
        EXPECT_TRUE(mFinished);
        EXPECT_GT(text.GetPageCount(true), pages / 2);
        return cost;
    }

    static inline std::int64_t sPieces = 0;
    static inline std::int64_t sRulePasses = 0;
};

TEST_F(PlainTextImportCostTest, LayoutWorkPerLineStaysTheSameAsTheFileDoubles)
{
    // Both files long enough that the page-break rules' work a line has
    // settled: in a file of a dozen pages a single break the rules move,
    // or a block more or less, weighs as much as the doubling.
    const Cost short_file = CostOfImporting(24);
    const Cost long_file = CostOfImporting(48);
    ASSERT_GT(short_file.mPiecesPerLine, 0);
    ASSERT_GT(short_file.mRulePassesPerLine, 0);
    // Laid out again for every line written, a line costs a block's worth
    // of pieces and passes of the rules, twice as many in a file twice as
    // long; laid out once, a line is built about twice (its block, and the
    // look ahead from the block before) and the ends of the text weigh less
    // in the longer file.
    EXPECT_LT(long_file.mPiecesPerLine, short_file.mPiecesPerLine * 1.5)
        << "short: " << short_file.mPiecesPerLine
        << " pieces a line, long: " << long_file.mPiecesPerLine;
    EXPECT_LT(long_file.mRulePassesPerLine, short_file.mRulePassesPerLine * 1.5)
        << "short: " << short_file.mRulePassesPerLine
        << " rule passes a line, long: " << long_file.mRulePassesPerLine;
    EXPECT_LT(long_file.mPiecesPerLine, 10.0);
    EXPECT_LT(long_file.mRulePassesPerLine, 0.1);
}
