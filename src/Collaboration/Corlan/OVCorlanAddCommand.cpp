/*
 * Opens the add sheet for the command's document, which may be null: Execute then shows nothing
 * and UpdateUI disables the item. Execute answers true even when no sheet was shown.
 */
#include "OVCorlanAddCommand.h"

#include "OVCommandUIObject.h"
#include "OVCorlanAddDialogFactory.h"
#include "OVCorlanSendCommand.h"
#include "OVQuireDocument.h"

OVCorlanAddCommand::OVCorlanAddCommand(OVQuireDocument* document) : mDocument(document) {}

bool OVCorlanAddCommand::Execute()
{
    if (OVCorlanAddDialogFactory* factory = OVCorlanAddDialogFactory::Instance())
        if (mDocument)
            factory->ShowAddDialog(*mDocument);
    return true;
}

bool OVCorlanAddCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(mDocument && !mDocument->IsCorlanDocument() && !OVCorlanSendCommand::IsBusy());
    return true;
}
