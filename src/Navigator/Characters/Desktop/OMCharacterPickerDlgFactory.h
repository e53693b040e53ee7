#pragma once

#include "OVCharacterPickerDlgFactory.h"

// Runs the Qt character picker over the front script.
class OMCharacterPickerDlgFactory : public OVCharacterPickerDlgFactory
{
public:
    std::string PickCharacter(const std::string& title) override;

    static void Install();
    static void Remove();
};
