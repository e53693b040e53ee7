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
    : mPeriod(IntervalFromRate(rate)), mAction(action),
      mTaker(std::make_unique<OMTimerActionTaker>(action)), mTimer(std::make_unique<QTimer>())
{
    mTimer->setObjectName(ActionName(action));
    mTimer->setSingleShot(!repeat && fromPeriod);
    mTimer->setInterval(mPeriod);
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
    return mPeriod;
}

bool OMPeriodicActionInvoker::IsActive() const
{
    return mTimer->isActive();
}

void OMPeriodicActionInvoker::OnTimeout()
{
    if (mSleeping) {
        // The due time of a sleep: the period again from here.
        SetSleeping(false);
        RestorePeriod();
    }
    // The action may let go of its invoker inside its tick.
    const QPointer<QTimer> timer(mTimer.get());
    const bool ran = mTaker->TakeAction();
    if (!timer || !ran || !timer->isActive() || timer->isSingleShot())
        return;
    if (!mAction->HasPendingWork()) {
        const int due = mAction->GetMillisecondsUntilDue();
        if (due >= 0) {
            // A long sleep kept to the millisecond: a coarse timer may come
            // a twentieth of its interval early.
            timer->setTimerType(Qt::PreciseTimer);
            timer->start(due);
        } else {
            timer->stop();
        }
        SetSleeping(true);
    }
}

void OMPeriodicActionInvoker::RestorePeriod()
{
    mTimer->setTimerType(Qt::CoarseTimer);
    mTimer->setInterval(mPeriod);
}

void OMPeriodicActionInvoker::WakeEarly()
{
    SetSleeping(false);
    RestorePeriod();
    mTimer->start();
    mAction->WokeEarly();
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
    RestorePeriod();
}

void OMPeriodicActionInvoker::Resume()
{
    if (mSleeping)
        WakeEarly();
    else if (!mTimer->isActive())
        mTimer->start();
}

void OMPeriodicActionInvoker::WakeSleepers()
{
    // Each wake tells its action, which may wake or let go of another
    // sleeper: the list is read again every time.
    while (!Sleepers().empty())
        Sleepers().front()->WakeEarly();
}
