#pragma once

#include "OMSaveAsDialogBase.h"

// The save-as dialog of a list of formats: they appear in the panel's
// file-type row, and the one the user picks names the document's format
// that writes the file.
class OMSaveAsDialog : public OMSaveAsDialogBase
{
public:
    using OMSaveAsDialogBase::OMSaveAsDialogBase;

    // The description of the type chosen in the panel; empty outside a run
    // or without formats.
    std::string GetFileFormat() const override;

protected:
    // The panel's file-type row already lists the formats.
    void SetUpPanel(OMSavePanel& panel) override;
    // Throws when the document has no format of the description.
    void Save(const OVFileSpec& file, const std::string& description, bool copyOnly) override;
};
