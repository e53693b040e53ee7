/*
 * Drives a print spec and checks the print record under it: page range text, paper size,
 * orientation, and the context made for a job. The spec keeps a pointer to the record, so what is
 * set through one is read through the other. Page choices need print settings, which the range
 * test gets by opening a session on the record first, while the paper tests work without one. The
 * last test leaves the fixture aside and checks that the platform installs and removes the
 * factories itself.
 */
#include "OMPrintSpec.h"

#include "LPrintSpec.h"
#include "OMCorePlatform.h"
#include "OMPDFFactory.h"
#include "OMPaper.h"
#include "OMPrintContext.h"
#include "OVPrintSpec.h"
#include "PrintingTestSupport.h"
#include "StPrintSession.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kAll = OMPrintSettings::kAllPages;

class OMPrintSpecTest : public DesktopPrintingTest
{
protected:
    LPrintSpec mPrintInfo;
};

TEST_F(OMPrintSpecTest, PageRangeTextIsEmptyWhenTheChosenPagesCoverTheAllowedOnes)
{
    // Allowed first and last page, chosen first and last page, then the text wanted. The text is
    // empty when the choice covers all that is allowed, even if it reaches past either end: 2 to 9
    // covers 3 to 9. An open end is written as its number, so 4 to kAll gives "4-4294967295".
    const struct
    {
        std::uint32_t mMin, mMax, mFirst, mLast;
        const char* mWant;
    } cases[] = {
        {1, 9, 1, 9, ""},
        {1, 9, 2, 5, "2-5"},
        {1, 9, 1, kAll, ""},
        {1, 9, 1, 8, "1-8"},
        {3, 9, 2, 9, ""},
        {1, kAll, 1, kAll, ""},
        {1, kAll, 4, kAll, "4-4294967295"},
    };
    // Must be open before the loop, which uses the record's print settings without checking for
    // null.
    const StPrintSession session(&mPrintInfo);
    OMPrintSpec spec(&mPrintInfo);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWant);
        mPrintInfo.GetPrintSettings()->SetAllowedPages(c.mMin, c.mMax);
        mPrintInfo.SetPageRange(c.mFirst, c.mLast, 1);
        EXPECT_EQ(spec.GetPageRange(), c.mWant);
        // The page getters return the choice as it was set, not cut to the allowed pages: with 3
        // to 9 allowed and 2 to 9 chosen, the first page is still 2.
        EXPECT_EQ(spec.GetFirstPage(), c.mFirst);
        EXPECT_EQ(spec.GetLastPage(), c.mLast);
    }
}

TEST_F(OMPrintSpecTest, AGivenPageRangeTextWins)
{
    OVPrintSpec spec(new OMPrintSpec(&mPrintInfo));
    EXPECT_EQ(spec.GetPageRange(), "");
    spec.SetPageRange("3-7");
    EXPECT_EQ(spec.GetPageRange(), "3-7");
}

TEST_F(OMPrintSpecTest, WithoutPrintSettingsThePagesAreZeroAndTheRangeAll)
{
    // No session is opened here, so the spec has to answer without settings to read.
    OMPrintSpec spec(&mPrintInfo);
    EXPECT_EQ(spec.GetFirstPage(), 0u);
    EXPECT_EQ(spec.GetLastPage(), 0u);
    EXPECT_EQ(spec.GetPageRange(), "");
}

TEST_F(OMPrintSpecTest, PaperSizesInInchesBecomePaperWithoutMargins)
{
    // Inches times 72, rounded to whole points: 8.27 gives 595.44 and so 595, 11.69 gives 841.68
    // and so 842.
    const struct
    {
        double mWidth, mHeight;
        QRectF mPaper;
    } cases[] = {{8.5, 11, QRectF(0, 0, 612, 792)}, {8.27, 11.69, QRectF(0, 0, 595, 842)}};
    OMPrintSpec spec(&mPrintInfo);
    for (const auto& c : cases) {
        spec.SetPaperSize(c.mWidth, c.mHeight);
        ASSERT_NE(mPrintInfo.GetPageFormat(), nullptr);
        EXPECT_EQ(mPrintInfo.GetPageFormat()->fullRect(QPageLayout::Point), c.mPaper);
        EXPECT_EQ(mPrintInfo.GetPageFormat()->margins(QPageLayout::Point), QMarginsF());
        EXPECT_EQ(mPrintInfo.GetPaperRect(), c.mPaper);
        // With no margins the printable page is the whole paper.
        EXPECT_EQ(mPrintInfo.GetPageRect(), c.mPaper);
    }
}

TEST_F(OMPrintSpecTest, LandscapeTurnsThePaper)
{
    OMPrintSpec spec(&mPrintInfo);
    spec.SetPaperSize(8.5, 11);
    spec.SetLandscape();
    EXPECT_EQ(mPrintInfo.GetPageFormat()->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(mPrintInfo.GetPaperRect(), QRectF(0, 0, 792, 612));
    // A later size keeps the orientation.
    spec.SetPaperSize(8.27, 11.69);
    // The new size is given upright, 595 by 842, and comes out turned because the record is still
    // landscape.
    EXPECT_EQ(mPrintInfo.GetPaperRect(), QRectF(0, 0, 842, 595));
}

TEST_F(OMPrintSpecTest, JobsRunOnTheSameRecord)
{
    OMPrintSpec spec(&mPrintInfo);
    const auto context = spec.CreatePrintContext();
    auto* platform = dynamic_cast<OMPrintContext*>(context.get());
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->GetPrintInfo(), &mPrintInfo);
}

TEST_F(OMPrintSpecTest, TheCurrentSpecIsTheDefaultRecordOnTheDocumentPaper)
{
    const OVPrintSpec spec = OVPrintFactory::Instance()->GetCurrentPrintSpec();
    auto* platform = dynamic_cast<OMPrintSpec*>(spec.GetImp());
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->GetPrintInfo(), OMPrintFactory::GetDefaultPrintInfo());
    ASSERT_NE(platform->GetPrintInfo()->GetPaper(), nullptr);
    EXPECT_EQ(platform->GetPrintInfo()->GetPaper()->GetName(), "Orvane Document Paper");
    // A spec made without a record falls back to the default one.
    EXPECT_EQ(OMPrintSpec().GetPrintInfo(), OMPrintFactory::GetDefaultPrintInfo());
}

// A plain test without the fixture, whose SetUp would install the same factories and hide whether
// the platform does.
TEST(OMPrintFactoryInstallTest, TheDesktopPlatformInstallsAndRemovesThePrintFactories)
{
    OMCorePlatform::Install();
    EXPECT_NE(dynamic_cast<OMPrintFactory*>(OVPrintFactory::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<OMPDFFactory*>(OVPDFFactory::Instance()), nullptr);
    EXPECT_NE(OMPrintFactory::GetDefaultPrintInfo(), nullptr);
    OMCorePlatform::Remove();
    EXPECT_EQ(OVPrintFactory::Instance(), nullptr);
    EXPECT_EQ(OVPDFFactory::Instance(), nullptr);
    EXPECT_EQ(OMPrintFactory::GetDefaultPrintInfo(), nullptr);
}

} // namespace
