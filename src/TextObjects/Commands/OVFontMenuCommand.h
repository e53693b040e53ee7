#pragma once

#include "OVQuireCommand.h"

#include <string>

// The font of the selection becomes the menu's font name.
class OVFontMenuCommand : public OVQuireCommand
{
public:
    OVFontMenuCommand(OVTextInterface* text, const std::string& font);
    ~OVFontMenuCommand() override;

    bool Execute() override;

private:
    std::string mFont;
};
