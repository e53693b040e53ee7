#include "OMCorePlatform.h"

#include "OMPeriodicActionFactory.h"

void OMCorePlatform::Install()
{
    OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
}

void OMCorePlatform::Remove()
{
    OVPeriodicActionFactory::DeleteInstance();
}
