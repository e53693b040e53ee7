#pragma once

#include "OMSaveAsDialog.h"

// The save panel of a script's Save as PDF: the one PDF type; the file is
// written with every page, the title page first when "Include title page
// in PDF" is on (as it is until the user turns it off).
class OMSaveScriptAsPDFPanel : public OMSaveAsDialog
{
public:
    using OMSaveAsDialog::OMSaveAsDialog;

    // Answers whether the file was written; the printing preferences and the
    // record's page range are put aside meanwhile.
    static bool Run(OVDocument& document, const std::string& name);

protected:
    void Save(const OVFileSpec& file, const std::string& description, bool copyOnly) override;
};
