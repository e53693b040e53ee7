#pragma once

#include "OVAbstractSingleton.h"

class OVScript;

// Runs Replace Character over a script, in a window of its own over the
// script's document window; installed at start-up.
class OMReplaceCharacterDlgFactory : public OVAbstractSingleton<OMReplaceCharacterDlgFactory>
{
public:
    // The dialog lives for the one modal run.
    void RunDialog(OVScript* script);

    static void Install();
    static void Remove();
};
