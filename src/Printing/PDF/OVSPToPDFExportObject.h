#pragma once

#include "OVPDFExportObject.h"

// Writes a script to PDF: every page the print choices select, as page view
// shows it, with the title page first when asked for; no print panel, no
// Format Assistant, no margins check.
class OVSPToPDFExportObject : public OVPDFExportObject
{
public:
    explicit OVSPToPDFExportObject(bool includeTitlePage);
    ~OVSPToPDFExportObject() override;

    // Throws OVPDFExportException when no page went out or the file did
    // not end whole.
    void ExportPDF(OVDocument* document, OVPrintContext& context) override;
    void ExportToContext(OVDocument* document, OVPrintContext& context)
    {
        ExportPDF(document, context);
    }
    bool GetIncludeTitlePage() const { return mIncludeTitlePage; }

private:
    bool mIncludeTitlePage;
};
