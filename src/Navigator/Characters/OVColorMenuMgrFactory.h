#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVColorMenuMgr;

// Makes the platform's colour menu manager; the platform installs it at
// start-up.
class OVColorMenuMgrFactory : public OVAbstractSingleton<OVColorMenuMgrFactory>
{
public:
    virtual std::unique_ptr<OVColorMenuMgr> CreateColorMenuMgr() = 0;
};
