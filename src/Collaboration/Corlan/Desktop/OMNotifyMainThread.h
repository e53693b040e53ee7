#pragma once

#include "OVNotifyMainThread.h"

#include <memory>

class QObject;

// The main-thread notifier on Qt: each Post queues one call on a QObject of
// the main thread, which the event loop runs in order, also under a modal
// dialog. The queued calls go with the notifier.
class OMNotifyMainThread : public OVNotifyMainThread
{
public:
    explicit OMNotifyMainThread(OVObserver* observer);
    ~OMNotifyMainThread() override;

    void Post() override;

private:
    std::unique_ptr<QObject> mReceiver;
};
