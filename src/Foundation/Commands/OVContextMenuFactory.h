#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVContextMenuImp;

// Makes the platform's pop-up menus.
class OVContextMenuFactory : public OVAbstractSingleton<OVContextMenuFactory>
{
public:
    virtual std::unique_ptr<OVContextMenuImp> Create() = 0;
};
