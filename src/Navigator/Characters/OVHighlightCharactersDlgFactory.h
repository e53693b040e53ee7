#pragma once

#include "OVAbstractSingleton.h"

class OVScript;

// Opens the platform's Highlight Characters dialog for a script; the
// platform installs it at start-up.
class OVHighlightCharactersDlgFactory : public OVAbstractSingleton<OVHighlightCharactersDlgFactory>
{
public:
    virtual void ShowDialog(OVScript* script) = 0;
};
