#pragma once

#include "OVScriptPaneCommandFactory.h"

// The command factory of a script-text pane over a secure script: nothing
// leaves or enters the text through the clipboard (Cut, Copy, Paste and
// Clear are disabled), Dual Dialogue and Insert Non-Speaking Character are
// disabled, and the display mode stays as it is.
class OVSecureScriptPaneCommandFactory : public OVScriptPaneCommandFactory
{
public:
    OVSecureScriptPaneCommandFactory() = default;
    ~OVSecureScriptPaneCommandFactory() override;

    OVCommand CreateCommand(int commandId, OVTextPane* pane) override;
};
