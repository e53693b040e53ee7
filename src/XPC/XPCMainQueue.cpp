/*
 * Runs posted work on the thread that calls Run, with mMutex guarding the queue, the quit flag and
 * the status. The first Quit decides the status; later calls of Quit or Post have no effect.
 */
#include "XPCMainQueue.h"

#include <utility>

void XPCMainQueue::Post(std::function<void()> work)
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (mQuit)
            return;
        mWork.push_back(std::move(work));
    }
    mChanged.notify_one();
}

int XPCMainQueue::Run()
{
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mChanged.wait(lock, [this] { return mQuit || !mWork.empty(); });
            if (mQuit) {
                mWork.clear();
                return mStatus;
            }
            // Taken out under the lock but run after it is released, so the work may itself call
            // Post or Quit without a deadlock.
            next = std::move(mWork.front());
            mWork.pop_front();
        }
        if (next)
            next();
    }
}

void XPCMainQueue::Quit(int status)
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (mQuit)
            return;
        mQuit = true;
        mStatus = status;
    }
    mChanged.notify_all();
}
