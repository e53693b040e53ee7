/*
 * Files observers by notification name and calls the matching ones within the poster's own call.
 * Posting by name wraps the name in a generic message and goes on to the Post that takes a
 * notification, which looks up the registry. StDelivery counts nested deliveries; while the count
 * is above zero, AddObserver and RemoveObserver only note their change, and the end of the
 * outermost delivery applies it. Queued notifications take the same path once DoPeriodicAction
 * posts them. The periodic-action factory must be installed before the centre is built.
 */
#include "OVNotificationCenter.h"

#include "OVAssert.h"
#include "OVGenericMessage.h"
#include "OVNotification.h"
#include "OVObserver.h"
#include "OVPeriodicActionFactory.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace {

// Clears a flag however the scope ends.
class StFlag
{
public:
    explicit StFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~StFlag() { mFlag = false; }
    StFlag(const StFlag&) = delete;
    StFlag& operator=(const StFlag&) = delete;

private:
    bool& mFlag;
};

} // namespace

bool OVNotificationCenter::RegistrationOrder::operator()(const Registration& a,
                                                         const Registration& b) const
{
    // std::less gives a total order even for unrelated pointers, which the built-in comparison
    // does not promise. Sorting by observer first keeps one observer's registrations side by side,
    // as RemoveObserverFrom needs.
    std::less<const void*> less;
    if (a.mObserver != b.mObserver)
        return less(a.mObserver, b.mObserver);
    return less(a.mSender, b.mSender);
}

bool OVNotificationCenter::QueuedOrder::operator()(const Queued& a, const Queued& b) const
{
    // Two entries with the same sender and name compare as equal, which is how the set merges
    // repeated queueing into one.
    const auto senderA = reinterpret_cast<std::uintptr_t>(a.mSender);
    const auto senderB = reinterpret_cast<std::uintptr_t>(b.mSender);
    if (senderA != senderB)
        return senderA < senderB;
    return a.mName < b.mName;
}

OVNotificationCenter::StDelivery::StDelivery(OVNotificationCenter& center) : mCenter(center)
{
    // A post made by an observer nests: the depth goes from 1 to 2 and back to 1, and noted
    // changes still wait for 0.
    ++mCenter.mDeliveryDepth;
}

OVNotificationCenter::StDelivery::~StDelivery()
{
    // Also when an observer throws: the centre must not stay in delivery
    // for ever, holding back every later registration.
    if (--mCenter.mDeliveryDepth == 0)
        mCenter.ApplyPendingChanges();
}

OVNotificationCenter::OVNotificationCenter()
{
    OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance();
    OV_ASSERT(factory != nullptr);
    mTick = factory->CreateRepeating(this, kTickMilliseconds);
}

OVNotificationCenter::~OVNotificationCenter()
{
    // Stop the timer before the rest of the centre goes.
    mTick.reset();
}

OVNotificationCenter* OVNotificationCenter::Instance()
{
    OVNotificationCenter* center = FindInstance();
    if (!center) {
        center = new OVNotificationCenter;
        SetInstance(center);
    }
    return center;
}

OVNotificationCenter* OVNotificationCenter::FindInstance()
{
    return OVAbstractSingleton<OVNotificationCenter>::Instance();
}

void OVNotificationCenter::AddObserver(OVObserver* observer, const std::string& name,
                                       const void* sender)
{
    if (mDeliveryDepth > 0)
        mPendingChanges.push_back({ChangeKind::kAdd, sender, name, observer});
    else
        AddRegistration(observer, name, sender);
}

void OVNotificationCenter::RemoveObserver(OVObserver* observer, const std::string& name)
{
    if (mDeliveryDepth > 0)
        mPendingChanges.push_back({ChangeKind::kRemove, nullptr, name, observer});
    else
        RemoveRegistrations(observer, name);
}

void OVNotificationCenter::AddRegistration(OVObserver* observer, const std::string& name,
                                           const void* sender)
{
    Registrations& registrations = mRegistry[name];
    // A registration for every sender covers any for one sender.
    if (registrations.count({observer, nullptr}) != 0)
        return;
    // An observer registered for senders A and B ends up with the one null-sender entry. If the
    // others stayed, a post from A would reach it twice.
    if (sender == nullptr)
        RemoveObserverFrom(registrations, observer);
    registrations.insert({observer, sender});
}

