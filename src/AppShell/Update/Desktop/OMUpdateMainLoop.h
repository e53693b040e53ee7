#pragma once

#include "OVUpdateMainLoop.h"

#include <functional>
#include <memory>
#include <mutex>

class QObject;

// The update's news as queued calls on Qt's main loop. The program's end
// (the loop's last moments) calls the given function once, so that the
// updater stops its work while the windows still stand.
class OMUpdateMainLoop : public OVUpdateMainLoop
{
public:
    explicit OMUpdateMainLoop(std::function<void()> whenQuitting);
    ~OMUpdateMainLoop() override;

    void Post(std::function<void()> work) override;
    void PostLater(std::function<void()> work, std::chrono::milliseconds delay) override;
    void Close() override;

private:
    std::mutex mMutex;
    // Queued calls go to it; deleting it drops them.
    std::unique_ptr<QObject> mContext;
};
