/*
 * Picks the print panel by the document's run-time type; a null document fails the cast and gets
 * the plain panel.
 */
#include "OMPrintDialogFactory.h"

#include "OMGenericPrintDialog.h"
#include "OMSPPrintDialog.h"
#include "OVSPDocument.h"

std::unique_ptr<OVPrintDialog> OMPrintDialogFactory::CreatePrintDialog(OVDocument* document)
{
    if (auto* script = dynamic_cast<OVSPDocument*>(document))
        return std::make_unique<OMSPPrintDialog>(script);
    return std::make_unique<OMGenericPrintDialog>(0);
}
