#pragma once

#include <cstdint>

// A counting semaphore between threads.
class OVSemaphore
{
public:
    OVSemaphore() = default;
    virtual ~OVSemaphore() = default;

    OVSemaphore(const OVSemaphore&) = delete;
    OVSemaphore& operator=(const OVSemaphore&) = delete;

    // Blocks until a signal is there and takes it; answers 0.
    virtual std::int32_t Wait() = 0;
    // Gives one signal, waking one waiter.
    virtual void Signal() = 0;
};
