#pragma once

#include "OVPeriodicActionInvoker.h"

#include <memory>

class OMTimerActionTaker;
class OVPeriodicAction;
class QTimer;

// A Qt timer on the main thread's event loop that runs a periodic action
// rate times per second. The timer repeats unless the invoker is built for
// a single period.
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
    void Pause() override;
    void Resume() override;

private:
    OVPeriodicAction* mAction;
    std::unique_ptr<OMTimerActionTaker> mTaker;
    std::unique_ptr<QTimer> mTimer;
};
