#pragma once

#include <functional>
#include <memory>

// Carries the handlers of a connection (its events and replies) from the
// connection's reader thread to the program's main loop, so that they run
// where the rest of the program runs. The platform installs one; with none
// installed nothing is delivered.
class XPCDispatcher
{
public:
    virtual ~XPCDispatcher() = default;

    // Runs the work on the main loop, later; called from any thread.
    virtual void Post(std::function<void()> work) = 0;

    // Null removes the installed one.
    static void Install(std::shared_ptr<XPCDispatcher> dispatcher);
    static std::shared_ptr<XPCDispatcher> Get();
    // Posts through the installed dispatcher; drops the work without one.
    static void Deliver(std::function<void()> work);
};
