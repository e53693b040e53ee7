#pragma once

#include "OMSaveAsDialogBase.h"
#include "OVSaveAsPDFDialogImpFactory.h"

#include <QPointer>

class OMIncludeTitlePageViewController;

// A script's Save as PDF panel: the PDF type alone, with the "Include title
// page" check box below it, which starts as the user last left it ("Include
// title page in PDF", on when never set).
class OMSaveScriptAsPDFDialog : public OMSaveAsDialogBase
{
public:
    OMSaveScriptAsPDFDialog(OVDocument* document, std::vector<std::string> descriptions,
                            std::vector<std::string> extensions, std::string title,
                            std::string name,
                            OVSaveAsPDFDialogImpFactory::ScriptFormatMaker pdfFormat);
    ~OMSaveScriptAsPDFDialog() override;

    // The first description; empty without one.
    std::string GetFileFormat() const override;

protected:
    void SetUpPanel(OMSavePanel& panel) override;
    // Stores the check box's state, then writes the PDF with the title page
    // or without it.
    void Save(const OVFileSpec& file, const std::string& description, bool copyOnly) override;

private:
    OVSaveAsPDFDialogImpFactory::ScriptFormatMaker mPDFFormat;
    // Owned by the panel while it is up.
    QPointer<OMIncludeTitlePageViewController> mAccessory;
};
