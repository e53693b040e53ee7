/*
 * Enables its menu item from the document it holds; without a document the item is disabled, not
 * an error.
 */
#include "OVDocumentCommand.h"

#include "OVCommandUIObject.h"
#include "OVQuireDocument.h"

OVDocumentCommand::OVDocumentCommand(OVQuireDocument* document) : mDocument(document) {}

OVDocumentCommand::~OVDocumentCommand() = default;

bool OVDocumentCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(mDocument && !mDocument->IsSecure());
    return true;
}
