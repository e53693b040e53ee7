#include "StFileCallFaults.h"

#include <signal.h>

#include <atomic>

namespace {

std::atomic<StFileCallFaults*> sActiveFileCallFaults{nullptr};

} // namespace

StFileCallFaults::StFileCallFaults() : mPrevious(sActiveFileCallFaults.exchange(this)) {}

StFileCallFaults::~StFileCallFaults()
{
    sActiveFileCallFaults.store(mPrevious);
}

void StFileCallFaults::FailCall(std::uint64_t nth, int error)
{
    mCalls.clear();
    mFailAt = nth;
    mKillAt = 0;
    mCountOfKind = 0;
    mError = error;
    mOneKind = false;
    mFailed = false;
}

void StFileCallFaults::FailCallOfKind(OVFileCall kind, std::uint64_t nth, int error)
{
    FailCall(nth, error);
    mOneKind = true;
    mKind = kind;
}

void StFileCallFaults::KillAtCall(std::uint64_t nth)
{
    FailCall(0, 0);
    mKillAt = nth;
}

StFileCallFaults* StFileCallFaults::GetActive()
{
    return sActiveFileCallFaults.load(std::memory_order_relaxed);
}

int StFileCallFaults::Intercept(OVFileCall kind)
{
    mCalls.push_back(kind);
    if (mOneKind && kind != mKind)
        return 0;
    ++mCountOfKind;
    if (mKillAt != 0 && mCountOfKind == mKillAt)
        ::raise(SIGKILL);
    if (mFailAt == 0 || mCountOfKind != mFailAt)
        return 0;
    mFailed = true;
    return mError;
}
