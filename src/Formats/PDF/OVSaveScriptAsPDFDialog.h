#pragma once

#include "OVSaveAsPDFDialog.h"

#include <string>

// Save as PDF of a script, on the dialog the installed factory makes;
// without a factory it writes nothing.
class OVSaveScriptAsPDFDialog : public OVSaveAsPDFDialog
{
public:
    // The name is proposed in the panel (the document's title when empty).
    OVSaveScriptAsPDFDialog(OVQuireDocument* document, const std::string& name);
    ~OVSaveScriptAsPDFDialog() override;
};
