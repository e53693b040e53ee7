/*
 * Work is queued to a context object on Qt's main loop. One mutex guards that object, so a
 * worker's post and the closing cannot overlap, and once it is gone later posts are dropped
 * without a word.
 */
#include "OMUpdateMainLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <utility>

OMUpdateMainLoop::OMUpdateMainLoop(std::function<void()> whenQuitting)
    : mContext(std::make_unique<QObject>())
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, mContext.get(),
                         std::move(whenQuitting));
}

OMUpdateMainLoop::~OMUpdateMainLoop()
{
    Close();
}

void OMUpdateMainLoop::Post(std::function<void()> work)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    if (mContext)
        QMetaObject::invokeMethod(mContext.get(), std::move(work), Qt::QueuedConnection);
}

void OMUpdateMainLoop::PostLater(std::function<void()> work, std::chrono::milliseconds delay)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    if (mContext)
        QTimer::singleShot(delay, mContext.get(), std::move(work));
}

void OMUpdateMainLoop::Close()
{
    // Declared outside the locked block, so the object is destroyed only after the mutex is free
    // again.
    std::unique_ptr<QObject> context;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        context = std::move(mContext);
    }
}
