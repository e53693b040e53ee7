/*
 * Checks the notification center: registration by name and sender, immediate posts, the queue, the
 * mirror and suspension. A post first calls the mirror, then the matching observers in address
 * order, all before it returns. Queued notifications are merged by name and sender and wait for
 * DoPeriodicAction, which the tests call by hand in place of a timer. During a delivery removals
 * act at once, while new registrations wait until the outermost post has ended.
 */
#include "OVNotificationCenter.h"

#include "OVAssert.h"
#include "OVGenericMessage.h"
#include "OVNotification.h"
#include "OVObserver.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// One observed call. The texts are copied out of the notification; the two pointers serve only to
// identify observer and sender.
struct Delivery
{
    const OVObserver* mObserver;
    std::string mName;
    std::string mArgument;
    const void* mSender;

    // Compares all four fields, so ElementsAre can match whole deliveries.
    bool operator==(const Delivery&) const = default;
};

// Counts its notifications, writes them to a shared log when it has one and
// runs mOnNotify after that.
class RecordingObserver : public OVObserver
{
public:
    void Notify(const OVNotification& notification) override
    {
        // Counted before the callback runs, so a call whose callback throws still counts.
        ++mCount;
        if (mLog)
            mLog->push_back(
                {this, notification.GetName(), notification.GetArgument(), notification.mSender});
        if (mOnNotify)
            mOnNotify(notification);
    }

    int mCount = 0;
    std::vector<Delivery>* mLog = nullptr;
    std::function<void(const OVNotification&)> mOnNotify;
};

class OVNotificationCenterTest : public ::testing::Test
{
protected:
    OVNotificationCenter& Center() const { return mCenter.Center(); }

    StTestNotificationCenter mCenter;
    // Stand-ins for sending objects; only their addresses matter.
    char mSenders[3] = {};
    // The three point into one array, so A < B < C. The test of the queue's order relies on that.
    const void* A = &mSenders[0];
    const void* B = &mSenders[1];
    const void* C = &mSenders[2];
};

TEST_F(OVNotificationCenterTest, TicksEverySecondThroughThePeriodicActionFactory)
{
    // Building the center asks the factory for a repeating action on the center itself.
    EXPECT_EQ(mCenter.Factory().mLastAction, &Center());
    EXPECT_EQ(mCenter.Factory().mLastPeriod, 1000);
    EXPECT_TRUE(mCenter.Factory().mLastRepeats);
    // The tick waits while the user types.
    EXPECT_FALSE(Center().RunsWhileTyping());
    EXPECT_EQ(OVNotificationCenter::Instance(), &Center());
}

TEST(OVNotificationCenterInstanceTest, NeedsThePeriodicActionFactoryToBeBuilt)
{
    // Both singletons are deleted first, so the result does not depend on which tests ran before.
    OVNotificationCenter::DeleteInstance();
    OVPeriodicActionFactory::DeleteInstance();
    EXPECT_EQ(OVNotificationCenter::FindInstance(), nullptr);
    EXPECT_THROW(OVNotificationCenter::Instance(), OVAssert);
    // The failed attempt must not leave an instance behind.
    EXPECT_EQ(OVNotificationCenter::FindInstance(), nullptr);
}

TEST_F(OVNotificationCenterTest, ObserverForOneSenderHearsOnlyThatSender)
{
    struct Case
    {
        const char* mLabel;
        const void* mRegistered;
        const void* mPosted;
        bool mDelivered;
    };
    // Null means different things on the two sides: registered, it stands for every sender;
    // posted, it means no sender, which only a registration for every sender matches.
    const Case cases[] = {
        {"for A, from A", A, A, true},           {"for A, from B", A, B, false},
        {"for A, from none", A, nullptr, false}, {"for all, from A", nullptr, A, true},
        {"for all, from B", nullptr, B, true},   {"for all, from none", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLabel);
        RecordingObserver observer;
        Center().AddObserver(&observer, "Text Changed", c.mRegistered);
        Center().Post("Text Changed", c.mPosted);
        // A second name that nobody registered for must not raise the count.
        Center().Post("Text Deleted", c.mPosted);
        EXPECT_EQ(observer.mCount, c.mDelivered ? 1 : 0);
        Center().RemoveObserver(&observer, "");
    }
}

