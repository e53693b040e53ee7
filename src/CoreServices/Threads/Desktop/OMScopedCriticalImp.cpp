#include "OMScopedCriticalImp.h"

#include <mutex>

namespace {

std::recursive_mutex& GetProcessMutex()
{
    // Never destroyed, so a thread still inside at exit finds it alive.
    static auto* sMutex = new std::recursive_mutex;
    return *sMutex;
}

} // namespace

OMScopedCriticalImp::~OMScopedCriticalImp()
{
    while (mDepth > 0)
        Leave();
}

void OMScopedCriticalImp::Enter()
{
    GetProcessMutex().lock();
    ++mDepth;
}

void OMScopedCriticalImp::Leave()
{
    // Unlocking a mutex this object does not hold would release another
    // user's lock.
    if (mDepth == 0)
        return;
    --mDepth;
    GetProcessMutex().unlock();
}
