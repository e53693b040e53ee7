#pragma once

#include "OVQuireCommand.h"

#include <string>

// The point size of the selection becomes the menu's size, given as the
// item's decimal text.
class OVFontSizeMenuCommand : public OVQuireCommand
{
public:
    OVFontSizeMenuCommand(OVTextInterface* text, const std::string& size);
    ~OVFontSizeMenuCommand() override;

    bool Execute() override;

private:
    std::string mSize;
};
