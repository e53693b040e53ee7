#pragma once

#include "OMSaveAsDialogBase.h"
#include "OVSaveAsPDFDialogImpFactory.h"

// A text document's Save as PDF panel: the PDF type alone, nothing more.
class OMSaveTextAsPDFDialog : public OMSaveAsDialogBase
{
public:
    OMSaveTextAsPDFDialog(OVDocument* document, std::vector<std::string> descriptions,
                          std::vector<std::string> extensions, std::string title, std::string name,
                          OVSaveAsPDFDialogImpFactory::TextFormatMaker pdfFormat);
    ~OMSaveTextAsPDFDialog() override;

    // The first description; empty without one.
    std::string GetFileFormat() const override;

protected:
    void SetUpPanel(OMSavePanel& panel) override;
    void Save(const OVFileSpec& file, const std::string& description, bool copyOnly) override;

private:
    OVSaveAsPDFDialogImpFactory::TextFormatMaker mPDFFormat;
};
