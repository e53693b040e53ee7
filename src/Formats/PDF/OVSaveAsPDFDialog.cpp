/*
 * Runs the platform dialog while a guard object holds the printing preferences cleared, and passes
 * the dialog's result back.
 */
#include "OVSaveAsPDFDialog.h"

#include "OVPrintSpec.h"
#include "OVQuireDocument.h"
#include "OVSaveAsDialog.h"
#include "StClearPrintingPrefs.h"

#include <optional>
#include <utility>

OVSaveAsPDFDialog::OVSaveAsPDFDialog(OVQuireDocument* document,
                                     std::shared_ptr<OVSaveAsDialog> dialog)
    : mDialog(std::move(dialog)), mDocument(document)
{}

OVSaveAsPDFDialog::~OVSaveAsPDFDialog() = default;

bool OVSaveAsPDFDialog::DoModal()
{
    if (!mDialog || !mDocument)
        return false;
    // A document without its platform half has no print record to clear.
    std::optional<OVPrintSpec> spec;
    // Declared after spec so that it is destroyed first, while the spec it was built on still
    // exists.
    std::optional<StClearPrintingPrefs> cleared;
    if (mDocument->GetPlatformDocument()) {
        spec.emplace(mDocument->GetPrintSpec());
        cleared.emplace(*spec);
    }
    // The dialog finishes before the locals are destroyed, so the whole run happens under the
    // guard.
    return mDialog->DoModal(false);
}
