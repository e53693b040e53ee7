/*
 * Keeps one process-wide dispatcher behind a mutex. Deliver takes a shared copy under the lock and
 * posts after releasing it, so an Install on another thread cannot destroy the dispatcher during
 * Post.
 */
#include "XPCDispatcher.h"

#include <mutex>

namespace {

std::mutex& XPCDispatcherMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hold XPCDispatcherMutex while using the returned reference.
std::shared_ptr<XPCDispatcher>& InstalledXPCDispatcher()
{
    static std::shared_ptr<XPCDispatcher> dispatcher;
    return dispatcher;
}

} // namespace

void XPCDispatcher::Install(std::shared_ptr<XPCDispatcher> dispatcher)
{
    const std::lock_guard<std::mutex> lock(XPCDispatcherMutex());
    InstalledXPCDispatcher() = std::move(dispatcher);
}

std::shared_ptr<XPCDispatcher> XPCDispatcher::Get()
{
    const std::lock_guard<std::mutex> lock(XPCDispatcherMutex());
    return InstalledXPCDispatcher();
}

void XPCDispatcher::Deliver(std::function<void()> work)
{
    if (std::shared_ptr<XPCDispatcher> dispatcher = Get())
        dispatcher->Post(std::move(work));
}
