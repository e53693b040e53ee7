#pragma once

#include "OVSaveAsDialog.h"

// The save-as dialog on the program's save panel: the formats appear as the
// panel's file types, and the one the user picks names the format that
// writes the document.
class OMSaveAsDialog : public OVSaveAsDialog
{
public:
    using OVSaveAsDialog::OVSaveAsDialog;

protected:
    bool RunPanel(std::string& path, std::string& description) override;
};
