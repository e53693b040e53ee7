#pragma once

#include "OVSaveAsPDFDialog.h"

#include <string>

// Save as PDF of a text document, on the dialog the installed factory makes;
// without a factory it writes nothing.
class OVSaveTextAsPDFDialog : public OVSaveAsPDFDialog
{
public:
    // The name is proposed in the panel (the document's title when empty).
    OVSaveTextAsPDFDialog(OVQuireDocument* document, const std::string& name);
    ~OVSaveTextAsPDFDialog() override;
};
