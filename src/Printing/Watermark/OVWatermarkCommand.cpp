/*
 * Runs the Watermark sheet on the command's document, reporting the use only once both a document
 * and a factory are at hand.
 */
#include "OVWatermarkCommand.h"

#include "OVUsageEvent.h"
#include "OVWatermarkDialog.h"
#include "OVWatermarkDialogFactory.h"

#include <memory>

OVWatermarkCommand::OVWatermarkCommand(OVQuireDocument* document) : OVDocumentCommand(document) {}

OVWatermarkCommand::~OVWatermarkCommand() = default;

bool OVWatermarkCommand::Execute()
{
    OVWatermarkDialogFactory* factory = OVWatermarkDialogFactory::Instance();
    if (!mDocument || !factory)
        return false;
    PostUsageEvent("Watermark");
    // A sheet that stays up after Run keeps the dialog itself.
    const std::shared_ptr<OVWatermarkDialog> dialog(factory->CreateWatermarkDialog(mDocument));
    // A factory that returns no dialog still lets the command report success.
    if (dialog)
        dialog->Run();
    return true;
}
