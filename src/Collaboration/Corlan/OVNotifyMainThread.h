#pragma once

class OVObserver;

// Makes one observer's Notify run on the main thread when posted from any
// thread, without waiting: each Post runs it once, in the order posted, with
// an empty notification. The notifier must outlive what it has queued, or
// the platform's queue must drop it with the notifier.
class OVNotifyMainThread
{
public:
    explicit OVNotifyMainThread(OVObserver* observer) : mObserver(observer) {}
    virtual ~OVNotifyMainThread();

    OVNotifyMainThread(const OVNotifyMainThread&) = delete;
    OVNotifyMainThread& operator=(const OVNotifyMainThread&) = delete;

    // Any thread; returns before the observer runs.
    virtual void Post() = 0;
    // Main thread: the observer now.
    void Fire();

private:
    OVObserver* mObserver;
};
