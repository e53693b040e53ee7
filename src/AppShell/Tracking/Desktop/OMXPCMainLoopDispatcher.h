#pragma once

#include "XPCDispatcher.h"

#include <memory>
#include <mutex>

class QObject;

// Runs the connections' handlers on the Qt main loop: each piece of work is
// queued to an object that lives on the main thread. Work posted after
// Shutdown, or still queued then, is dropped.
class OMXPCMainLoopDispatcher : public XPCDispatcher
{
public:
    // Call on the main thread, with the application there.
    OMXPCMainLoopDispatcher();
    ~OMXPCMainLoopDispatcher() override;

    void Post(std::function<void()> work) override;
    void Shutdown();

    // Makes one and installs it as the connections' dispatcher; Remove takes
    // it back and drops what is still queued.
    static void Install();
    static void Remove();

private:
    std::mutex mMutex;
    std::unique_ptr<QObject> mContext;
};
