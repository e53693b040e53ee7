/*
 * Builds an OMPeriodicActionInvoker for each request, turning a period in milliseconds into a rate
 * on the way.
 */
#include "OMPeriodicActionFactory.h"

#include "OMPeriodicActionInvoker.h"

std::unique_ptr<OVPeriodicActionInvoker>
OMPeriodicActionFactory::CreateWithRate(OVPeriodicAction* action, double rate)
{
    // The timer repeats although repeat is false: it is single-shot only when fromPeriod is true
    // as well.
    return std::make_unique<OMPeriodicActionInvoker>(action, rate, false, false);
}

std::unique_ptr<OVPeriodicActionInvoker>
OMPeriodicActionFactory::CreateOneShot(OVPeriodicAction* action, int period)
{
    // A period of 250 becomes a rate of 4.0, which the invoker turns back into 250 ms.
    return std::make_unique<OMPeriodicActionInvoker>(action, 1000.0 / period, false, true);
}

std::unique_ptr<OVPeriodicActionInvoker>
OMPeriodicActionFactory::CreateRepeatingWithRate(OVPeriodicAction* action, double rate)
{
    return std::make_unique<OMPeriodicActionInvoker>(action, rate, true, false);
}

std::unique_ptr<OVPeriodicActionInvoker>
OMPeriodicActionFactory::CreateRepeating(OVPeriodicAction* action, int period)
{
    return std::make_unique<OMPeriodicActionInvoker>(action, 1000.0 / period, true, true);
}
