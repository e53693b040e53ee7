#pragma once

#include "OVColor.h"
#include "OVQuireCommand.h"

// The highlight (background) colour of the selection.
class OVHiliteColorMenuCommand : public OVQuireCommand
{
public:
    OVHiliteColorMenuCommand(OVTextInterface* text, const OVColor& color);
    ~OVHiliteColorMenuCommand() override;

    bool Execute() override;

private:
    OVColor mColor;
};