TEST_F(OVNotificationCenterTest, RegistrationForEverySenderReplacesThoseForOneSender)
{
    RecordingObserver observer;
    // Posts once from a count of zero, so the result is the number of registrations that matched.
    const auto countFrom = [&](const void* sender) {
        observer.mCount = 0;
        Center().Post("N", sender);
        return observer.mCount;
    };

    Center().AddObserver(&observer, "N", A);
    // Registrations for single senders add up: A and B are now heard, C is not.
    Center().AddObserver(&observer, "N", B);
    EXPECT_EQ(countFrom(A), 1);
    EXPECT_EQ(countFrom(B), 1);
    EXPECT_EQ(countFrom(C), 0);

    // One registration is left: a post from A arrives once, not twice.
    Center().AddObserver(&observer, "N", nullptr);
    EXPECT_EQ(countFrom(A), 1);
    EXPECT_EQ(countFrom(B), 1);
    EXPECT_EQ(countFrom(C), 1);

    // Covered already: nothing changes.
    Center().AddObserver(&observer, "N", C);
    EXPECT_EQ(countFrom(C), 1);
    EXPECT_EQ(countFrom(nullptr), 1);

    // Registering the same thing twice keeps one registration.
    RecordingObserver other;
    Center().AddObserver(&other, "N", A);
    Center().AddObserver(&other, "N", A);
    other.mCount = 0;
    Center().Post("N", A);
    EXPECT_EQ(other.mCount, 1);
    Center().RemoveObserver(&other, "");
}

TEST_F(OVNotificationCenterTest, RemovalTakesBackOneNameWhateverTheSenderOrEveryName)
{
    RecordingObserver observer;
    Center().AddObserver(&observer, "N", A);
    Center().AddObserver(&observer, "N", B);
    Center().AddObserver(&observer, "M", nullptr);
    Center().AddObserver(&observer, "L", C);

    // Removal takes no sender, so the registrations for A and for B both go.
    Center().RemoveObserver(&observer, "N");
    Center().Post("N", A);
    Center().Post("N", B);
    EXPECT_EQ(observer.mCount, 0);
    Center().Post("M", A);
    EXPECT_EQ(observer.mCount, 1);

    // The empty name stands for every name, so M and L both fall silent and the count stays at 1.
    Center().RemoveObserver(&observer, "");
    Center().Post("M", A);
    Center().Post("L", C);
    EXPECT_EQ(observer.mCount, 1);
}

TEST_F(OVNotificationCenterTest, DeliversInTheOrderOfTheObserversAddresses)
{
    std::vector<Delivery> log;
    RecordingObserver observers[5];
    // Registered from the highest address down, with even indexes for every sender and odd ones
    // for A. Both kinds must come out in one common address order, not one group after the other.
    for (int i = 4; i >= 0; --i) {
        observers[i].mLog = &log;
        Center().AddObserver(&observers[i], "X", i % 2 == 0 ? nullptr : A);
    }
    Center().Post("X", "payload", A);

    // Stops the test here if calls are missing, since the loop below indexes five entries.
    ASSERT_EQ(log.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(log[i].mObserver, &observers[i]) << i;
        EXPECT_EQ(log[i].mArgument, "payload");
        EXPECT_EQ(log[i].mSender, A);
    }
    for (RecordingObserver& observer : observers)
        Center().RemoveObserver(&observer, "");
}

TEST_F(OVNotificationCenterTest, RemovalDuringAPostSilencesTheObserverAtOnce)
{
    RecordingObserver observers[2];
    // The first removes the second, which would be called after it.
    observers[0].mOnNotify = [&](const OVNotification&) {
        // Unlike the message dispatcher, which still calls a handler removed during a dispatch,
        // the center skips the observer in the post already running.
        Center().RemoveObserver(&observers[1], "X");
    };
    Center().AddObserver(&observers[0], "X");
    Center().AddObserver(&observers[1], "X");
    Center().Post("X");
    EXPECT_EQ(observers[0].mCount, 1);
    EXPECT_EQ(observers[1].mCount, 0);
    Center().Post("X");
    EXPECT_EQ(observers[1].mCount, 0);

    // One that removes itself and posts again inside its own Notify is
    // not called by the inner post.
    RecordingObserver self;
    self.mOnNotify = [&](const OVNotification&) {
        // If this removal waited for the end of the post, the inner post would call this observer
        // again, and so on without end.
        Center().RemoveObserver(&self, "");
        Center().Post("Y");
    };
    Center().AddObserver(&self, "Y");
    Center().Post("Y");
    EXPECT_EQ(self.mCount, 1);
    Center().RemoveObserver(&observers[0], "");
}

TEST_F(OVNotificationCenterTest, RegistrationDuringAPostTakesEffectAfterTheOutermostPost)
{
    RecordingObserver observers[2];
    observers[0].mOnNotify = [&](const OVNotification& notification) {
        if (notification.GetName() != "Outer")
            return;
        Center().AddObserver(&observers[1], "Outer");
        Center().AddObserver(&observers[1], "Inner");
        // Starts after the registration for "Inner" but still within the outer post, so the new
        // observer does not hear it.
        Center().Post("Inner");
    };
    Center().AddObserver(&observers[0], "Outer");
    Center().Post("Outer");
    EXPECT_EQ(observers[1].mCount, 0);

    // Cleared so that the next "Outer" does not register the second observer again.
    observers[0].mOnNotify = nullptr;
    Center().Post("Inner");
    EXPECT_EQ(observers[1].mCount, 1);
    Center().Post("Outer");
    EXPECT_EQ(observers[1].mCount, 2);
    Center().RemoveObserver(&observers[0], "");
    Center().RemoveObserver(&observers[1], "");
}

