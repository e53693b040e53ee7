#include "OMPeriodicActionInvoker.h"

#include "OMTimerActionTaker.h"
#include "OVPeriodicAction.h"

#include <QPointer>
#include <QTimer>

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <typeinfo>
#include <vector>

namespace {

// The timers that sleep for lack of work, for WakeSleepers. Never freed: a
// singleton's invoker may go in an exit handler after function statics have.
std::vector<OMPeriodicActionInvoker*>& Sleepers()
{
    static auto* sSleepers = new std::vector<OMPeriodicActionInvoker*>;
    return *sSleepers;
}

// Milliseconds of one period at the rate; a rate of zero or below waits as
// long as a timer can.
int IntervalFromRate(double rate)
{
    const double interval = 1000.0 / rate;
    if (!(rate > 0.0) || interval >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(interval));
}

// The class of the action, so that a timer that wakes the program says
// what it runs.
QString ActionName(OVPeriodicAction* action)
{
    if (!action)
        return {};
    const char* mangled = typeid(*action).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

} // namespace

OMPeriodicActionInvoker::OMPeriodicActionInvoker(OVPeriodicAction* action, double rate, bool repeat,
                                                 bool fromPeriod)
    : mAction(action), mTaker(std::make_unique<OMTimerActionTaker>(action)),
      mTimer(std::make_unique<QTimer>())
{
    mTimer->setObjectName(ActionName(action));
    mTimer->setSingleShot(!repeat && fromPeriod);
    mTimer->setInterval(IntervalFromRate(rate));
    QObject::connect(mTimer.get(), &QTimer::timeout, mTaker.get(), [this] { OnTimeout(); });
    mTimer->start();
}

OMPeriodicActionInvoker::~OMPeriodicActionInvoker()
{
    SetSleeping(false);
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

void OMPeriodicActionInvoker::OnTimeout()
{
    // The action may let go of its invoker inside its tick.
    const QPointer<QTimer> timer(mTimer.get());
    const bool ran = mTaker->TakeAction();
    if (!timer || !ran || !timer->isActive() || timer->isSingleShot())
        return;
    if (!mAction->HasPendingWork()) {
        timer->stop();
        SetSleeping(true);
    }
}

void OMPeriodicActionInvoker::SetSleeping(bool sleeping)
{
    if (sleeping == mSleeping)
        return;
    mSleeping = sleeping;
    std::vector<OMPeriodicActionInvoker*>& sleepers = Sleepers();
    if (sleeping)
        sleepers.push_back(this);
    else
        std::erase(sleepers, this);
}

void OMPeriodicActionInvoker::Pause()
{
    mTimer->stop();
    SetSleeping(false);
}

void OMPeriodicActionInvoker::Resume()
{
    SetSleeping(false);
    if (!mTimer->isActive())
        mTimer->start();
}

void OMPeriodicActionInvoker::WakeSleepers()
{
    const std::vector<OMPeriodicActionInvoker*> sleepers = std::move(Sleepers());
    Sleepers().clear();
    for (OMPeriodicActionInvoker* invoker : sleepers) {
        invoker->mSleeping = false;
        if (!invoker->mTimer->isActive())
            invoker->mTimer->start();
    }
}
