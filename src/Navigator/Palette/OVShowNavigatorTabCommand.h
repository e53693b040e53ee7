#pragma once

#include "OVCommandImp.h"

#include <string>

// Shows the navigator at one tab ("Scenes", "ScriptNotes" or "Characters"),
// showing a hidden palette first, and rebuilds that tab's list.
class OVShowNavigatorTabCommand : public OVCommandImp
{
public:
    explicit OVShowNavigatorTabCommand(std::string tabName);
    bool Execute() override;

private:
    std::string mTabName;
};
