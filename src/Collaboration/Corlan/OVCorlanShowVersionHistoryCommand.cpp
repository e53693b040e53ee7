/*
 * Remembers a project by its file name and shows it in the version history window the installed
 * factory provides. An empty name stands for no project and keeps the menu item disabled.
 */
#include "OVCorlanShowVersionHistoryCommand.h"

#include "OVCommandUIObject.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanVersionHistoryDialog.h"
#include "OVCorlanVersionHistoryDialogFactory.h"
#include "OVDocument.h"

// The name is kept as a string of its own, so the command does not depend on the document
// afterwards.
OVCorlanShowVersionHistoryCommand::OVCorlanShowVersionHistoryCommand(OVDocument& document)
    : mFileName(document.IsCorlanDocument() ? document.GetFileName() : std::string())
{}

OVCorlanShowVersionHistoryCommand::OVCorlanShowVersionHistoryCommand(const std::string& fileName)
    : mFileName(fileName)
{}

bool OVCorlanShowVersionHistoryCommand::Execute()
{
    if (OVCorlanVersionHistoryDialogFactory* factory =
            OVCorlanVersionHistoryDialogFactory::Instance())
        if (OVCorlanVersionHistoryDialog* dialog = factory->GetDialog())
            dialog->Show(mFileName);
    return true;
}

bool OVCorlanShowVersionHistoryCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(!mFileName.empty() && OVCorlanMgr::Get().IsSignedIn() &&
                    !OVCorlanSendCommand::IsBusy());
    return true;
}
