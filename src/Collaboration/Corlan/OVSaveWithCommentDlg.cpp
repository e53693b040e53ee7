/*
 * Connects the sheet's default button to its delegate, reading both fields when it is pressed.
 */
#include "OVSaveWithCommentDlg.h"

#include "OVSaveWithCommentDlgDelegate.h"

OVSaveWithCommentDlg::~OVSaveWithCommentDlg() = default;

void OVSaveWithCommentDlg::OnOK()
{
    // Without a delegate the button does nothing.
    if (OVSaveWithCommentDlgDelegate* delegate = GetDelegate())
        delegate->OnSave(GetComment(), GetDraftName());
}
