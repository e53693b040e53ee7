#pragma once

#include "OVColorMenuMgrFactory.h"

// Makes the Qt colour menu manager.
class OMColorMenuMgrFactory : public OVColorMenuMgrFactory
{
public:
    std::unique_ptr<OVColorMenuMgr> CreateColorMenuMgr() override;

    static void Install();
    static void Remove();
};
