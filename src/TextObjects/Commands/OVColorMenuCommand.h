#pragma once

#include "OVColor.h"
#include "OVQuireCommand.h"

// The text colour of the selection.
class OVColorMenuCommand : public OVQuireCommand
{
public:
    OVColorMenuCommand(OVTextInterface* text, const OVColor& color);
    ~OVColorMenuCommand() override;

    bool Execute() override;

private:
    OVColor mColor;
};
