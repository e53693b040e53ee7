/*
 * Install registers this factory, and each CreateColorMenuMgr call then makes a new Qt manager
 * that the caller owns.
 */
#include "OMColorMenuMgrFactory.h"

#include "OMColorMenuMgr.h"

std::unique_ptr<OVColorMenuMgr> OMColorMenuMgrFactory::CreateColorMenuMgr()
{
    return std::make_unique<OMColorMenuMgr>();
}

void OMColorMenuMgrFactory::Install()
{
    OVColorMenuMgrFactory::SetInstance(new OMColorMenuMgrFactory);
}

void OMColorMenuMgrFactory::Remove()
{
    OVColorMenuMgrFactory::DeleteInstance();
}
