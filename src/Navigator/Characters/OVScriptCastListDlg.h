#pragma once

// The cross-platform side of the cast list dialog: the dialog's logic lives
// in its platform controller, which opens it for a script.
class OVScriptCastListDlg
{
public:
    virtual ~OVScriptCastListDlg() = default;
};
