/*
 * Checks that notifications posted at the center come out in Qt as OMNotificationEvent objects.
 * The fixture installs the platform, which brings up center and bridge, and puts an event filter
 * on the bridge. A post passes through the bridge before it returns, and the filter notes name and
 * sender in mSeen for the test to read.
 */
#include "OMNotificationBridge.h"

#include "OMCorePlatform.h"
#include "OMNotificationEvent.h"
#include "OVGenericMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Seen
{
    QString mName;
    const void* mSender;
};

// A Qt observer of the program's notifications, as Qt code would write one.
class NotificationFilter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // This check makes the static_cast below valid; other events pass by unread.
        if (event->type() == OMNotificationEvent::GetEventType()) {
            auto* notification = static_cast<OMNotificationEvent*>(event);
            mSeen.push_back({notification->GetName(), notification->GetSender()});
        }
        return QObject::eventFilter(watched, event);
    }

    std::vector<Seen> mSeen;
};

class OMNotificationBridgeTest : public ::testing::Test
{
protected:
    OMNotificationBridgeTest()
    {
        // Install has to come first, because without the platform the bridge's Instance() is null.
        OMCorePlatform::Install();
        OMNotificationBridge::Instance()->installEventFilter(&mFilter);
    }
    // Runs while mFilter still exists. The last test has already called Remove by then, so a
    // second call must do no harm.
    ~OMNotificationBridgeTest() override { OMCorePlatform::Remove(); }

    static OVNotificationCenter& Center() { return *OVNotificationCenter::Instance(); }

    NotificationFilter mFilter;
    int mSender = 0;
};

TEST_F(OMNotificationBridgeTest, EveryPostReachesQtObserversBeforeItReturns)
{
    Center().Post("Text Changed", &mSender);
    ASSERT_EQ(mFilter.mSeen.size(), 1u);
    EXPECT_EQ(mFilter.mSeen[0].mName, QStringLiteral("Text Changed"));
    EXPECT_EQ(mFilter.mSeen[0].mSender, &mSender);

    Center().Post("Pane Activated");
    ASSERT_EQ(mFilter.mSeen.size(), 2u);
    EXPECT_EQ(mFilter.mSeen[1].mSender, nullptr);

    // The name crosses over from Mac OS Roman.
    Center().Post("Caf\x8E", &mSender);
    ASSERT_EQ(mFilter.mSeen.size(), 3u);
    // Byte 0x8E is e acute in Mac OS Roman, which is C3 A9 in UTF-8.
    EXPECT_EQ(mFilter.mSeen[2].mName, QString::fromUtf8("Caf\xC3\xA9"));
}

TEST_F(OMNotificationBridgeTest, SuspendedCenterStillPassesReadyMadeNotifications)
{
    // Suspension stops posts made by name, but a finished OVNotification still gets through to Qt.
    Center().SetSuspended(true);
    Center().Post("Text Changed", &mSender);
    EXPECT_TRUE(mFilter.mSeen.empty());

    const OVGenericMessage message("Font Changed");
    Center().Post(OVNotification(&message, &mSender));
    ASSERT_EQ(mFilter.mSeen.size(), 1u);
    EXPECT_EQ(mFilter.mSeen[0].mName, QStringLiteral("Font Changed"));
    EXPECT_EQ(mFilter.mSeen[0].mSender, &mSender);

    // Without a message the event is still sent, with an empty name and no sender.
    Center().Post(OVNotification(nullptr, nullptr));
    ASSERT_EQ(mFilter.mSeen.size(), 2u);
    EXPECT_EQ(mFilter.mSeen[1].mName, QString());
}

TEST_F(OMNotificationBridgeTest, PlatformInstallsAndRemovesTheBridgeWithTheCenter)
{
    EXPECT_NE(OVNotificationCenter::FindInstance(), nullptr);
    OMCorePlatform::Remove();
    EXPECT_EQ(OMNotificationBridge::Instance(), nullptr);
    EXPECT_EQ(OVNotificationCenter::FindInstance(), nullptr);
}

} // namespace
