/*
 * Both ways of showing the sheet create a dialog, prepare it and show it last, so that its fields
 * are filled before the writer sees them. When CreateAddDialog gives null, nothing is shown.
 */
#include "OVCorlanAddDialogFactory.h"

#include "OVCorlanAddDialog.h"

OVCorlanAddDialogFactory::~OVCorlanAddDialogFactory() = default;

void OVCorlanAddDialogFactory::ShowAddDialog(OVQuireDocument& document)
{
    OVCorlanAddDialog* dialog = CreateAddDialog(document);
    if (!dialog)
        return;
    dialog->Prepare();
    dialog->ShowSheet();
}

void OVCorlanAddDialogFactory::ShowAddDialogFilled(OVQuireDocument& document,
                                                   const std::string& draftName,
                                                   const std::string& comment)
{
    OVCorlanAddDialog* dialog = CreateAddDialog(document);
    if (!dialog)
        return;
    dialog->Prepare();
    dialog->SetDraftName(draftName);
    dialog->SetComment(comment);
    dialog->ShowSheet();
}