TEST_F(OVNotificationCenterTest, ObserverThatThrowsLeavesTheCenterUsable)
{
    RecordingObserver thrower;
    RecordingObserver added;
    RecordingObserver later;
    // Asks for one change of each kind and then throws, so Post has to finish its bookkeeping
    // while the exception passes through.
    thrower.mOnNotify = [&](const OVNotification&) {
        Center().AddObserver(&added, "X");
        Center().RemoveObserver(&thrower, "X");
        throw std::runtime_error("observer failed");
    };
    Center().AddObserver(&thrower, "X");
    EXPECT_THROW(Center().Post("X"), std::runtime_error);

    // The changes asked for before the throw are applied...
    Center().Post("X");
    EXPECT_EQ(thrower.mCount, 1);
    EXPECT_EQ(added.mCount, 1);
    // ...and registrations made now take effect at once, outside a delivery.
    Center().AddObserver(&later, "Z");
    // If the throw had left the center believing it was still delivering, this registration would
    // be held back and the count would stay at 0.
    Center().Post("Z");
    EXPECT_EQ(later.mCount, 1);
    Center().RemoveObserver(&added, "");
    Center().RemoveObserver(&later, "");
}

TEST_F(OVNotificationCenterTest, QueueKeepsOneOfEachNameAndSenderUntilTheTick)
{
    std::vector<Delivery> log;
    RecordingObserver observer;
    observer.mLog = &log;
    Center().AddObserver(&observer, "X");

    EXPECT_FALSE(Center().HasPendingWork());
    for (int i = 0; i < 3; ++i)
        Center().QueueNotification("X", A);
    EXPECT_TRUE(Center().HasPendingWork());
    EXPECT_TRUE(log.empty());

    Center().DoPeriodicAction();
    // Three equal calls leave one delivery. Its argument is empty, as the queue is given only a
    // name and a sender.
    EXPECT_THAT(log, ElementsAre(Delivery{&observer, "X", "", A}));
    EXPECT_FALSE(Center().HasPendingWork());
    // The first tick emptied the queue, so this one adds nothing to the log.
    Center().DoPeriodicAction();
    EXPECT_EQ(log.size(), 1u);
    Center().RemoveObserver(&observer, "");
}

TEST_F(OVNotificationCenterTest, QueuedNotificationsGoOutBySenderThenName)
{
    std::vector<Delivery> log;
    RecordingObserver observer;
    observer.mLog = &log;
    for (const char* name : {"A", "X", "Y"})
        Center().AddObserver(&observer, name);

    // Queued as X from B, X from A, A from B, Y from A. Sorted by sender address and then by name,
    // that becomes X and Y from A, then A and X from B.
    Center().QueueNotification("X", B);
    Center().QueueNotification("X", A);
    Center().QueueNotification("A", B);
    Center().QueueNotification("Y", A);
    Center().DoPeriodicAction();

    EXPECT_THAT(log, ElementsAre(Delivery{&observer, "X", "", A}, Delivery{&observer, "Y", "", A},
                                 Delivery{&observer, "A", "", B}, Delivery{&observer, "X", "", B}));
    Center().RemoveObserver(&observer, "");
}

TEST_F(OVNotificationCenterTest, DequeuedNotificationIsNotDelivered)
{
    RecordingObserver observer;
    Center().AddObserver(&observer, "X");
    Center().QueueNotification("X", A);
    Center().QueueNotification("X", B);
    // Returns how many entries were taken out: 1 at first, 0 once the entry is gone.
    EXPECT_EQ(Center().DequeueNotification("X", A), 1);
    EXPECT_EQ(Center().DequeueNotification("X", A), 0);
    // Name and sender must both match; B has an entry, but under X.
    EXPECT_EQ(Center().DequeueNotification("Y", B), 0);
    Center().DoPeriodicAction();
    // Only X from B was left to deliver.
    EXPECT_EQ(observer.mCount, 1);
    Center().RemoveObserver(&observer, "");
}

TEST_F(OVNotificationCenterTest, NotificationQueuedDuringTheTickWaitsForTheNextTick)
{
    RecordingObserver observer;
    // Queues Y while the tick is delivering X. A tick handles only what was waiting when it began,
    // so an observer that keeps queueing cannot hold it up forever.
    observer.mOnNotify = [&](const OVNotification& notification) {
        if (notification.GetName() == "X")
            Center().QueueNotification("Y", A);
    };
    Center().AddObserver(&observer, "X");
    Center().AddObserver(&observer, "Y");
    Center().QueueNotification("X", A);

    Center().DoPeriodicAction();
    EXPECT_EQ(observer.mCount, 1);
    EXPECT_TRUE(Center().HasPendingWork());
    Center().DoPeriodicAction();
    EXPECT_EQ(observer.mCount, 2);
    Center().RemoveObserver(&observer, "");
}

