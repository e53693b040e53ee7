/*
 * Counts file calls and decides at each one whether it runs, fails or ends the process. Failing
 * and killing are both set up through FailCall, which clears the earlier choice and count; an
 * action keeps its own count beside them.
 */
#include "StFileCallFaults.h"

#include <signal.h>

#include <atomic>
#include <utility>

namespace {

std::atomic<StFileCallFaults*> sActiveFileCallFaults{nullptr};

} // namespace

StFileCallFaults::StFileCallFaults() : mPrevious(sActiveFileCallFaults.exchange(this)) {}

StFileCallFaults::~StFileCallFaults()
{
    // Puts back the guard that was active before, so nested guards must end in reverse order of
    // creation.
    sActiveFileCallFaults.store(mPrevious);
}

void StFileCallFaults::FailCall(std::uint64_t nth, int error)
{
    mCalls.clear();
    mFailAt = nth;
    mKillAt = 0;
    mKillInside = false;
    mKillInsideNow = false;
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

void StFileCallFaults::KillInsideWriteAtCall(std::uint64_t nth)
{
    KillAtCall(nth);
    mKillInside = true;
}

void StFileCallFaults::RunAtCallOfKind(OVFileCall kind, std::uint64_t nth,
                                       std::function<void()> action)
{
    mActionKind = kind;
    mActionAt = nth;
    mActionCount = 0;
    mAction = std::move(action);
}

int StFileCallFaults::Intercept(OVFileCall kind)
{
    mCalls.push_back(kind);
    if (mAction && kind == mActionKind && ++mActionCount == mActionAt) {
        // Moved out and cleared first, so file calls the action makes come back here without
        // starting it again.
        const std::function<void()> action = std::move(mAction);
        mAction = nullptr;
        action();
    }
    if (mOneKind && kind != mKind)
        return 0;
    // FailCallOfKind(kWrite, 2, ENOSPC) answers 0 for an open and for the first write, then ENOSPC
    // for the second write.
    ++mCountOfKind;
    if (mKillAt != 0 && mCountOfKind == mKillAt) {
        // Only a flag here: the process must live on to write half the bytes.
        if (mKillInside && kind == OVFileCall::kWrite)
            mKillInsideNow = true;
        else
            ::raise(SIGKILL);
    }
    if (mFailAt == 0 || mCountOfKind != mFailAt)
        return 0;
    mFailed = true;
    return mError;
}
