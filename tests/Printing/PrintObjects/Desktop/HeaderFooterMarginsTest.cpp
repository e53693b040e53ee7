/*
 * Checks how header and footer margins are compared with the bands a printer cannot reach, and
 * what the Fix and Ignore answers do to them. Check writes the margins into the page data, gives a
 * fake print job the bands, queues the answer for the message box and returns the changed flag
 * with the resulting margins. The last test follows a raised margin on into the page breaks.
 */
#include "HeaderFooterMargins.h"
#include "OVPrintContext.h"
#include "PrintScriptTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::IsEmpty;
using ::testing::SizeIs;

class PrintMarginsTest : public PrintScriptTest
{
protected:
    PrintMarginsTest() : mDocument(ScriptOfPages(2)), mText(*mDocument->GetSPText()) {}

    // Checks with the unprintable bands given; answers (changed, header,
    // footer).
    std::tuple<bool, int, int> Check(int header, int footer, int top, int bottom, int answer)
    {
        mText.GetPageData().mHeaderMargin = header;
        mText.GetPageData().mFooterMargin = footer;
        auto* job = new ImagePrintContext(mLog);
        // The point carries the bottom band first and the top band second. Swapped, the header
        // would be measured against the footer's band.
        job->mOrigin = OVGenericPoint<int>(bottom, top);
        OVPrintContext context(job);
        // Has to be set before the check, which asks its question while it runs.
        mDialogs.Factory().mNextAnswer = answer;
        const bool changed = CheckHeaderFooterMargins(&mText, context);
        return {changed, mText.GetPageData().mHeaderMargin, mText.GetPageData().mFooterMargin};
    }

    // Declared before mText, which refers into the document this owns.
    std::unique_ptr<OVSPDocument> mDocument;
    OVSPText& mText;
    std::vector<std::string> mLog;
};

TEST_F(PrintMarginsTest, MarginsInsideThePrintableAreaPassWithoutAWord)
{
    // Equal passes.
    EXPECT_EQ(Check(36, 30, 36, 30, 0), std::make_tuple(false, 36, 30));
    EXPECT_EQ(Check(50, 40, 20, 20, 0), std::make_tuple(false, 50, 40));
    EXPECT_THAT(mDialogs.Factory().mMessageBoxes, IsEmpty());
}

TEST_F(PrintMarginsTest, FixRaisesOnlyTheShortMarginsIgnoreLeavesThem)
{
    struct Case
    {
        int mHeader, mFooter, mTop, mBottom, mAnswer;
        std::tuple<bool, int, int> mResult;
    };
    const int fix = OVDialogFactory::kOKAnswer;
    const int ignore = OVDialogFactory::kCancelAnswer;
    // Each margin is raised on its own and only up to its band: with bands 20 and 30, margins 40
    // and 10 become 40 and 30.
    for (const Case& c : std::vector<Case>{{10, 10, 20, 30, fix, {true, 20, 30}},
                                           {40, 10, 20, 30, fix, {true, 40, 30}},
                                           {10, 40, 20, 30, fix, {true, 20, 40}},
                                           {10, 10, 20, 30, ignore, {false, 10, 10}}}) {
        SCOPED_TRACE(std::to_string(c.mHeader) + "/" + std::to_string(c.mFooter));
        // Cleared for each case, so the single box expected below belongs to this case alone.
        mDialogs.Factory().mMessageBoxes.clear();
        EXPECT_EQ(Check(c.mHeader, c.mFooter, c.mTop, c.mBottom, c.mAnswer), c.mResult);
        ASSERT_THAT(mDialogs.Factory().mMessageBoxes, SizeIs(1));
        const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.front();
        EXPECT_EQ(box.mMessage,
                  "The Header or Footer margins are set outside the printable area of the page. "
                  "This will clip your header/footer text and may affect pagination. Choose the "
                  "Fix button to increase the appropriate margins.");
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mFirstTitle, "Fix");
        EXPECT_EQ(box.mSecondTitle, "Ignore");
        EXPECT_EQ(box.mParent, nullptr);
        EXPECT_TRUE(box.mType == kCautionDialogType);
    }
}

TEST_F(PrintMarginsTest, AFixedMarginLaysThePagesOutAgain)
{
    // A footer margin far into the page leaves less room for text: the
    // pages break anew before anything is chosen.
    const std::int32_t before = mText.GetPageCount(true);
    const std::int32_t secondStart = mText.GetRange(OVPageRangeSpec(1)).mStart;
    mText.GetPageData().mBottomMargin = 0;
    // Footer 10 is short of the band of 300 and is raised to it; header 36 already covers 20 and
    // stays.
    EXPECT_EQ(Check(36, 10, 20, 300, OVDialogFactory::kOKAnswer), std::make_tuple(true, 36, 300));
    EXPECT_GE(mText.GetPageCount(false), before);
    // With less room on the first page, the second starts earlier in the text.
    EXPECT_LT(mText.GetRange(OVPageRangeSpec(1)).mStart, secondStart);
}
