/*
 * Checks that OVPrintSpec is a shared handle: settings go to its platform spec, copies see each
 * other's changes, and an empty handle asserts. The spec also creates the print context for a job.
 * The null platform spec is tested through the same handle.
 */
#include "OVPrintSpec.h"

#include "OVAssert.h"
#include "OVNullPrintContextImp.h"
#include "OVNullPrintSpecImp.h"
#include "OVPrintContext.h"
#include "StFakeGraphicsFactory.h"
#include "StFakePrinting.h"

#include <gtest/gtest.h>

namespace {

TEST(OVPrintSpecTest, ForwardsToItsPlatformSpec)
{
    OVFakePrintLog log;
    OVPrintSpec spec(new OVFakePrintSpecImp(log));
    spec.SetPageRange("2-5");
    EXPECT_EQ(spec.GetPageRange(), "2-5");
    // Reading the platform part directly shows that the text is kept there and not in the handle.
    EXPECT_EQ(spec.GetImp()->GetPageRangeText(), "2-5");
    spec.SetLandscape();
    spec.SetPaperSize(8.5, 11);
    EXPECT_EQ(log.mCalls, (std::vector<std::string>{"SetLandscape", "SetPaperSize"}));
    EXPECT_EQ(log.mPaperSizes, (std::vector<std::pair<double, double>>{{8.5, 11}}));

    OVPrintContext context = spec.CreatePrintContext();
    ASSERT_NE(context.GetImp(), nullptr);
    EXPECT_TRUE(context.BeginDocument("Job"));
    // The job writes to the log given to the spec, so the context was made by that same platform
    // spec.
    EXPECT_EQ(log.mCalls.back(), "BeginDocument Job");
}

TEST(OVPrintSpecTest, CopiesShareOneSpec)
{
    OVFakePrintLog log;
    OVPrintSpec spec(new OVFakePrintSpecImp(log));
    OVPrintSpec copy = spec;
    copy.SetPageRange("3-4");
    EXPECT_EQ(spec.GetPageRange(), "3-4");
}

TEST(OVPrintSpecTest, AnEmptySpecIsAnAssertion)
{
    OVPrintSpec empty;
    EXPECT_THROW(empty.GetPageRange(), OVAssert);
    EXPECT_THROW(empty.SetPageRange(""), OVAssert);
    EXPECT_THROW(empty.SetLandscape(), OVAssert);
    EXPECT_THROW(empty.SetPaperSize(1, 1), OVAssert);
    EXPECT_THROW(empty.CreatePrintContext(), OVAssert);
}

TEST(OVNullPrintSpecImpTest, MakesJobsThatPrintNothingAndKeepsItsPageRange)
{
    StFakeGraphicsFactory graphics;
    OVPrintSpec spec(new OVNullPrintSpecImp);
    spec.SetPageRange("2-5");
    spec.SetLandscape();
    spec.SetPaperSize(8.5, 11);
    EXPECT_EQ(spec.GetPageRange(), "2-5");

    OVPrintContext context = spec.CreatePrintContext();
    // The cast yields null for another type of platform part, so this pins down the kind of job
    // created.
    EXPECT_NE(dynamic_cast<OVNullPrintContextImp*>(context.GetImp()), nullptr);
    // A false answer here is what makes a print loop stop before its first page.
    EXPECT_FALSE(context.BeginDocument("Script"));
    EXPECT_FALSE(context.IsPreviewOrFile());
    // The paper size set on the null spec does not reach its job.
    EXPECT_EQ(context.GetPaperSize(), OVGenericRect<int>());
}

} // namespace
