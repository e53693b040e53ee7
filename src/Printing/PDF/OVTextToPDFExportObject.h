#pragma once

#include "OVPDFExportObject.h"

// Writes a text document to PDF: its pages as page view shows them.
class OVTextToPDFExportObject : public OVPDFExportObject
{
public:
    OVTextToPDFExportObject() = default;
    ~OVTextToPDFExportObject() override;

    // Throws OVPDFExportException when the file did not end whole.
    void ExportPDF(OVDocument* document, OVPrintContext& context) override;
};