TEST_F(OVNotificationCenterTest, TickThatThrowsKeepsTheRestForTheNextTick)
{
    RecordingObserver observer;
    // Makes only the first delivery throw, the one from A.
    bool fail = true;
    observer.mOnNotify = [&](const OVNotification&) {
        if (fail) {
            fail = false;
            throw std::runtime_error("observer failed");
        }
    };
    Center().AddObserver(&observer, "X");
    Center().QueueNotification("X", A);
    Center().QueueNotification("X", B);

    EXPECT_THROW(Center().DoPeriodicAction(), std::runtime_error);
    EXPECT_EQ(observer.mCount, 1);
    // X from B is still waiting, but X from A is not tried again: the total ends at 2, where a
    // retry would make it 3.
    EXPECT_TRUE(Center().HasPendingWork());
    Center().DoPeriodicAction();
    EXPECT_EQ(observer.mCount, 2);
    EXPECT_FALSE(Center().HasPendingWork());
    Center().RemoveObserver(&observer, "");
}

TEST_F(OVNotificationCenterTest, MirrorSeesEveryImmediatePostBeforeTheObservers)
{
    std::vector<std::string> order;
    std::vector<const void*> mirroredSenders;
    Center().SetMirror([&](const OVNotification& notification) {
        order.push_back("mirror " + notification.GetName());
        mirroredSenders.push_back(notification.mSender);
    });
    RecordingObserver observer;
    observer.mOnNotify = [&](const OVNotification& notification) {
        order.push_back("observer " + notification.GetName());
    };
    Center().AddObserver(&observer, "X");

    Center().Post("X", A);
    // Nobody observes this name, yet the mirror still gets it.
    Center().Post("Unobserved", "text", B);
    const OVGenericMessage message("X");
    Center().Post(OVNotification(&message, nullptr));
    // Queueing does not reach the mirror; the tick's delivery does, which puts C last among the
    // senders.
    Center().QueueNotification("X", C);
    Center().DoPeriodicAction();

    // Four notifications reach the mirror and three of them the observer, each time after the
    // mirror.
    EXPECT_THAT(order, ElementsAre("mirror X", "observer X", "mirror Unobserved", "mirror X",
                                   "observer X", "mirror X", "observer X"));
    EXPECT_THAT(mirroredSenders, ElementsAre(A, B, nullptr, C));
    Center().RemoveObserver(&observer, "");
}

TEST_F(OVNotificationCenterTest, SuspendedCenterDropsPostsByName)
{
    std::vector<std::string> mirrored;
    Center().SetMirror(
        [&](const OVNotification& notification) { mirrored.push_back(notification.GetName()); });
    RecordingObserver observer;
    Center().AddObserver(&observer, "X");
    Center().AddObserver(&observer, "Ready");

    // Covers both forms of posting by name as well as the queue; none of them reaches mirror or
    // observer.
    Center().SetSuspended(true);
    EXPECT_TRUE(Center().IsSuspended());
    Center().Post("X", A);
    Center().Post("X", "argument", A);
    Center().QueueNotification("X", B);
    Center().DoPeriodicAction();
    const OVGenericMessage message("Ready");
    // A finished notification still goes to the mirror while suspended, but not to the observer
    // registered for "Ready".
    Center().Post(OVNotification(&message, A));
    EXPECT_EQ(observer.mCount, 0);
    EXPECT_THAT(mirrored, ElementsAre("Ready"));

    // Nothing was kept for later.
    Center().SetSuspended(false);
    // Had the notification queued during suspension been kept, this tick would deliver it.
    Center().DoPeriodicAction();
    EXPECT_EQ(observer.mCount, 0);
    Center().Post("X", A);
    EXPECT_EQ(observer.mCount, 1);
    Center().RemoveObserver(&observer, "");
}

TEST_F(OVNotificationCenterTest, NotificationWithoutAMessageGoesToTheEmptyName)
{
    RecordingObserver observer;
    RecordingObserver other;
    // For registration the empty name is an ordinary name, not a wildcard, and a notification
    // without a message carries exactly that name. In RemoveObserver it stands for every name.
    Center().AddObserver(&observer, "");
    Center().AddObserver(&other, "X");
    Center().Post(OVNotification(nullptr, A));
    EXPECT_EQ(observer.mCount, 1);
    EXPECT_EQ(other.mCount, 0);
    Center().RemoveObserver(&observer, "");
    Center().RemoveObserver(&other, "");
}

} // namespace
