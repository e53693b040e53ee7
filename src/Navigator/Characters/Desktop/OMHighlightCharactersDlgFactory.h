#pragma once

#include "OVHighlightCharactersDlgFactory.h"

// Opens the Qt Highlight Characters sheet.
class OMHighlightCharactersDlgFactory : public OVHighlightCharactersDlgFactory
{
public:
    void ShowDialog(OVScript* script) override;

    static void Install();
    static void Remove();
};
