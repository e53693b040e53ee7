/*
 * Drives the page loop of OVPrintObject against a fake context, graphics and dialogs, and compares
 * the exact order of calls. PagePrinter supplies the pages and writes to the same log as the fake
 * context, so hooks and platform calls form one sequence. Progress steps and message boxes are
 * recorded separately by the fake dialog factory. The failing cases show which closing steps still
 * run.
 */
#include "OVPrintObject.h"

#include "OVStringResourceFactory.h"
#include "OVStringResourceImp.h"
#include "StFakeDialogFactory.h"
#include "StFakeGraphicsFactory.h"
#include "StFakePrinting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class CaptionResource : public OVStringResourceImp
{
public:
    explicit CaptionResource(int id) : OVStringResourceImp(id) {}
    // The text for 65028 is the caption that the progress expectations below find as "Printing".
    std::string GetString() const override { return GetID() == 65028 ? "Printing" : ""; }
};

class CaptionResourceFactory : public OVStringResourceFactory
{
public:
    std::unique_ptr<OVStringResourceImp> CreateStringResource(int id) override
    {
        return std::make_unique<CaptionResource>(id);
    }
};

// Prints mPages pages, the last one answering true, and records the calls
// of the loop in the context's log. mThrowAt makes that page throw.
class PagePrinter : public OVPrintObject
{
public:
    // This name goes to BeginDocument, while GetDocumentName supplies the "Pilot" of the progress
    // dialog; the differing texts show which one was used where.
    PagePrinter(const OVPrintContext& context, OVFakePrintLog& log)
        : OVPrintObject(context, "Script.ovx"), mLog(log)
    {}

    // mPages decides when the loop stops. mCountShown only sets the page count of the progress
    // dialog, so the two may disagree.
    int mPages = 3;
    int mCountShown = 3;
    // Page indexes start at 0, so -1 matches no page.
    int mThrowAt = -1;

protected:
    void WillPrint() override { mLog.mCalls.push_back("WillPrint"); }
    void DidPrint() override { mLog.mCalls.push_back("DidPrint"); }
    bool PrintPage(std::int32_t pageIndex) override
    {
        mLog.mCalls.push_back("PrintPage " + std::to_string(pageIndex));
        // Called just for its log entry, before the throw, so a failing page logs it too.
        GetGraphics();
        if (pageIndex == mThrowAt)
            throw std::runtime_error("out of toner");
        // True ends the loop. With three pages, index 2 gives 3 >= 3.
        return pageIndex + 1 >= mPages;
    }
    std::string GetDocumentName() override { return "Pilot"; }
    std::int32_t GetPageCount() override { return mCountShown; }

private:
    OVFakePrintLog& mLog;
};

class OVPrintObjectTest : public ::testing::Test
{
protected:
    // mPrinter comes last among the members because it is built from mContextImp and mLog. Its
    // context owns the fake, and the raw pointer serves to change answers later.
    OVPrintObjectTest()
        : mContextImp(new OVFakePrintContextImp(mLog)), mPrinter(OVPrintContext(mContextImp), mLog)
    {
        OVStringResourceFactory::SetInstance(new CaptionResourceFactory);
    }
    // The instance is global, so it must go before another test starts.
    ~OVPrintObjectTest() override { OVStringResourceFactory::DeleteInstance(); }

    const std::vector<std::string>& Progress() const { return mDialogs.mLog.mCalls; }
    const std::vector<std::string>& Messages() const { return mDialogs.Factory().mMessages; }

    StFakeGraphicsFactory mGraphics;
    StFakeDialogFactory mDialogs;
    OVFakePrintLog mLog;
    OVFakePrintContextImp* mContextImp;
    PagePrinter mPrinter;
};

TEST_F(OVPrintObjectTest, PrintsEveryPageWithProgressAndEndsTheJob)
{
    EXPECT_TRUE(mPrinter.Print());
    // The last page gets its EndPage like the others, and DidPrint runs while the job is still
    // open.
    EXPECT_THAT(mLog.mCalls,
                ElementsAre("BeginDocument Script.ovx", "WillPrint", "BeginPage", "PrintPage 0",
                            "GetGraphics", "EndPage", "BeginPage", "PrintPage 1", "GetGraphics",
                            "EndPage", "BeginPage", "PrintPage 2", "GetGraphics", "EndPage",
                            "DidPrint", "EndDocument"));
    // The 3 in the Show line comes from GetPageCount. Each value is set once its page is done:
    // page index 0 gives 1.
    EXPECT_THAT(Progress(), ElementsAre("Show Printing Pilot 1 3 0", "SetValue 1", "SetValue 2",
                                        "SetValue 3", "Hide"));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(OVPrintObjectTest, AFirstPageThatIsTheLastPrintsOnePage)
{
    mPrinter.mPages = 1;
    // Five pages are announced but PrintPage ends the loop after one, so progress stops at 1 of 5.
    mPrinter.mCountShown = 5;
    EXPECT_TRUE(mPrinter.Run());
    EXPECT_EQ(std::count(mLog.mCalls.begin(), mLog.mCalls.end(), "BeginPage"), 1);
    EXPECT_THAT(Progress(), ElementsAre("Show Printing Pilot 1 5 0", "SetValue 1", "Hide"));
}

TEST_F(OVPrintObjectTest, AJobThatCannotBeginPrintsNothing)
{
    mContextImp->mBeginAnswer = false;
    EXPECT_FALSE(mPrinter.Print());
    EXPECT_FALSE(mPrinter.Run());
    // One entry from Print and one from Run. A refused job gets neither WillPrint nor EndDocument.
    EXPECT_THAT(mLog.mCalls, ElementsAre("BeginDocument Script.ovx", "BeginDocument Script.ovx"));
    EXPECT_THAT(Progress(), IsEmpty());
}

TEST_F(OVPrintObjectTest, AJobThatCannotEndFails)
{
    mContextImp->mEndAnswer = false;
    EXPECT_FALSE(mPrinter.Print());
    EXPECT_FALSE(mPrinter.Run());
}

TEST_F(OVPrintObjectTest, AFailingPageShowsTheMessageAndTheJobIsNotEnded)
{
    mPrinter.mThrowAt = 1;
    EXPECT_FALSE(mPrinter.Run());
    // The user sees a general text; the exception's own "out of toner" is not shown.
    EXPECT_THAT(Messages(), ElementsAre("An unknown printing error has occurred."));
    const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.at(0);
    EXPECT_EQ(box.mInformative, "");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_EQ(box.mParent, nullptr);
    // The failing page has no EndPage and the job no EndDocument, yet DidPrint still runs, so
    // cleanup placed there is reached.
    EXPECT_THAT(mLog.mCalls, ElementsAre("BeginDocument Script.ovx", "WillPrint", "BeginPage",
                                         "PrintPage 0", "GetGraphics", "EndPage", "BeginPage",
                                         "PrintPage 1", "GetGraphics", "DidPrint"));
    // SetValue 2 is missing because page index 1 did not finish, but the dialog is still hidden.
    EXPECT_THAT(Progress(), ElementsAre("Show Printing Pilot 1 3 0", "SetValue 1", "Hide"));
}

} // namespace
