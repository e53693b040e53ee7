#pragma once

#include "OVPrintMgr.h"

class OVRTDocument;

// Prints a text document: the plain print panel, then its pages in order
// on the document's paper.
class OVTextDocumentPrinter : public OVPrintMgr
{
public:
    OVTextDocumentPrinter(const OVPrintSpec& spec, OVRTDocument* document);
    ~OVTextDocumentPrinter() override;

    bool DoPrintDialog() override;
    bool DoPrint() override;

private:
    OVRTDocument* mTextDocument;
};
