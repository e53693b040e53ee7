/*
 * Gives each caller a new OMStringResource of its own.
 */
#include "OMStringResourceFactory.h"

#include "OMStringResource.h"

std::unique_ptr<OVStringResourceImp> OMStringResourceFactory::CreateStringResource(int id)
{
    return std::make_unique<OMStringResource>(id);
}
