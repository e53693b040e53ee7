#pragma once

#include "OVCorlanSaveWithCommentDialogFactory.h"

// Makes the Qt comment sheets.
class OMCorlanSaveWithCommentDialogFactory : public OVCorlanSaveWithCommentDialogFactory
{
public:
    OVSaveWithCommentDlg* CreateSaveDialog(OVQuireDocument* document) override;
};
