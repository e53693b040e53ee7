/*
 * Asks for confirmation and then has the document reload itself from its file, while UpdateUI
 * limits the offer to documents where that changes something.
 */
#include "OVRevertCommand.h"

#include "OVCommandUIObject.h"
#include "OVDialogFactory.h"
#include "OVDocument.h"

OVRevertCommand::OVRevertCommand(OVDocument* document) : mDocument(document) {}

std::string OVRevertCommand::GetQuestion(const std::string& title)
{
    return "Do you want to revert to the most recently saved revision of the document \"" + title +
           "\"?";
}

bool OVRevertCommand::Execute()
{
    if (!mDocument)
        return false;
    const int answer = OVDialogFactory::ShowMessageBox(
        GetQuestion(mDocument->GetTitle()), "Your current changes will be lost.",
        OVDialogFactory::kOKCancelButtons, kCautionDialogType, mDocument->GetWindow(), "Revert");
    // An answer other than OK leaves the document and its changes untouched.
    if (answer == OVDialogFactory::kOKAnswer)
        mDocument->ReloadFromFile();
    return true;
}

bool OVRevertCommand::UpdateUI(OVCommandUIObject& item)
{
    // The order matters: the file and the dirty mark belong to the platform half, so its presence
    // is tested before HasFile and IsDirty are asked.
    item.SetEnabled(mDocument && mDocument->GetPlatformDocument() && mDocument->HasFile() &&
                    mDocument->IsDirty());
    return true;
}
