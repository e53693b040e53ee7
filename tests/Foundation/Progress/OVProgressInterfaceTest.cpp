/*
 * Checks how a progress display turns posted notifications into calls on itself. The fixture posts
 * start and increment messages through a test notification center, and fake displays write what
 * they are asked to do into one shared log, whose order the tests compare. A display starts to
 * listen when it is built and stops when it is destroyed, so the tests control who listens by the
 * lifetime of their local displays.
 */
#include "OVProgressInterface.h"

#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVProgressNotificationNames.h"
#include "OVStartProgressMessage.h"
#include "StFakeDialogFactory.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class OVProgressInterfaceTest : public ::testing::Test
{
protected:
    // The notification carries only the address of this local message, so the message has to stay
    // alive until Post returns.
    void PostStart(const std::string& text, OVProgressRange range, const void* sender = nullptr)
    {
        const OVProgressMessages::OVStartProgressMessage message(text, range);
        mCenter.Center().Post(OVNotification(&message, sender));
    }
    void PostIncrement(int amount, const std::string& text)
    {
        const OVProgressMessages::OVIncrementProgressMessage message(amount, text);
        mCenter.Center().Post(OVNotification(&message, nullptr));
    }

    StTestNotificationCenter mCenter;
    OVFakeProgressLog mLog;
};

TEST_F(OVProgressInterfaceTest, MessagesCarryTheirNamesAndFields)
{
    const OVProgressMessages::OVStartProgressMessage start("Saving", {2, 40});
    EXPECT_EQ(start.GetName(), "Start Progress");
    EXPECT_EQ(start.GetText(), "Saving");
    EXPECT_EQ(start.GetRange(), (OVProgressRange{2, 40}));
    EXPECT_EQ(start.GetArgument(), "");

    const OVProgressMessages::OVIncrementProgressMessage increment(7, "Page 3");
    EXPECT_EQ(increment.GetName(), "Increment Progress");
    EXPECT_EQ(increment.GetAmount(), 7);
    EXPECT_EQ(increment.GetText(), "Page 3");
    EXPECT_EQ(increment.GetArgument(), "");
}

TEST_F(OVProgressInterfaceTest, FollowsTheProgressNotificationsOfEverySender)
{
    // Building the display is enough to make it listen; nothing registers it by hand.
    OVFakeProgressDialog display(mLog);
    // Only the address matters: a display has to follow a start posted by some sender as well as
    // the increments posted with none.
    int sender = 0;
    PostStart("Saving", {0, 40}, &sender);
    PostIncrement(5, "");
    PostIncrement(3, "Page 2");
    mCenter.Center().Post(OVProgressMessages::kStopProgress);
    // A start gives the range and then the text. The increment of 5 has an empty text and so
    // leaves the caption alone, while the increment of 3 also sets it. The stop arrives as
    // SetValue 100, although the range ended at 40.
    EXPECT_THAT(mLog.mCalls, ElementsAre("SetRange 0..40", "SetText Saving", "Increment 5",
                                         "Increment 3", "SetText Page 2", "SetValue 100"));
}

TEST_F(OVProgressInterfaceTest, IgnoresOtherMessagesAndNames)
{
    OVFakeProgressDialog display(mLog);
    // The right names on plain messages carry no progress.
    mCenter.Center().Post(OVProgressMessages::kStartProgress);
    // The text "12" must not be taken for an amount: without an increment message behind it, the
    // name alone moves nothing.
    mCenter.Center().Post(OVProgressMessages::kIncrementProgress, "12", nullptr);
    mCenter.Center().Post("Text Changed");
    EXPECT_THAT(mLog.mCalls, IsEmpty());
}

TEST_F(OVProgressInterfaceTest, StartSetsTheRangeThenTheCaption)
{
    OVFakeProgressDialog display(mLog);
    // An empty range is passed on as it is, and calling Start directly gives the same order as a
    // posted start.
    display.Start("Reading", {0, 0});
    EXPECT_THAT(mLog.mCalls, ElementsAre("SetRange 0..0", "SetText Reading"));
}

TEST_F(OVProgressInterfaceTest, EveryDisplayFollowsUntilItIsDestroyed)
{
    OVFakeProgressDialog kept(mLog);
    auto gone = std::make_unique<OVFakeProgressDialog>(mLog);
    PostIncrement(1, "");
    // Both displays write to the same log, so one post leaves two entries.
    EXPECT_EQ(mLog.mCalls.size(), 2u);

    gone.reset();
    mLog.mCalls.clear();
    PostIncrement(1, "");
    EXPECT_THAT(mLog.mCalls, ElementsAre("Increment 1"));
}

TEST_F(OVProgressInterfaceTest, DisplayOutlivingTheCenterLeavesQuietly)
{
    auto display = std::make_unique<OVFakeProgressDialog>(mLog);
    // The center goes first here. The display's destructor has to cope with that and must not
    // bring a new center into being just to leave it, which the null instance below proves.
    OVNotificationCenter::DeleteInstance();
    display.reset();
    EXPECT_EQ(OVNotificationCenter::FindInstance(), nullptr);
}

} // namespace
