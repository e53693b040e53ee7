/*
 * Hands the save to the document itself, and enables the item only when there is something to
 * write.
 */
#include "OVSaveDocumentCommand.h"

#include "OVCommandUIObject.h"
#include "OVDocument.h"
#include "OVFileSpec.h"
#include "OVPlatformDocument.h"

OVSaveDocumentCommand::OVSaveDocumentCommand(OVDocument* document) : mDocument(document) {}

bool OVSaveDocumentCommand::Execute()
{
    if (mDocument)
        mDocument->Save();
    return true;
}

// A document without changes is offered again once its file has gone from the disk, since Exists
// is asked on each update.
bool OVSaveDocumentCommand::UpdateUI(OVCommandUIObject& item)
{
    // The dirty mark and the file belong to the platform half.
    item.SetEnabled(mDocument && mDocument->GetPlatformDocument() && !mDocument->IsSecure() &&
                    (mDocument->IsDirty() || !mDocument->GetFileSpec().Exists()));
    return true;
}
