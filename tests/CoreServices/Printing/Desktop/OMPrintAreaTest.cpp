/*
 * Checks the paper, printable and page rectangles in whole points, given as left, top, width and
 * height. They come from the default print record, from the document paper made for it, or from a
 * record passed in by the test.
 */
#include "OMPrintArea.h"

#include "LPrintSpec.h"
#include "OMDocumentPaper.h"
#include "OMPaper.h"
#include "OVPrintAreaInfo.h"
#include "PrintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Rect = OVGenericRect<int>;

class OMPrintAreaTest : public DesktopPrintingTest
{
};

TEST_F(OMPrintAreaTest, WithoutAPrinterTheDefaultsAreLetterOnTheDocumentPaper)
{
    OVPrintAreaInfo area;
    EXPECT_EQ(area.GetPaperRect(), Rect(0, 0, 612, 792));
    // The printable area stays 36 points inside each edge: 612 - 72 = 540 and 792 - 72 = 720.
    EXPECT_EQ(area.GetPrintableRect(), Rect(36, 36, 540, 720));
    // The document paper keeps 0.4 inch at the top and the bottom.
    EXPECT_EQ(area.GetPageRect(), Rect(0, 29, 612, 734));
}

TEST_F(OMPrintAreaTest, TheDocumentPaperIsThePrintersWithTallerMargins)
{
    const auto paper = CreateDocumentPaper();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetName(), "Orvane Document Paper");
    const std::string suffix = ".documentpaper";
    // The strict comparison keeps the subtraction below from wrapping around, and requires an ID
    // in front of the suffix.
    ASSERT_GT(paper->GetID().size(), suffix.size());
    EXPECT_EQ(paper->GetID().substr(paper->GetID().size() - suffix.size()), suffix);
    EXPECT_EQ(paper->GetSize(), QSizeF(612, 792));
    EXPECT_EQ(paper->GetMargins(), QMarginsF(0, 29, 0, 29));
    EXPECT_EQ(paper->GetPageSize().name(), QStringLiteral("Orvane Document Paper"));
}

TEST_F(OMPrintAreaTest, RectsOfARecordWithoutASessionOpenOneForTheQuestion)
{
    LPrintSpec printInfo;
    printInfo.SetPaper(
        std::make_shared<OMPaper>("id", "Narrow", QSizeF(400, 600), QMarginsF(10, 20, 30, 40)));
    EXPECT_EQ(OMPrintArea::GetPaperRectOf(printInfo), Rect(0, 0, 400, 600));
    // The margins come off both sides: 400 - 10 - 30 = 360 and 600 - 20 - 40 = 540.
    EXPECT_EQ(OMPrintArea::GetPageRectOf(printInfo), Rect(10, 20, 360, 540));
    EXPECT_FALSE(printInfo.HasSession());
}

TEST_F(OMPrintAreaTest, ANarrowDefaultPaperFallsBackToLetter)
{
    LPrintSpec* defaults = OMPrintFactory::GetDefaultPrintInfo();
    defaults->SetPaper(std::make_shared<OMPaper>("id", "Label", QSizeF(200, 300), QMarginsF()));
    OVPrintAreaInfo area;
    EXPECT_EQ(area.GetPaperRect(), Rect(0, 0, 612, 792));
    EXPECT_EQ(area.GetPrintableRect(), Rect(36, 36, 540, 720));
    // In the fallback the page is the printable area, not the document paper's 0, 29, 612, 734.
    EXPECT_EQ(area.GetPageRect(), Rect(36, 36, 540, 720));
}

TEST_F(OMPrintAreaTest, ADocumentOfAnotherKindHasNoPageRect)
{
    EXPECT_EQ(OVPrintAreaInfo().GetPageRectForDocument(nullptr), Rect());
}

} // namespace
