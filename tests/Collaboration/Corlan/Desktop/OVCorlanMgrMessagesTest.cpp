/*
 * Checks the wording, icon, button set and missing parent of the box that reports a lost
 * connection, read back from a fake dialog factory.
 */
#include "CorlanDesktopTest.h"
#include "OVCorlanMgr.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

using OVCorlanMgrMessagesTest = CorlanDesktopTest;

TEST_F(OVCorlanMgrMessagesTest, ConnectionLostIsACriticalOKBoxWithoutAParent)
{
    // Declared before the call, so that the box lands in this factory's list.
    const StFakeDialogFactory dialogs;
    OVCorlanMgr::ShowConnectionLost();
    // A fatal check, because the next line indexes the list.
    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
    EXPECT_FALSE(box.mExtended);
    EXPECT_EQ(box.mMessage, "Connection Lost");
    EXPECT_EQ(box.mInformative, "You will be signed out of Orvane Connect and changes will be "
                                "saved locally until you sign back in.");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_TRUE(box.mType.IsSameAs(kStopDialogType));
    EXPECT_EQ(box.mParent, nullptr);
    EXPECT_EQ(box.mFirstTitle, "");
    EXPECT_EQ(box.mSecondTitle, "");
}
