/*
 * Checks how a print record gets its page format, print settings and rectangles, measured in
 * points and without a printer. A new record has none of them. Opening an StPrintSession on it
 * fills in what is missing, from the record's paper if one is set and otherwise as Letter. The
 * rectangles follow from the page format, with the origin at the corner inside the margins.
 */
#include "LPrintSpec.h"

#include "PrintingTestSupport.h"
#include "StPrintSession.h"

#include <gtest/gtest.h>

namespace {

class LPrintSpecTest : public DesktopPrintingTest
{
protected:
    LPrintSpec mPrintInfo;
};

QPageLayout Letter(QPageLayout::Orientation orientation, const QMarginsF& margins)
{
    return QPageLayout(QPageSize(QPageSize::Letter), orientation, margins, QPageLayout::Point);
}

TEST_F(LPrintSpecTest, StartsWithNothingAndZeroRects)
{
    EXPECT_FALSE(mPrintInfo.HasSession());
    EXPECT_EQ(mPrintInfo.GetPageFormat(), nullptr);
    EXPECT_EQ(mPrintInfo.GetPrintSettings(), nullptr);
    EXPECT_EQ(mPrintInfo.GetPaper(), nullptr);
    EXPECT_FALSE(mPrintInfo.UsesPrintRecord());
    EXPECT_EQ(mPrintInfo.GetPageRect(), QRectF());
    EXPECT_EQ(mPrintInfo.GetPaperRect(), QRectF());
    EXPECT_EQ(mPrintInfo.GetSessionError(), 0);
    // With no page format there is nothing to measure, so the result must be an error, which is
    // any nonzero value.
    EXPECT_NE(mPrintInfo.UpdateRects(), 0);
}

TEST_F(LPrintSpecTest, ASessionCompletesTheRecordWithoutAPrinterAsLetter)
{
    const StPrintSession session(&mPrintInfo);
    ASSERT_TRUE(mPrintInfo.HasSession());
    EXPECT_FALSE(mPrintInfo.GetSession()->HasPrinter());
    ASSERT_NE(mPrintInfo.GetPageFormat(), nullptr);
    ASSERT_NE(mPrintInfo.GetPrintSettings(), nullptr);
    EXPECT_EQ(mPrintInfo.GetPageFormat()->fullRect(QPageLayout::Point), QRectF(0, 0, 612, 792));
    EXPECT_EQ(mPrintInfo.GetPaperRect(), QRectF(0, 0, 612, 792));
    EXPECT_EQ(mPrintInfo.GetPageRect(), QRectF(0, 0, 612, 792));
}

TEST_F(LPrintSpecTest, RectsStartAtThePageCornerInThePageFormatsOrientation)
{
    mPrintInfo.SetPageFormat(
        std::make_shared<QPageLayout>(Letter(QPageLayout::Landscape, QMarginsF(18, 20, 22, 24))));
    EXPECT_EQ(mPrintInfo.UpdateRects(), 0);
    // Landscape turns 612 x 792 into 792 x 612. The paper begins at minus the left and top
    // margins, and the page loses 18 + 22 = 40 in width and 20 + 24 = 44 in height, which leaves
    // 752 x 568.
    EXPECT_EQ(mPrintInfo.GetPaperRect(), QRectF(-18, -20, 792, 612));
    EXPECT_EQ(mPrintInfo.GetPageRect(), QRectF(0, 0, 792 - 40, 612 - 44));
}

TEST_F(LPrintSpecTest, APaperReplacesAPageFormatThatIsThere)
{
    auto paper = std::make_shared<OMPaper>("id", "Small", QSizeF(300, 400), QMarginsF(1, 2, 3, 4));
    mPrintInfo.SetPaper(paper);
    // A paper alone makes no page format; the session below builds it from the paper.
    EXPECT_EQ(mPrintInfo.GetPageFormat(), nullptr);

    const StPrintSession session(&mPrintInfo);
    EXPECT_EQ(mPrintInfo.GetPageFormat()->fullRect(QPageLayout::Point), QRectF(0, 0, 300, 400));

    auto other = std::make_shared<OMPaper>("id2", "Tall", QSizeF(350, 700), QMarginsF());
    const auto before = mPrintInfo.GetPageFormat();
    mPrintInfo.SetPaper(other);
    EXPECT_NE(mPrintInfo.GetPageFormat(), before);
    EXPECT_EQ(mPrintInfo.GetPaper(), other);
    EXPECT_EQ(mPrintInfo.GetPageFormat()->fullRect(QPageLayout::Point), QRectF(0, 0, 350, 700));
}

TEST_F(LPrintSpecTest, PageRangesNeedPrintSettings)
{
    // These start values differ from the range set below, so a getter that wrote anything to first
    // would show.
    std::uint32_t first = 7, last = 8, copies = 9;
    mPrintInfo.SetPageRange(2, 5, 3);
    mPrintInfo.GetPageRange(first, last, copies);
    EXPECT_EQ(first, 7u);

    const StPrintSession session(&mPrintInfo);
    mPrintInfo.SetPageRange(2, 5, 3);
    mPrintInfo.GetPageRange(first, last, copies);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(last, 5u);
    EXPECT_EQ(copies, 3u);
}

TEST_F(LPrintSpecTest, ValidateWithoutASessionLeavesNoneBehind)
{
    mPrintInfo.Validate();
    EXPECT_FALSE(mPrintInfo.HasSession());
    EXPECT_TRUE(mPrintInfo.AreRectsValid());
    EXPECT_EQ(mPrintInfo.GetPaperRect(), QRectF(0, 0, 612, 792));
}

TEST_F(LPrintSpecTest, ACustomPaperKeepsTheOrientationAndHasNoMargins)
{
    mPrintInfo.SetPageFormat(
        std::make_shared<QPageLayout>(Letter(QPageLayout::Landscape, QMarginsF(9, 9, 9, 9))));
    mPrintInfo.TakeCustomPaper(QSizeF(500, 600));
    EXPECT_EQ(mPrintInfo.GetPageFormat()->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(mPrintInfo.GetPageFormat()->margins(QPageLayout::Point), QMarginsF());
    // The 500 x 600 paper lies on its side in landscape, and without margins its corner is the
    // origin.
    EXPECT_EQ(mPrintInfo.GetPaperRect(), QRectF(0, 0, 600, 500));
    // The paper itself is not kept.
    EXPECT_EQ(mPrintInfo.GetPaper(), nullptr);
}

} // namespace
