#pragma once

#include "OVPeriodicActionInvoker.h"

#include <memory>

class OMTimerActionTaker;
class OVPeriodicAction;
class QTimer;

// A Qt timer on the main thread's event loop that runs a periodic action
// rate times per second. The timer repeats unless the invoker is built for
// a single period. A repeating timer whose action ran and left no work
// sleeps until it is resumed or WakeSleepers runs, or until the time its
// action says work falls due.
class OMPeriodicActionInvoker : public OVPeriodicActionInvoker
{
public:
    // The timer is one-shot only when repeat is false and fromPeriod is true
    // (the rate was derived from a period).
    OMPeriodicActionInvoker(OVPeriodicAction* action, double rate, bool repeat, bool fromPeriod);
    ~OMPeriodicActionInvoker() override;

    OVPeriodicAction* GetAction() const { return mAction; }
    bool IsRepeating() const;
    int GetIntervalMilliseconds() const;
    bool IsActive() const;
    // Stopped for lack of work (not paused by its action).
    bool IsSleeping() const { return mSleeping; }
    void Pause() override;
    void Resume() override;

    // Wakes every timer that sleeps for lack of work: the user's input may
    // have made work (text scrolled into view, the caret left a word) that
    // no action is told of.
    static void WakeSleepers();

private:
    void OnTimeout();
    void SetSleeping(bool sleeping);
    // Ends a sleep before its due time: the period starts again from now.
    void WakeEarly();
    void RestorePeriod();

    bool mSleeping = false;
    // The period between ticks; a sleep with a due time runs the timer
    // once with that time instead.
    int mPeriod;
    OVPeriodicAction* mAction;
    std::unique_ptr<OMTimerActionTaker> mTaker;
    std::unique_ptr<QTimer> mTimer;
};
