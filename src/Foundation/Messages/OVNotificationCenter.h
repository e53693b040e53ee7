#pragma once

#include "OVAbstractSingleton.h"
#include "OVPeriodicAction.h"
#include "OVPeriodicActionInvoker.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct OVNotification;
class OVObserver;

// Delivers named notifications to the observers registered for the name,
// for every sender or for one. A post is delivered at once, in the caller's
// call; queued notifications are merged per sender and name and delivered
// on the centre's own one-second tick, which runs only while something is
// queued. Main thread only.
class OVNotificationCenter : public OVPeriodicAction,
                             public OVAbstractSingleton<OVNotificationCenter>
{
public:
    // Sees every immediate post before the observers do, even while the
    // centre is suspended (for ready-made notifications); the platform uses
    // it to pass posts on to its own observers.
    using Mirror = std::function<void(const OVNotification&)>;

    static constexpr int kTickMilliseconds = 1000;

    // Asks the periodic-action factory, which must be installed, for the
    // repeating tick.
    OVNotificationCenter();
    ~OVNotificationCenter() override;

    OVNotificationCenter(const OVNotificationCenter&) = delete;
    OVNotificationCenter& operator=(const OVNotificationCenter&) = delete;

    // The process-wide centre, built on first use.
    static OVNotificationCenter* Instance();
    // The process-wide centre, or null when none is built; never builds one.
    static OVNotificationCenter* FindInstance();

    // Registers the observer for the name, from the one sender or, with a
    // null sender, from every sender. A registration for every sender
    // replaces the observer's registrations for single senders of that name
    // and makes later ones for that name redundant. During a delivery the
    // change waits until the outermost delivery ends.
    void AddObserver(OVObserver* observer, const std::string& name, const void* sender = nullptr);
    // Takes back the observer's registrations for the name, whatever their
    // sender; an empty name takes back all of them. During a delivery the
    // observer hears nothing more from the delivery in progress.
    void RemoveObserver(OVObserver* observer, const std::string& name);

    // Delivers a generic message with the name (and argument) from the
    // sender; the message lives only for the call. Does nothing at all while
    // suspended.
    void Post(const std::string& name, const void* sender);
    void Post(const std::string& name, std::nullptr_t)
    {
        Post(name, static_cast<const void*>(nullptr));
    }
    void Post(const std::string& name) { Post(name, static_cast<const void*>(nullptr)); }
    void Post(const std::string& name, const std::string& argument, const void* sender);
    // A text where the sender belongs is a mistake: use the argument form.
    void Post(const std::string& name, const char* sender) = delete;
    // Delivers a notification whose message the caller owns. While
    // suspended, only the mirror sees it.
    void Post(const OVNotification& notification);

    // Queues the notification for the next tick unless it waits already.
    void QueueNotification(const std::string& name, const void* sender);
    // Takes the notification off the queue; answers how many entries went (0 or 1).
    int DequeueNotification(const std::string& name, const void* sender);

    // While suspended, posts are dropped, not kept for later.
    void SetSuspended(bool suspended) { mSuspended = suspended; }
    bool IsSuspended() const { return mSuspended; }

    void SetMirror(Mirror mirror) { mMirror = std::move(mirror); }

    // The tick: posts the queued notifications, by sender, then name.
    // Notifications queued meanwhile wait for the next tick.
    void DoPeriodicAction() override;
    // True while notifications wait in the queue.
    bool HasPendingWork() const override { return !mQueue.empty(); }

private:
    struct Registration
    {
        OVObserver* mObserver;
        const void* mSender;
    };
    // Delivery goes by observer address, then sender, within one name.
    struct RegistrationOrder
    {
        bool operator()(const Registration& a, const Registration& b) const;
    };
    using Registrations = std::set<Registration, RegistrationOrder>;

    struct Queued
    {
        std::string mName;
        const void* mSender;
    };
    struct QueuedOrder
    {
        bool operator()(const Queued& a, const Queued& b) const;
    };

    enum class ChangeKind
    {
        kAdd,
        kRemove
    };
    struct PendingChange
    {
        ChangeKind mKind;
        const void* mSender;
        std::string mName;
        OVObserver* mObserver;
    };

    // Raises the delivery depth for one delivery and lowers it again however
    // the delivery ends, applying the changes that waited for the outermost
    // one.
    class StDelivery
    {
    public:
        explicit StDelivery(OVNotificationCenter& center);
        ~StDelivery();
        StDelivery(const StDelivery&) = delete;
        StDelivery& operator=(const StDelivery&) = delete;

    private:
        OVNotificationCenter& mCenter;
    };

    void AddRegistration(OVObserver* observer, const std::string& name, const void* sender);
    void RemoveRegistrations(OVObserver* observer, const std::string& name);
    static void RemoveObserverFrom(Registrations& registrations, OVObserver* observer);
    bool HasPendingRemoval(const OVObserver* observer) const;
    void ApplyPendingChanges();

    bool mSuspended = false;
    std::map<std::string, Registrations> mRegistry;
    std::set<Queued, QueuedOrder> mQueue;
    std::vector<PendingChange> mPendingChanges;
    int mDeliveryDepth = 0;
    bool mTickRunning = false;
    Mirror mMirror;
    std::unique_ptr<OVPeriodicActionInvoker> mTick;
};
