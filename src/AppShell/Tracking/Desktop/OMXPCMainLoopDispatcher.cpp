/*
 * Queues work to the thread of a context object, whose existence marks whether work is still
 * accepted. The mutex guards that pointer, so a post either reaches the living object or is
 * dropped.
 */
#include "OMXPCMainLoopDispatcher.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

OMXPCMainLoopDispatcher::OMXPCMainLoopDispatcher() : mContext(std::make_unique<QObject>()) {}

OMXPCMainLoopDispatcher::~OMXPCMainLoopDispatcher()
{
    Shutdown();
}

void OMXPCMainLoopDispatcher::Post(std::function<void()> work)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    if (mContext)
        QMetaObject::invokeMethod(mContext.get(), std::move(work), Qt::QueuedConnection);
}

void OMXPCMainLoopDispatcher::Shutdown()
{
    // Declared outside the locked block so that the object dies after the lock is released;
    // dropped work whose destructor calls Post would otherwise deadlock.
    std::unique_ptr<QObject> context;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        context = std::move(mContext);
    }
    // Deleting the object drops the work still queued to it.
}

void OMXPCMainLoopDispatcher::Install()
{
    XPCDispatcher::Install(std::make_shared<OMXPCMainLoopDispatcher>());
}

void OMXPCMainLoopDispatcher::Remove()
{
    // An explicit shutdown is needed because other holders of the shared pointer may keep the
    // dispatcher alive after it is uninstalled.
    if (auto* installed = dynamic_cast<OMXPCMainLoopDispatcher*>(XPCDispatcher::Get().get()))
        installed->Shutdown();
    XPCDispatcher::Install(nullptr);
}
