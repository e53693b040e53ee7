/*
 * Checks the paper, printable and page rectangles that OVPrintAreaInfo answers, with a fake
 * factory supplying the platform's measurements. Rectangles are x, y, width and height. The tests
 * change the fake's paper or page, then read the rectangles back, often through short-lived info
 * objects. The defaults are shared between those objects, so a changed fake shows only after
 * Invalidate.
 */
#include "OVPrintAreaInfo.h"

#include "OVAssert.h"
#include "OVPrintContext.h"
#include "StFakePrinting.h"

#include <gtest/gtest.h>

namespace {

using Rect = OVGenericRect<int>;

class OVPrintAreaInfoTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so recompute counts are not carried over from
    // another test.
    StFakePrintFactory mFactory;
};

// mPaper and mPage are what the fake platform reports; the mWant rectangles are what the info must
// make of them.
struct DefaultPaperCase
{
    const char* mName;
    Rect mPaper;
    Rect mPage;
    Rect mWantPaper;
    Rect mWantPrintable;
    Rect mWantPage;
};

TEST_F(OVPrintAreaInfoTest, DefaultRectsFollowThePaperOrFallBackToLetter)
{
    // The printable rectangle is the paper inset by 36 on each side: A4 gives 595 - 72 = 523 by
    // 842 - 72 = 770. A paper 200 wide is replaced by 612 by 792, and its page gives way to the
    // printable rectangle. A width of 288 is accepted and keeps its page.
    const DefaultPaperCase cases[] = {
        {"too narrow", Rect(0, 0, 200, 300), Rect(5, 5, 190, 290), Rect(0, 0, 612, 792),
         Rect(36, 36, 540, 720), Rect(36, 36, 540, 720)},
        {"no paper at all", Rect(), Rect(), Rect(0, 0, 612, 792), Rect(36, 36, 540, 720),
         Rect(36, 36, 540, 720)},
        {"just wide enough", Rect(0, 0, 288, 400), Rect(9, 9, 270, 382), Rect(0, 0, 288, 400),
         Rect(36, 36, 216, 328), Rect(9, 9, 270, 382)},
        {"A4", Rect(0, 0, 595, 842), Rect(12, 12, 571, 818), Rect(0, 0, 595, 842),
         Rect(36, 36, 523, 770), Rect(12, 12, 571, 818)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mFactory->mPaper = c.mPaper;
        mFactory->mPage = c.mPage;
        OVPrintAreaInfo info;
        // The defaults outlive the info object; without this call the second case would still read
        // the first one's rectangles.
        info.Invalidate();
        EXPECT_EQ(info.GetPaperRect(), c.mWantPaper);
        EXPECT_EQ(info.GetPrintableRect(), c.mWantPrintable);
        EXPECT_EQ(info.GetPageRect(), c.mWantPage);
    }
}

TEST_F(OVPrintAreaInfoTest, DefaultsAreComputedOnceForEveryPrintArea)
{
    EXPECT_EQ(OVPrintAreaInfo().GetPaperRect(), Rect(0, 0, 612, 792));
    EXPECT_EQ(OVPrintAreaInfo().GetPageRect(), Rect(18, 18, 576, 756));
    EXPECT_EQ(mFactory->mRecomputed, 1);

    // Another paper is seen only after an invalidation.
    mFactory->mPaper = Rect(0, 0, 595, 842);
    EXPECT_EQ(OVPrintAreaInfo().GetPaperRect(), Rect(0, 0, 612, 792));
    OVPrintAreaInfo().Invalidate();
    EXPECT_EQ(OVPrintAreaInfo().GetPaperRect(), Rect(0, 0, 595, 842));
    EXPECT_EQ(mFactory->mRecomputed, 2);
}

TEST_F(OVPrintAreaInfoTest, SetPaperRectMovesPaperAndPrintableButNotThePage)
{
    OVPrintAreaInfo info;
    const Rect page = info.GetPageRect();
    info.SetPaperRect(Rect(0, 0, 595, 842));
    EXPECT_EQ(info.GetPaperRect(), Rect(0, 0, 595, 842));
    EXPECT_EQ(info.GetPrintableRect(), Rect(36, 36, 523, 770));
    EXPECT_EQ(info.GetPageRect(), page);
    // Still the one computation made by GetPageRect above: the new printable rectangle is derived
    // from the given paper alone.
    EXPECT_EQ(mFactory->mRecomputed, 1);
}

TEST_F(OVPrintAreaInfoTest, ContextQuestionsReachThePlatformWithTheJob)
{
    OVFakePrintLog log;
    auto* imp = new OVFakePrintContextImp(log);
    imp->mPaper = Rect(0, 0, 500, 700);
    imp->mPageOrigin = OVGenericPoint<int>(7, 11);
    const OVPrintContext context(imp);
    OVPrintAreaInfo info;
    EXPECT_EQ(info.GetPaperRectForContext(context), Rect(0, 0, 500, 700));
    EXPECT_EQ(info.GetPrintableRectForContext(context), Rect(36, 36, 428, 628));
    // The page stays the default one and does not follow the 500 by 700 paper of the job.
    EXPECT_EQ(info.GetPageRectForContext(context), Rect(18, 18, 576, 756));
    EXPECT_EQ(info.GetTopMargin(context), 11);
    EXPECT_EQ(info.GetBottomMargin(context), 7);
    EXPECT_EQ(info.GetPageRectForDocument(nullptr), Rect(1, 2, 3, 4));
}

// A plain TEST has no fixture and so installs no factory. Construction still succeeds; the
// assertion comes with the first call that needs the platform part.
TEST(OVPrintAreaInfoWithoutFactoryTest, EveryQuestionIsAnAssertion)
{
    OVPrintAreaInfo info;
    EXPECT_EQ(info.GetImp(), nullptr);
    EXPECT_THROW(info.GetPaperRect(), OVAssert);
    EXPECT_THROW(info.GetPageRect(), OVAssert);
    EXPECT_THROW(info.SetPaperRect(Rect(0, 0, 10, 10)), OVAssert);
    EXPECT_THROW(info.Invalidate(), OVAssert);
}

TEST_F(OVPrintAreaInfoTest, AContextWithoutAJobIsAnAssertion)
{
    OVPrintAreaInfo info;
    // The factory is installed here, so it is the empty context that asserts.
    EXPECT_THROW(info.GetTopMargin(OVPrintContext()), OVAssert);
}

} // namespace
