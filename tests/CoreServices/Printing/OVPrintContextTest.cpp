/*
 * Checks that OVPrintContext forwards job calls and measurements to a platform part that its
 * copies share. The fixture holds on to the fake part to set its answers, while calls and
 * destructions are read back from the log.
 */
#include "OVPrintContext.h"

#include "OVAssert.h"
#include "OVGraphics.h"
#include "StFakeGraphicsFactory.h"
#include "StFakePrinting.h"

#include <gtest/gtest.h>

namespace {

using Rect = OVGenericRect<int>;
using Point = OVGenericPoint<int>;

class OVPrintContextTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so mLog exists before the fake that writes to it,
    // and is destroyed after it.
    OVPrintContextTest() : mImp(new OVFakePrintContextImp(mLog)), mContext(mImp) {}

    StFakeGraphicsFactory mGraphics;
    OVFakePrintLog mLog;
    // Owned by mContext and its copies; it dangles once the last of them is gone.
    OVFakePrintContextImp* mImp;
    OVPrintContext mContext;
};

TEST_F(OVPrintContextTest, PaperSizeIsThePaperRectangleMovedToTheOrigin)
{
    mImp->mPaper = Rect(-18, -18, 612, 792);
    // Only x and y become zero; the width and height are not reduced by the offset of -18.
    EXPECT_EQ(mContext.GetPaperSize(), Rect(0, 0, 612, 792));
    EXPECT_EQ(mContext.GetPaperRectangle(), Rect(-18, -18, 612, 792));
}

TEST_F(OVPrintContextTest, GraphicsStartAtThePageOrigin)
{
    mImp->mPageOrigin = Point(18, 24);
    mImp->mGraphicsOrigin = Point(2, 3);
    OVGraphics graphics = mContext.GetGraphics();
    // The two origins add up: 18 + 2 = 20 and 24 + 3 = 27.
    EXPECT_EQ(graphics.GetOrigin(), Point(20, 27));
}

TEST_F(OVPrintContextTest, TheJobCallsReachThePlatformInOrder)
{
    mImp->mEndAnswer = false;
    mImp->mPreviewOrFile = true;
    EXPECT_TRUE(mContext.BeginDocument("Script"));
    mContext.BeginPage();
    mContext.EndPage();
    EXPECT_FALSE(mContext.EndDocument());
    EXPECT_TRUE(mContext.IsPreviewOrFile());
    EXPECT_EQ(mLog.mCalls, (std::vector<std::string>{"BeginDocument Script", "BeginPage", "EndPage",
                                                     "EndDocument"}));
}

TEST_F(OVPrintContextTest, CopiesShareTheJobUntilTheLastGoes)
{
    {
        const OVPrintContext copy = mContext;
        EXPECT_EQ(copy.GetImp(), mImp);
        // Leaves copy as the only holder, so the end of the block is what destroys the job.
        mContext = OVPrintContext();
        EXPECT_EQ(mLog.mContextsDestroyed, 0);
    }
    EXPECT_EQ(mLog.mContextsDestroyed, 1);
}

TEST(OVPrintContextEmptyTest, EveryCallIsAnAssertion)
{
    OVPrintContext empty;
    EXPECT_THROW(empty.BeginDocument("x"), OVAssert);
    EXPECT_THROW(empty.EndDocument(), OVAssert);
    EXPECT_THROW(empty.BeginPage(), OVAssert);
    EXPECT_THROW(empty.GetPaperSize(), OVAssert);
    EXPECT_THROW(empty.GetGraphics(), OVAssert);
    EXPECT_THROW(empty.IsPreviewOrFile(), OVAssert);
}

} // namespace
