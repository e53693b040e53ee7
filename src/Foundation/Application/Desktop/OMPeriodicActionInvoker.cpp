#include "OMPeriodicActionInvoker.h"

#include "OMTimerActionTaker.h"

#include <QTimer>

#include <cmath>
#include <limits>

namespace {

// Milliseconds of one period at the rate; a rate of zero or below waits as
// long as a timer can.
int IntervalFromRate(double rate)
{
    const double interval = 1000.0 / rate;
    if (!(rate > 0.0) || interval >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(interval));
}

} // namespace

OMPeriodicActionInvoker::OMPeriodicActionInvoker(OVPeriodicAction* action, double rate, bool repeat,
                                                 bool fromPeriod)
    : mAction(action), mTaker(std::make_unique<OMTimerActionTaker>(action)),
      mTimer(std::make_unique<QTimer>())
{
    mTimer->setSingleShot(!repeat && fromPeriod);
    mTimer->setInterval(IntervalFromRate(rate));
    QObject::connect(mTimer.get(), &QTimer::timeout, mTaker.get(), &OMTimerActionTaker::TakeAction);
    mTimer->start();
}

OMPeriodicActionInvoker::~OMPeriodicActionInvoker()
{
    // Stop the timer before its target goes.
    mTimer->stop();
    mTimer.reset();
}

bool OMPeriodicActionInvoker::IsRepeating() const
{
    return !mTimer->isSingleShot();
}

int OMPeriodicActionInvoker::GetIntervalMilliseconds() const
{
    return mTimer->interval();
}

bool OMPeriodicActionInvoker::IsActive() const
{
    return mTimer->isActive();
}

void OMPeriodicActionInvoker::Pause()
{
    mTimer->stop();
}

void OMPeriodicActionInvoker::Resume()
{
    if (!mTimer->isActive())
        mTimer->start();
}
