#pragma once

#include <chrono>
#include <functional>

// Carries the update transfers' news from their workers to the main thread:
// the updater reacts there, between the writer's own events, and never
// waits for the network. The platform gives one to its updater.
class OVUpdateMainLoop
{
public:
    OVUpdateMainLoop() = default;
    virtual ~OVUpdateMainLoop();

    OVUpdateMainLoop(const OVUpdateMainLoop&) = delete;
    OVUpdateMainLoop& operator=(const OVUpdateMainLoop&) = delete;

    // From any thread: runs the work on the main thread, later.
    virtual void Post(std::function<void()> work) = 0;
    // On the main thread: runs the work there once the delay has passed.
    virtual void PostLater(std::function<void()> work, std::chrono::milliseconds delay) = 0;
    // On the main thread: work not yet run, and any posted later, is
    // dropped.
    virtual void Close() = 0;
};
