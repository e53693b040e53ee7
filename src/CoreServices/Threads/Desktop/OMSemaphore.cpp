/*
 * Counts signals under a mutex, so one given before Wait is kept.
 */
#include "OMSemaphore.h"

std::int32_t OMSemaphore::Wait()
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The condition also covers spurious wake-ups.
    mSignalled.wait(lock, [this] { return mCount > 0; });
    --mCount;
    return 0;
}

void OMSemaphore::Signal()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        ++mCount;
    }
    mSignalled.notify_one();
}
