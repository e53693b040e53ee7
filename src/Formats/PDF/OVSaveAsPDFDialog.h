#pragma once

#include <memory>

class OVQuireDocument;
class OVSaveAsDialog;

// Save as PDF: the platform's dialog, run with the printing preferences
// cleared and the print record's page range emptied, so that every PDF
// holds all the pages whatever the last print run chose. Both come back
// after the run, whatever its end.
class OVSaveAsPDFDialog
{
public:
    virtual ~OVSaveAsPDFDialog();

    OVSaveAsPDFDialog(const OVSaveAsPDFDialog&) = delete;
    OVSaveAsPDFDialog& operator=(const OVSaveAsPDFDialog&) = delete;

    // True when the user chose a file and the PDF was written; false on
    // cancel, on failure and without a platform dialog.
    virtual bool DoModal();

protected:
    OVSaveAsPDFDialog(OVQuireDocument* document, std::shared_ptr<OVSaveAsDialog> dialog);

private:
    std::shared_ptr<OVSaveAsDialog> mDialog;
    OVQuireDocument* mDocument;
};
