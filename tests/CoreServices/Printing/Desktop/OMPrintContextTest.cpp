/*
 * Checks a print context over a record that the fixture owns: its graphics bounds, page origin,
 * margins, paper and job name. Most tests first give the record a Letter page format through
 * UseLetter, then build the context on a pointer to the record. The job tests run without a
 * printer, so they cover how beginning a document fails and what is still set by then.
 */
#include "OMPrintContext.h"

#include "LPrintSpec.h"
#include "OMGraphicsImp.h"
#include "OMPaper.h"
#include "OVGraphics.h"
#include "OVPrintAreaInfo.h"
#include "OVPrintContext.h"
#include "PrintingTestSupport.h"
#include "StPrintSession.h"

#include <gtest/gtest.h>

namespace {

using Rect = OVGenericRect<int>;
using Point = OVGenericPoint<int>;

class OMPrintContextTest : public DesktopPrintingTest
{
protected:
    void UseLetter(QPageLayout::Orientation orientation, const QMarginsF& margins = QMarginsF())
    {
        mPrintInfo.SetPageFormat(std::make_shared<QPageLayout>(
            QPageSize(QPageSize::Letter), orientation, margins, QPageLayout::Point));
        // The rectangles are derived from the page format, so they are brought up to date before a
        // context reads them.
        mPrintInfo.UpdateRects();
    }

    LPrintSpec mPrintInfo;
};

TEST_F(OMPrintContextTest, GraphicsCoverThePaperInItsOrientation)
{
    const struct
    {
        QPageLayout::Orientation mOrientation;
        QRectF mBounds;
    } cases[] = {{QPageLayout::Portrait, QRectF(0, 0, 612, 792)},
                 {QPageLayout::Landscape, QRectF(0, 0, 792, 612)}};
    for (const auto& c : cases) {
        UseLetter(c.mOrientation);
        OMPrintContext context(&mPrintInfo);
        OVGraphics graphics = context.GetGraphics();
        auto* imp = dynamic_cast<OMGraphicsImp*>(graphics.GetImp());
        ASSERT_NE(imp, nullptr);
        EXPECT_EQ(imp->GetBounds(), c.mBounds);
        // Outside a document there is nothing to draw on.
        EXPECT_EQ(imp->GetContext(), nullptr);
    }
}

TEST_F(OMPrintContextTest, ThePageBeginsAtTheMargins)
{
    UseLetter(QPageLayout::Portrait, QMarginsF(18.7, 24.2, 10, 10));
    OVPrintContext context(new OMPrintContext(&mPrintInfo));
    // Fractions are cut off, not rounded: 18.7 becomes 18.
    EXPECT_EQ(context.GetPageOrigin(), Point(18, 24));
    EXPECT_EQ(context.GetGraphics().GetOrigin(), Point(18, 24));
    OVPrintAreaInfo area;
    EXPECT_EQ(area.GetTopMargin(context), 24);
    EXPECT_EQ(area.GetBottomMargin(context), 10);
    EXPECT_EQ(area.GetPaperRectForContext(context), Rect(0, 0, 612, 792));
    EXPECT_EQ(area.GetPrintableRectForContext(context), Rect(36, 36, 540, 720));
    // The size is cut only after the exact margins are taken off: 612 - 18.7 - 10 = 583.3 gives
    // 583, where the cut margins would give 584. The height goes from 757.8 to 757.
    EXPECT_EQ(area.GetPageRectForContext(context), Rect(18, 24, 583, 757));
}

TEST_F(OMPrintContextTest, UprightMarginsWhateverTheOrientation)
{
    UseLetter(QPageLayout::Landscape, QMarginsF(5, 6, 7, 8));
    OVPrintContext context(new OMPrintContext(&mPrintInfo));
    OVPrintAreaInfo area;
    // Qt leaves the margins as they are when the orientation changes, so the expected top and
    // bottom are 6 and 8, not the 5 and 7 of the sides.
    QPageLayout upright = *mPrintInfo.GetPageFormat();
    upright.setOrientation(QPageLayout::Portrait);
    EXPECT_EQ(area.GetTopMargin(context), static_cast<int>(upright.margins().top()));
    EXPECT_EQ(area.GetBottomMargin(context), static_cast<int>(upright.margins().bottom()));
}

TEST_F(OMPrintContextTest, PaperRectangleIsTheDefaultPaper)
{
    // The record has no page format here, so the Letter size cannot come from it.
    OMPrintContext context(&mPrintInfo);
    EXPECT_EQ(context.GetPaperRectangle(), Rect(0, 0, 612, 792));
    EXPECT_EQ(context.GetPaperSize(), Rect(0, 0, 612, 792));
}

TEST_F(OMPrintContextTest, SetPaperRectSetsTheDefaultPaperAndTheRecordsPaper)
{
    UseLetter(QPageLayout::Landscape, QMarginsF(9, 9, 9, 9));
    OMPrintContext context(&mPrintInfo);
    EXPECT_EQ(OVPrintAreaInfo().GetPaperRect(), Rect(0, 0, 612, 792));
    context.SetPaperRect(Rect(0, 0, 595, 842));
    EXPECT_EQ(OVPrintAreaInfo().GetPaperRect(), Rect(0, 0, 595, 842));
    // The 36 point border is taken from the new default paper: 595 - 72 = 523 and 842 - 72 = 770.
    EXPECT_EQ(OVPrintAreaInfo().GetPrintableRect(), Rect(36, 36, 523, 770));
    EXPECT_EQ(mPrintInfo.GetPageFormat()->orientation(), QPageLayout::Landscape);
    // The record takes the same paper but keeps its landscape orientation, so width and height
    // change places. Its margins of 9 are dropped, which moves the page origin to the paper's
    // corner.
    EXPECT_EQ(mPrintInfo.GetPaperRect(), QRectF(0, 0, 842, 595));
    EXPECT_EQ(context.GetPageOrigin(), Point(0, 0));
}

TEST_F(OMPrintContextTest, WithoutAPrinterTheJobCannotBegin)
{
    const StPrintSession session(&mPrintInfo);
    OVPrintContext context(new OMPrintContext(&mPrintInfo));
    EXPECT_FALSE(context.IsPreviewOrFile());
    EXPECT_FALSE(context.BeginDocument("Script.ovx"));
    EXPECT_EQ(mPrintInfo.GetSessionError(), OMPrinterSession::kNoPrinterError);
    // The job was named all the same, without the extension.
    EXPECT_EQ(mPrintInfo.GetPrintSettings()->GetJobName(), "Script");
    // Page calls after a failed begin must do no harm, and the end must report failure too.
    context.BeginPage();
    context.EndPage();
    EXPECT_FALSE(context.EndDocument());
}

TEST_F(OMPrintContextTest, WithoutASessionTheJobCannotBegin)
{
    OMPrintContext context(&mPrintInfo);
    EXPECT_FALSE(context.BeginDocument("Script"));
    EXPECT_FALSE(context.IsPreviewOrFile());
}

TEST_F(OMPrintContextTest, JobNamesLoseOnlyTheirLastExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Script.ovx", "Script"}, {"My.Draft.ovx", "My.Draft"}, {"Plain", "Plain"}, {"", ""}};
    // The session gives the record its print settings, where the job name is kept.
    const StPrintSession session(&mPrintInfo);
    for (const auto& [given, named] : cases) {
        OMPrintContext context(&mPrintInfo);
        // The result is ignored: without a printer the call fails, but only after it has set the
        // name.
        context.BeginDocument(given);
        EXPECT_EQ(mPrintInfo.GetPrintSettings()->GetJobName(), named);
    }
}

} // namespace
