/*
 * Joins a text document's save to the installed factory, which makes the dialog that the base
 * class later runs.
 */
#include "OVSaveTextAsPDFDialog.h"

#include "OVSaveAsDialog.h"
#include "OVSaveAsPDFDialogImpFactory.h"

namespace {

// Called while the base class is being initialized, so it is a free function that needs nothing
// from the object.
std::shared_ptr<OVSaveAsDialog> NewTextPDFDialog(OVQuireDocument* document, const std::string& name)
{
    OVSaveAsPDFDialogImpFactory* factory = OVSaveAsPDFDialogImpFactory::Instance();
    if (!factory)
        return nullptr;
    return factory->CreateTextDialog(document, std::string(), name);
}

} // namespace

OVSaveTextAsPDFDialog::OVSaveTextAsPDFDialog(OVQuireDocument* document, const std::string& name)
    : OVSaveAsPDFDialog(document, NewTextPDFDialog(document, name))
{}

OVSaveTextAsPDFDialog::~OVSaveTextAsPDFDialog() = default;
