#pragma once

#include "OVShowNavigatorTabCommand.h"

// Shows the navigator at its Scenes tab.
class OVShowSceneNavigatorCommand : public OVShowNavigatorTabCommand
{
public:
    std::string GetTabName() const override { return "Scenes"; }
};