void OVNotificationCenter::RemoveRegistrations(OVObserver* observer, const std::string& name)
{
    if (name.empty()) {
        for (auto it = mRegistry.begin(); it != mRegistry.end();) {
            RemoveObserverFrom(it->second, observer);
            // erase answers the entry after the one removed, so the walk goes on past names left
            // without observers.
            it = it->second.empty() ? mRegistry.erase(it) : std::next(it);
        }
        return;
    }
    auto found = mRegistry.find(name);
    if (found == mRegistry.end())
        return;
    RemoveObserverFrom(found->second, observer);
    if (found->second.empty())
        mRegistry.erase(found);
}

void OVNotificationCenter::RemoveObserverFrom(Registrations& registrations, OVObserver* observer)
{
    // The null sender orders first among one observer's registrations.
    auto first = registrations.lower_bound({observer, nullptr});
    auto last = first;
    while (last != registrations.end() && last->mObserver == observer)
        ++last;
    registrations.erase(first, last);
}

bool OVNotificationCenter::HasPendingRemoval(const OVObserver* observer) const
{
    // The name is not compared: a waiting removal holds the observer back under any name until the
    // outermost delivery ends, even when it has registered again since.
    for (const PendingChange& change : mPendingChanges) {
        if (change.mKind == ChangeKind::kRemove && change.mObserver == observer)
            return true;
    }
    return false;
}

void OVNotificationCenter::ApplyPendingChanges()
{
    std::vector<PendingChange> changes;
    // The list is emptied before the changes are applied, and they run in the order of the calls:
    // a removal followed by an add leaves the observer registered.
    changes.swap(mPendingChanges);
    for (const PendingChange& change : changes) {
        if (change.mKind == ChangeKind::kAdd)
            AddRegistration(change.mObserver, change.mName, change.mSender);
        else
            RemoveRegistrations(change.mObserver, change.mName);
    }
}

void OVNotificationCenter::Post(const std::string& name, const void* sender)
{
    // Checked here as well, so that a suspended post by name stops before it reaches the mirror.
    if (mSuspended)
        return;
    const OVGenericMessage message(name);
    // The notification only points at the local message, so an observer that needs the text later
    // must copy it.
    Post(OVNotification(&message, sender));
}

void OVNotificationCenter::Post(const std::string& name, const std::string& argument,
                                const void* sender)
{
    if (mSuspended)
        return;
    const OVGenericMessage message(name, argument);
    Post(OVNotification(&message, sender));
}

void OVNotificationCenter::Post(const OVNotification& notification)
{
    // The mirror runs before this post raises the delivery depth. In an outermost post, an
    // observer it adds is therefore registered at once and can receive this same notification.
    if (mMirror)
        mMirror(notification);
    if (mSuspended)
        return;

    // Raised before the lookup, so that the set found below cannot be erased by an observer's
    // RemoveObserver during the walk.
    const StDelivery delivery(*this);
    auto found = mRegistry.find(notification.GetName());
    if (found == mRegistry.end())
        return;
    // Registrations change only once the outermost delivery ends, so the
    // walk stays valid while observers post, register and remove.
    for (const Registration& registration : found->second) {
        // Asked anew for each registration, since an observer called earlier in this loop may have
        // removed one that comes later.
        if (HasPendingRemoval(registration.mObserver))
            continue;
        if (registration.mSender == nullptr || registration.mSender == notification.mSender)
            registration.mObserver->Notify(notification);
    }
}

void OVNotificationCenter::QueueNotification(const std::string& name, const void* sender)
{
    mQueue.insert({name, sender});
    // The tick sleeps while nothing is queued.
    if (mTick)
        mTick->Resume();
}

int OVNotificationCenter::DequeueNotification(const std::string& name, const void* sender)
{
    return static_cast<int>(mQueue.erase({name, sender}));
}

void OVNotificationCenter::DoPeriodicAction()
{
    // An observer may cause another tick before this one has finished; the inner one returns and
    // leaves the queue to a later tick.
    if (mTickRunning)
        return;
    const StFlag running(mTickRunning);
    std::set<Queued, QueuedOrder> queued;
    // Observers called below queue into the emptied member set. Entries already swapped out are
    // beyond the reach of DequeueNotification.
    queued.swap(mQueue);
    try {
        while (!queued.empty()) {
            // The entry leaves the set before it is posted, so one whose post throws is not among
            // those put back and is not tried again.
            const Queued entry = std::move(queued.extract(queued.begin()).value());
            // While the centre is suspended this returns at once, so the entry is dropped and not
            // put back.
            Post(entry.mName, entry.mSender);
        }
    } catch (...) {
        // The ones not yet posted go out with the next tick.
        mQueue.merge(queued);
        // merge skips entries that were queued again meanwhile, so each sender and name still
        // waits only once.
        throw;
    }
}
