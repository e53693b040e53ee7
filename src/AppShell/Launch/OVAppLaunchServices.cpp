/*
 * Holds the one installed services object in a function-local static, created on first use;
 * installing another destroys the one before.
 */
#include "OVAppLaunchServices.h"

namespace {

std::unique_ptr<OVAppLaunchServices>& Installed()
{
    static std::unique_ptr<OVAppLaunchServices> services;
    return services;
}

} // namespace

void OVAppLaunchServices::Install(std::unique_ptr<OVAppLaunchServices> services)
{
    Installed() = std::move(services);
}

OVAppLaunchServices* OVAppLaunchServices::Get()
{
    return Installed().get();
}
