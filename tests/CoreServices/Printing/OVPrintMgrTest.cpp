/*
 * Checks that a print manager runs its dialog first, prints only if that says yes, and then
 * returns the answer of the print step. A subclass scripts both answers and records the steps.
 * Building a manager also opens a session through the installed factory, so the factory has to be
 * set up first.
 */
#include "OVPrintMgr.h"

#include "StFakePrinting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Says what the test wants at each step and records the steps.
class RecordingPrintMgr : public OVPrintMgr
{
public:
    // The null argument is the document. Only a reference to steps is kept, so the vector must
    // outlive the manager.
    RecordingPrintMgr(const OVPrintSpec& spec, std::vector<std::string>& steps)
        : OVPrintMgr(spec, nullptr), mSteps(steps)
    {}

    bool DoPrintDialog() override
    {
        mSteps.push_back("dialog");
        return mDialogAnswer;
    }
    bool DoPrint() override
    {
        mSteps.push_back("print");
        return mPrintAnswer;
    }
    OVPrintSession& Session() { return GetPrintSession(); }

    bool mDialogAnswer = true;
    bool mPrintAnswer = true;

private:
    std::vector<std::string>& mSteps;
};

class OVPrintMgrTest : public ::testing::Test
{
protected:
    StFakePrintFactory mFactory;
    OVFakePrintLog mLog;
    std::vector<std::string> mSteps;
};

TEST_F(OVPrintMgrTest, PrintsOnlyAfterTheDialogSaysSo)
{
    // mDialog and mPrint are the scripted answers, mAnswer is what Print must return. In the first
    // row mPrint is true and the answer still false, because DoPrint is not reached.
    const struct
    {
        bool mDialog;
        bool mPrint;
        bool mAnswer;
        std::vector<std::string> mSteps;
    } cases[] = {
        {false, true, false, {"dialog"}},
        {true, true, true, {"dialog", "print"}},
        {true, false, false, {"dialog", "print"}},
    };
    for (const auto& c : cases) {
        // The vector belongs to the fixture and would otherwise carry the steps of the previous
        // case.
        mSteps.clear();
        RecordingPrintMgr manager(OVPrintSpec(new OVFakePrintSpecImp(mLog)), mSteps);
        manager.mDialogAnswer = c.mDialog;
        manager.mPrintAnswer = c.mPrint;
        EXPECT_EQ(manager.Print(), c.mAnswer);
        EXPECT_EQ(mSteps, c.mSteps);
    }
}

TEST_F(OVPrintMgrTest, OpensASessionForItsSpecAndEndsItWithItself)
{
    const OVPrintSpec spec(new OVFakePrintSpecImp(mLog));
    {
        RecordingPrintMgr manager(spec, mSteps);
        // ASSERT leaves the test here if no session was opened, before element 0 is read.
        ASSERT_EQ(mFactory->mSessionSpecs.size(), 1u);
        // Compares addresses: the session gets the very platform spec the caller holds, not a
        // duplicate.
        EXPECT_EQ(mFactory->mSessionSpecs[0], spec.GetImp());
        EXPECT_EQ(manager.GetPrintSpec().GetImp(), spec.GetImp());
        EXPECT_EQ(manager.GetDocument(), nullptr);
        EXPECT_TRUE(manager.Session().RunPrintDialog());
        EXPECT_EQ(mFactory->mLog.mSessionsDestroyed, 0);
    }
    // Sessions are counted in the factory's own log; mLog serves only the spec fakes.
    EXPECT_EQ(mFactory->mLog.mDialogs, 1);
    EXPECT_EQ(mFactory->mLog.mSessionsDestroyed, 1);
}

TEST_F(OVPrintMgrTest, WithoutASessionTheSessionDialogAnswersFalse)
{
    // Has to come before the manager is built, since the constructor is what opens the session.
    mFactory->mMakesSessions = false;
    RecordingPrintMgr manager(OVPrintSpec(new OVFakePrintSpecImp(mLog)), mSteps);
    EXPECT_EQ(manager.Session().GetImp(), nullptr);
    // An empty session answers false instead of asserting, so a manager without one acts as if the
    // dialog was cancelled.
    EXPECT_FALSE(manager.Session().RunPrintDialog());
}

TEST_F(OVPrintMgrTest, SetPrintSpecReplacesTheSpec)
{
    RecordingPrintMgr manager(OVPrintSpec(new OVFakePrintSpecImp(mLog)), mSteps);
    const OVPrintSpec other(new OVFakePrintSpecImp(mLog));
    manager.SetPrintSpec(other);
    EXPECT_EQ(manager.GetPrintSpec().GetImp(), other.GetImp());
}

} // namespace
