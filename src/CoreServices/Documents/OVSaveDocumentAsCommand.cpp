/*
 * Passes Save As on to the document's platform half, whose panel does the rest; without a document
 * or a platform half Execute opens nothing.
 */
#include "OVSaveDocumentAsCommand.h"

#include "OVCommandUIObject.h"
#include "OVDocument.h"
#include "OVPlatformDocument.h"

OVSaveDocumentAsCommand::OVSaveDocumentAsCommand(OVDocument* document) : mDocument(document) {}

bool OVSaveDocumentAsCommand::Execute()
{
    if (mDocument)
        if (OVPlatformDocument* platformDocument = mDocument->GetPlatformDocument())
            platformDocument->SaveAsWithPanel();
    return true;
}

bool OVSaveDocumentAsCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(mDocument && !mDocument->IsSecure());
    return true;
}
