#include "OVIncrementalActionTaker.h"

namespace {

// Keeps the busy depth right when a step throws, so the taker can step again.
class StBusy
{
public:
    explicit StBusy(int& depth) : mDepth(depth) { ++mDepth; }
    StBusy(const StBusy&) = delete;
    StBusy& operator=(const StBusy&) = delete;
    ~StBusy() { --mDepth; }

private:
    int& mDepth;
};

} // namespace

bool OVIncrementalActionTaker::Step(int* done)
{
    if (mStopped)
        return false;
    if (mBusyDepth > 0)
        return true;
    StBusy busy(mBusyDepth);
    return DoStep(done);
}

void OVIncrementalActionTaker::SetStopped(bool stopped)
{
    mStopped = stopped;
    if (stopped)
        OnStopped(stopped);
}
