#pragma once

#include "XPCDispatcher.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// The main loop of a program without a toolkit (the helper service): the
// connections' handlers are posted here from their reader threads and run
// one at a time, in the order they came, on the thread that calls Run.
class XPCMainQueue : public XPCDispatcher
{
public:
    void Post(std::function<void()> work) override;

    // Runs posted work until Quit; answers Quit's status. Work still queued
    // at Quit is dropped.
    int Run();
    // From any thread, also from inside posted work.
    void Quit(int status);

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::function<void()>> mWork;
    bool mQuit = false;
    int mStatus = 0;
};
