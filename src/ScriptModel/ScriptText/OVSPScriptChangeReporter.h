#pragma once

#include "OVScriptChangeReporter.h"

// Tells a script's watchers, with the script as sender, that a formatting
// command changed its script text; texts that belong to no script are left
// alone.
class OVSPScriptChangeReporter : public OVScriptChangeReporter
{
public:
    void ScriptTextChanged(OVQuireText& text) override;

    // Installs the process-wide reporter for the formatting commands.
    static void Install();
};
