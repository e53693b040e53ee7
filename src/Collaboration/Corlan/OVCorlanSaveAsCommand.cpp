/*
 * Puts up the comment sheet that the installed factory makes for the document, and greys the menu
 * item while signed out or while a request is in flight.
 */
#include "OVCorlanSaveAsCommand.h"

#include "OVCommandUIObject.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSaveWithCommentDialogFactory.h"
#include "OVCorlanSendCommand.h"
#include "OVSaveWithCommentDlg.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

OVCorlanSaveAsCommand::OVCorlanSaveAsCommand(OVQuireDocument* document) : mDocument(document) {}

bool OVCorlanSaveAsCommand::Execute()
{
    // Without a factory or a sheet nothing is shown, and the command still returns true.
    if (OVCorlanSaveWithCommentDialogFactory* factory =
            OVCorlanSaveWithCommentDialogFactory::Instance())
        if (OVSaveWithCommentDlg* sheet = factory->CreateSaveDialog(mDocument))
            sheet->Run();
    return true;
}

bool OVCorlanSaveAsCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(OVCorlanMgr::Get().IsSignedIn() && !OVCorlanSendCommand::IsBusy());
    item.SetText(OVString(OVXMLStringKey("61597")).mString);
    return true;
}
