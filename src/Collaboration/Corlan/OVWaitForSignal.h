/*
 * One thread sleeps in Wait until another calls Signal, which stores the value and raises a flag
 * under the shared mutex. The flag is never lowered, so one object serves one hand-over.
 */
#pragma once

#include <condition_variable>
#include <mutex>

// Blocks one thread until another signals a value.
template <class T> class OVWaitForSignal
{
public:
    explicit OVWaitForSignal(T initial) : mValue(initial) {}

    OVWaitForSignal(const OVWaitForSignal&) = delete;
    OVWaitForSignal& operator=(const OVWaitForSignal&) = delete;

    void Signal(T value)
    {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            mValue = value;
            mSignalled = true;
        }
        mCondition.notify_one();
    }

    T Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The predicate covers spurious wake-ups and a Signal that came before Wait, whose
        // notification nobody heard.
        mCondition.wait(lock, [this] { return mSignalled; });
        return mValue;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    T mValue;
    bool mSignalled = false;
};
