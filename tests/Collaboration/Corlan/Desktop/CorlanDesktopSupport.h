/*
 * Carries the result of a request from the thread that runs its callback to the waiting test, with
 * one mutex guarding both sides, and measures steady-clock time since an object was made.
 */
#pragma once

#include "OVCorlanData.h"
#include "OVCorlanSocket.h"
#include "OVCorlanSocketFactory.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// What a request's callback was given, kept by the callback itself (on the
// worker) and read by the test once it came, or when the wait ran out.
class CorlanCallbackOutcome
{
public:
    OVCorlanSocketFactory::Callback Callback()
    {
        // The lambda holds a bare this, so the outcome must outlive the request's last chance to
        // call back.
        return [this](OVCorlanSocket* socket) {
            const std::lock_guard<std::mutex> lock(mMutex);
            ++mCalls;
            mHadSocket = socket != nullptr;
            // With a null socket, status, response and failure keep their earlier values.
            if (socket) {
                mStatus = socket->GetStatus();
                mResponse = socket->GetResponse();
                mFailure = socket->GetFailure();
            }
            mThread = std::this_thread::get_id();
            mCame.notify_all();
        };
    }

    bool WaitFor(std::chrono::milliseconds most)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The predicate catches a callback that ran before the wait began; false means the time
        // ran out.
        return mCame.wait_for(lock, most, [this] { return mCalls > 0; });
    }

    int Calls() const
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mCalls;
    }

    // Public and read without the lock, so read them after WaitFor has returned true.
    bool mHadSocket = false;
    int mStatus = 0;
    OVCorlanData mResponse;
    OVCorlanFailure mFailure = OVCorlanFailure::kNone;
    std::thread::id mThread;

private:
    mutable std::mutex mMutex;
    std::condition_variable mCame;
    int mCalls = 0;
};

class CorlanElapsed
{
public:
    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - mStart);
    }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};
