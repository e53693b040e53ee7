/*
 * Gives the version history's window as the parent, or null when there is no factory or its dialog
 * is not an OMCorlanVersionHistoryDialog.
 */
#include "OMVersionHistoryCommandWithCommentDlgDelegate.h"

#include "OMCorlanVersionHistoryDialog.h"
#include "OVCorlanVersionHistoryDialogFactory.h"

QWidget* OMVersionHistoryCommandWithCommentDlgDelegate::GetParentWindow() const
{
    OVCorlanVersionHistoryDialogFactory* factory = OVCorlanVersionHistoryDialogFactory::Instance();
    auto* dialog =
        factory ? dynamic_cast<OMCorlanVersionHistoryDialog*>(factory->GetDialog()) : nullptr;
    return dialog ? dialog->GetWindow() : nullptr;
}
