#include "OVTimeHandler.h"

#include "OVEvent.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Record
{
    OVTimeHandler* mHandler;
    OVTicks mFireTime;
    OVTicks mPeriod;
    OVTicks mIdleDelay;
    // Set when the handler is scheduled again while a run is in progress.
    bool mRescheduled = false;
};

std::vector<Record> sActive;
std::vector<Record> sPendingAdditions;
std::vector<OVTimeHandler*> sPendingRemovals;
bool sRunning = false;

std::function<void()>& ScheduleListener()
{
    static std::function<void()> sListener;
    return sListener;
}

// Tells the listener of a new time once the schedule holds it.
class StTellListener
{
public:
    StTellListener() = default;
    StTellListener(const StTellListener&) = delete;
    StTellListener& operator=(const StTellListener&) = delete;
    ~StTellListener()
    {
        if (ScheduleListener())
            ScheduleListener()();
    }
};

Record* FindRecord(std::vector<Record>& records, OVTimeHandler* handler)
{
    auto it = std::find_if(records.begin(), records.end(),
                           [handler](const Record& record) { return record.mHandler == handler; });
    return it == records.end() ? nullptr : &*it;
}

void EraseRecord(std::vector<Record>& records, OVTimeHandler* handler)
{
    std::erase_if(records, [handler](const Record& record) { return record.mHandler == handler; });
}

bool HasPendingRemoval(OVTimeHandler* handler)
{
    return std::find(sPendingRemovals.begin(), sPendingRemovals.end(), handler) !=
           sPendingRemovals.end();
}

// Ends a run, also when a callback throws: the recorded removals and
// additions are applied so that no record outlives its handler.
class StEndRun
{
public:
    StEndRun() = default;
    StEndRun(const StEndRun&) = delete;
    StEndRun& operator=(const StEndRun&) = delete;

    ~StEndRun()
    {
        sRunning = false;
        const std::vector<OVTimeHandler*> removals = std::move(sPendingRemovals);
        const std::vector<Record> additions = std::move(sPendingAdditions);
        sPendingRemovals.clear();
        sPendingAdditions.clear();
        for (OVTimeHandler* handler : removals)
            OVTimeHandler::Cancel(handler);
        for (const Record& record : additions)
            OVTimeHandler::Schedule(record.mHandler, record.mFireTime, record.mPeriod,
                                    record.mIdleDelay);
    }
};

} // namespace

OVTimeHandler::~OVTimeHandler()
{
    Cancel(this);
}

OVTicks OVTimeHandler::GetTicks()
{
    return OVTickClock::GetTicks();
}

void OVTimeHandler::Schedule(OVTimeHandler* handler, OVTicks fireTime, OVTicks period,
                             OVTicks idleDelay)
{
    const StTellListener tell;
    Record* record = FindRecord(sActive, handler);
    if (!record && sRunning)
        record = FindRecord(sPendingAdditions, handler);
    if (record) {
        record->mFireTime = fireTime;
        record->mPeriod = period;
        record->mIdleDelay = idleDelay;
        if (sRunning) {
            // The newest request wins over a cancel made earlier in this run.
            record->mRescheduled = true;
            std::erase(sPendingRemovals, handler);
        }
        return;
    }
    const Record added{handler, fireTime, period, idleDelay};
    if (sRunning) {
        std::erase(sPendingRemovals, handler);
        sPendingAdditions.push_back(added);
    } else {
        sActive.push_back(added);
    }
}

void OVTimeHandler::Cancel(OVTimeHandler* handler)
{
    if (!sRunning) {
        EraseRecord(sActive, handler);
        return;
    }
    EraseRecord(sPendingAdditions, handler);
    if (FindRecord(sActive, handler) && !HasPendingRemoval(handler))
        sPendingRemovals.push_back(handler);
}

std::optional<OVTicks> OVTimeHandler::GetNextDueTicks()
{
    std::optional<OVTicks> next;
    const auto consider = [&next](const Record& record) {
        const OVTicks due =
            std::max(record.mFireTime, OVEvent::GetLastEventTicks() + record.mIdleDelay);
        if (!next || due < *next)
            next = due;
    };
    for (const Record& record : sActive)
        if (!HasPendingRemoval(record.mHandler))
            consider(record);
    for (const Record& record : sPendingAdditions)
        consider(record);
    return next;
}

void OVTimeHandler::SetScheduleListener(std::function<void()> listener)
{
    ScheduleListener() = std::move(listener);
}

void OVTimeHandler::RunDue()
{
    if (sRunning)
        return;
    const OVTicks now = GetTicks();
    sRunning = true;
    sPendingAdditions.clear();
    sPendingRemovals.clear();
    StEndRun endRun;

    // Records are reached by index: callbacks change values in place but
    // never add or remove an active record while the run lasts.
    std::size_t index = 0;
    while (index < sActive.size()) {
        const Record& due = sActive[index];
        if (now < OVEvent::GetLastEventTicks() + due.mIdleDelay || now < due.mFireTime ||
            HasPendingRemoval(due.mHandler)) {
            ++index;
            continue;
        }
        sActive[index].mRescheduled = false;
        sActive[index].mHandler->OnTime();

        Record& record = sActive[index];
        if (record.mRescheduled) {
            // The callback set its own next time (a once-only callback that
            // schedules itself again must not be lost): keep it as given.
            record.mRescheduled = false;
            ++index;
            continue;
        }
        if (record.mPeriod == 0) {
            sActive.erase(sActive.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        // At least one period on, then the first step that is not before now.
        OVTicks steps = 1;
        if (record.mFireTime + record.mPeriod < now)
            steps = (now - record.mFireTime + record.mPeriod - 1) / record.mPeriod;
        record.mFireTime += steps * record.mPeriod;
        ++index;
    }
}
