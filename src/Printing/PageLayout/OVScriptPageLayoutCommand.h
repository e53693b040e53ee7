#pragma once

#include "OVPageLayoutCommand.h"

// The page layout command of a script: besides a secure script, a script a
// live collaboration shares keeps its layout, since the guests lay it out
// alike.
class OVScriptPageLayoutCommand : public OVPageLayoutCommand
{
public:
    explicit OVScriptPageLayoutCommand(OVQuireDocument* document);
    ~OVScriptPageLayoutCommand() override;

    bool UpdateUI(OVCommandUIObject& item) override;
};
