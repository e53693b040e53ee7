/*
 * Declares the Qt side of the timer factory: four ways to ask for a timer, by rate or by period,
 * that end in one invoker class. The timer already runs when the invoker is returned, and its
 * first tick comes one period later.
 */
#pragma once

#include "OVPeriodicActionFactory.h"

// Makes periodic actions' timers as Qt timers on the main thread.
class OMPeriodicActionFactory : public OVPeriodicActionFactory
{
public:
    std::unique_ptr<OVPeriodicActionInvoker> CreateWithRate(OVPeriodicAction* action,
                                                            double rate) override;
    std::unique_ptr<OVPeriodicActionInvoker> CreateOneShot(OVPeriodicAction* action,
                                                           int period) override;
    std::unique_ptr<OVPeriodicActionInvoker> CreateRepeatingWithRate(OVPeriodicAction* action,
                                                                     double rate) override;
    std::unique_ptr<OVPeriodicActionInvoker> CreateRepeating(OVPeriodicAction* action,
                                                             int period) override;
};
