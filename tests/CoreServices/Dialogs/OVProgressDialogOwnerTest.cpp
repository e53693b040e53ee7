/*
 * Checks an object that holds a progress dialog open for as long as it lives. The owner requests a
 * started dialog on construction, passes texts and cancel queries on to it, and destroys it at the
 * end of its scope. When no dialog can be created, the same calls must be harmless.
 */
#include "OVProgressDialogOwner.h"

#include "StFakeDialogFactory.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class OVProgressDialogOwnerTest : public ::testing::Test
{
protected:
    StTestNotificationCenter mCenter;
    StFakeDialogFactory mDialogs;
};

TEST_F(OVProgressDialogOwnerTest, KeepsAStartedDialogWithoutARangeWhileItLives)
{
    {
        // The owner takes the message first and the title second, while the request is logged with
        // the title first.
        OVProgressDialogOwner owner("Comparing scripts", "Compare");
        EXPECT_THAT(mDialogs.Factory().mRequests,
                    ElementsAre("CreateStartedProgressDialog Compare Comparing scripts"));
        EXPECT_EQ(owner.GetDialog(), mDialogs.Factory().mLastDialog);
        owner.SetText("Matching words");
        EXPECT_FALSE(owner.IsCancelled());
        // The flag is changed after a first query, which shows that the owner asks the dialog each
        // time instead of remembering an answer.
        mDialogs.Factory().mLastDialog->mCancelled = true;
        EXPECT_TRUE(owner.IsCancelled());
        EXPECT_EQ(mDialogs.mLog.mDestroyed, 0);
    }
    EXPECT_THAT(mDialogs.mLog.mCalls,
                ElementsAre("SetRange 0..0", "SetText Compare", "SetText Matching words"));
    EXPECT_EQ(mDialogs.mLog.mDestroyed, 1);
}

TEST_F(OVProgressDialogOwnerTest, WithoutADialogDoesNothing)
{
    mDialogs.Factory().mFailCreation = true;
    {
        OVProgressDialogOwner owner("Comparing scripts", "Compare");
        EXPECT_EQ(owner.GetDialog(), nullptr);
        owner.SetText("Matching words");
        EXPECT_FALSE(owner.IsCancelled());
    }
    EXPECT_EQ(mDialogs.mLog.mDestroyed, 0);
}

} // namespace
