#pragma once

#include "OVAbstractSingleton.h"
#include "OVPeriodicActionInvoker.h"

#include <memory>

class OVPeriodicAction;

// Makes the platform timers behind periodic actions. The platform layer
// installs its instance at start-up. The action is not owned; it must
// outlive the invoker, which the caller owns.
class OVPeriodicActionFactory : public OVAbstractSingleton<OVPeriodicActionFactory>
{
public:
    ~OVPeriodicActionFactory() override;

    // Repeats rate times per second.
    virtual std::unique_ptr<OVPeriodicActionInvoker> CreateWithRate(OVPeriodicAction* action,
                                                                    double rate) = 0;
    // Fires once, after the period in milliseconds.
    virtual std::unique_ptr<OVPeriodicActionInvoker> CreateOneShot(OVPeriodicAction* action,
                                                                   int period) = 0;
    // Repeats rate times per second (the same timer as CreateWithRate).
    virtual std::unique_ptr<OVPeriodicActionInvoker>
    CreateRepeatingWithRate(OVPeriodicAction* action, double rate) = 0;
    // Repeats every period milliseconds.
    virtual std::unique_ptr<OVPeriodicActionInvoker> CreateRepeating(OVPeriodicAction* action,
                                                                     int period) = 0;
};
