/*
 * Runs the notification queue on the platform's own timer instead of calling the tick by hand.
 * Notifications queued with the same name and sender merge into one entry, and the event loop
 * later delivers what is left to the registered recorder.
 */
#include "OVNotificationCenter.h"

#include "EventLoopTestSupport.h"
#include "OMApp.h"
#include "OMCorePlatform.h"
#include "OVEvent.h"
#include "OVNotification.h"
#include "OVObserver.h"
#include "OVTestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

class PlatformTestApp : public OMApp, public OVTestApp
{
};

class NameRecorder : public OVObserver
{
public:
    void Notify(const OVNotification& notification) override
    {
        mNames.push_back(notification.GetName());
        mSenders.push_back(notification.mSender);
    }

    std::vector<std::string> mNames;
    std::vector<const void*> mSenders;
};

TEST(OMNotificationCenterTickTest, QueuedNotificationsArriveMergedOnTheOneSecondTick)
{
    // The inner block ends before Remove, so the recorder is unregistered and the app destroyed
    // while the center still exists.
    OMCorePlatform::Install();
    {
        PlatformTestApp app; // lets periodic actions through the typing gate
        OVEvent event;       // the last user event was not a key
        OVNotificationCenter& center = *OVNotificationCenter::Instance();
        NameRecorder recorder;
        center.AddObserver(&recorder, "X");
        center.AddObserver(&recorder, "Y");
        int sender = 0;

        // Four calls leave two entries, X and Y, both from the same sender.
        for (int i = 0; i < 3; ++i)
            center.QueueNotification("X", &sender);
        center.QueueNotification("Y", &sender);
        // Queueing delivers nothing by itself; that takes a running event loop.
        EXPECT_TRUE(recorder.mNames.empty());
        // One tick a second; a loaded machine may run it late.
        ProcessEventsUntil([&] { return recorder.mNames.size() >= 2; }, 10000);

        EXPECT_THAT(recorder.mNames, ElementsAre("X", "Y"));
        EXPECT_THAT(recorder.mSenders, ElementsAre(&sender, &sender));
        EXPECT_FALSE(center.HasPendingWork());
        // The empty name takes back the registrations for both X and Y.
        center.RemoveObserver(&recorder, "");
    }
    OMCorePlatform::Remove();
}

} // namespace
