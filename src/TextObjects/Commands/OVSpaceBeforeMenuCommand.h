#pragma once

#include "OVQuireCommand.h"

#include <cstdint>

// The space before the selection's paragraphs becomes the menu's count of
// lines, as the Format menu's own items set it.
class OVSpaceBeforeMenuCommand : public OVQuireCommand
{
public:
    OVSpaceBeforeMenuCommand(OVTextInterface* text, std::int32_t lines);
    ~OVSpaceBeforeMenuCommand() override;

    bool Execute() override;

private:
    std::int32_t mLines;
};
