#pragma once

#include "OVShowNavigatorTabCommand.h"

// Shows the navigator at its Characters tab.
class OVShowCharacterNavigatorCommand : public OVShowNavigatorTabCommand
{
public:
    std::string GetTabName() const override { return "Characters"; }
};
