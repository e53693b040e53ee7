#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVNotifyMainThread;
class OVObserver;

// Makes the platform's main-thread notifiers; installed at start-up.
class OVNotifyMainThreadFactory : public OVAbstractSingleton<OVNotifyMainThreadFactory>
{
public:
    ~OVNotifyMainThreadFactory() override;

    // Main thread; the caller owns the notifier.
    virtual std::shared_ptr<OVNotifyMainThread> Create(OVObserver* observer) = 0;
};
