#pragma once

#include "OVAbstractSingleton.h"

#include <string>

// Asks the writer for one character of the front script's cast; the
// platform installs its dialog at start-up.
class OVCharacterPickerDlgFactory : public OVAbstractSingleton<OVCharacterPickerDlgFactory>
{
public:
    // The chosen name; empty when there is no front script, the cast is
    // empty or the writer cancels.
    virtual std::string PickCharacter(const std::string& title) = 0;

    // The installed picker's answer; empty without one.
    static std::string Pick(const std::string& title);
};
