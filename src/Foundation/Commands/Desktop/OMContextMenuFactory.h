/*
 * Supplies the Qt context menu through the general factory interface.
 */
#pragma once

#include "OVContextMenuFactory.h"

class OMContextMenuFactory : public OVContextMenuFactory
{
public:
    std::unique_ptr<OVContextMenuImp> Create() override;
};
