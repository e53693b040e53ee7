#pragma once

#include "OVShowNavigatorTabCommand.h"

// Shows the navigator at its Script Notes tab.
class OVShowNoteNavigatorCommand : public OVShowNavigatorTabCommand
{
public:
    std::string GetTabName() const override { return "ScriptNotes"; }
};
