/*
 * Forwards to the installed picker; without one, callers see a cancelled pick.
 */
#include "OVCharacterPickerDlgFactory.h"

std::string OVCharacterPickerDlgFactory::Pick(const std::string& title)
{
    OVCharacterPickerDlgFactory* factory = Instance();
    return factory ? factory->PickCharacter(title) : std::string();
}
