/*
 * Makes a new Qt context menu on each call, owned by the caller.
 */
#include "OMContextMenuFactory.h"

#include "OMContextMenuImp.h"

std::unique_ptr<OVContextMenuImp> OMContextMenuFactory::Create()
{
    return std::make_unique<OMContextMenuImp>();
}
