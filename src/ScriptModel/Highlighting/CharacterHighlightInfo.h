#pragma once

#include "OVColor.h"

#include <string>

// One character's highlighting: the name as first met, whether the
// highlighting is shown, and the background colour of the character's lines.
struct CharacterHighlightInfo
{
    std::string mName;
    bool mVisible = false;
    OVColor mColor = OVColor(65535, 65535, 65535);
};
