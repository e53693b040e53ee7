#pragma once

// The names database dialog as the program sees it; the platform half holds
// its window.
class OVCharacterNamesDialog
{
public:
    OVCharacterNamesDialog() = default;
    virtual ~OVCharacterNamesDialog();

    OVCharacterNamesDialog(const OVCharacterNamesDialog&) = delete;
    OVCharacterNamesDialog& operator=(const OVCharacterNamesDialog&) = delete;
};
