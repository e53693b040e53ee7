#pragma once

#include "OVSaveAsFormatImp.h"

class OVPrintContext;

// The PDF member of a document's save-as formats: it prints the document
// into a print job that writes the file. Subclasses say how a document
// kind prints; the base prints nothing.
class OVPDFExportObject : public OVSaveAsFormatImp
{
public:
    OVPDFExportObject() = default;
    ~OVPDFExportObject() override;

    // "pdf".
    std::string GetExtension() const override;
    // Numbered text 227.
    std::string GetDescription() const override;
    // A PDF job for the file, printed by ExportPDF. No job, or a failed
    // export, leaves no file and throws OVPDFExportException, after the user
    // was told: by the page loop's message when a page failed, else by the
    // message of a file that could not be saved.
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) override;
    virtual void ExportPDF(OVDocument* document, OVPrintContext& context);
};
