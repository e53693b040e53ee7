/*
 * Supplies notifiers that call back through the Qt event loop.
 */
#pragma once

#include "OVNotifyMainThreadFactory.h"

class OMNotifyMainThreadFactory : public OVNotifyMainThreadFactory
{
public:
    std::shared_ptr<OVNotifyMainThread> Create(OVObserver* observer) override;
};
