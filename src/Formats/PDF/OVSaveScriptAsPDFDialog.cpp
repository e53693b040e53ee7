/*
 * Joins a script's save to the installed factory: the constructor obtains a dialog from it and
 * hands that to OVSaveAsPDFDialog, whose DoModal runs it.
 */
#include "OVSaveScriptAsPDFDialog.h"

#include "OVSaveAsDialog.h"
#include "OVSaveAsPDFDialogImpFactory.h"

namespace {

std::shared_ptr<OVSaveAsDialog> NewScriptPDFDialog(OVQuireDocument* document,
                                                   const std::string& name)
{
    OVSaveAsPDFDialogImpFactory* factory = OVSaveAsPDFDialogImpFactory::Instance();
    // The null dialog is accepted by the base class, whose DoModal then returns false.
    if (!factory)
        return nullptr;
    return factory->CreateScriptDialog(document, std::string(), name);
}

} // namespace

OVSaveScriptAsPDFDialog::OVSaveScriptAsPDFDialog(OVQuireDocument* document, const std::string& name)
    : OVSaveAsPDFDialog(document, NewScriptPDFDialog(document, name))
{}

OVSaveScriptAsPDFDialog::~OVSaveScriptAsPDFDialog() = default;
