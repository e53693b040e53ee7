/*
 * Connects the Page Layout and Watermark commands and their sheets to the document classes, and
 * disconnects them again. The handoffs hold factory functions, so each request makes a new command
 * for the document given.
 */
#include "OMPageSetup.h"

#include "OMPageLayoutWindowController.h"
#include "OMWatermarkDialogFactory.h"
#include "OVPageLayoutCommand.h"
#include "OVQuireDocumentHandoffs.h"
#include "OVRTDocument.h"
#include "OVRTDocumentHandoffs.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVScriptPageLayoutCommand.h"
#include "OVWatermarkCommand.h"

void OMPageSetup::Install()
{
    OVSPDocumentHandoffs::InstallPageLayoutCommand(
        [](OVSPDocument& document) { return new OVScriptPageLayoutCommand(&document); });
    OVRTDocumentHandoffs::InstallPageLayoutCommand(
        [](OVRTDocument& document) { return new OVPageLayoutCommand(&document); });
    OVQuireDocumentHandoffs::InstallCommand(
        OVWatermarkCommand::kCommandId, OVQuireDocumentHandoffs::Scope::kAnyDocument,
        [](OVQuireDocument& document) { return new OVWatermarkCommand(&document); });
    OMPageLayoutWindowController::Install();
    OMWatermarkDialogFactory::Install();
}

// Installing an empty function clears a handoff. The Watermark entry must be named by the same
// command id and scope as in Install, or the factory would stay in place.
void OMPageSetup::Remove()
{
    OVSPDocumentHandoffs::InstallPageLayoutCommand({});
    OVRTDocumentHandoffs::InstallPageLayoutCommand({});
    OVQuireDocumentHandoffs::InstallCommand(OVWatermarkCommand::kCommandId,
                                            OVQuireDocumentHandoffs::Scope::kAnyDocument, {});
    OMPageLayoutWindowController::Remove();
    OMWatermarkDialogFactory::Remove();
}
