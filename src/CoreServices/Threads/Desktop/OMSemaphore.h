#pragma once

#include "OVSemaphore.h"

#include <condition_variable>
#include <mutex>

// A counting semaphore that starts with no signal.
class OMSemaphore : public OVSemaphore
{
public:
    std::int32_t Wait() override;
    void Signal() override;

private:
    std::mutex mMutex;
    std::condition_variable mSignalled;
    std::int64_t mCount = 0;
};
