#pragma once

#include "OVCorlanSaveWithCommentDialogFactory.h"

// Makes the comment sheets on Qt, each with its pair of delegates.
class OMCorlanSaveWithCommentDialogFactory : public OVCorlanSaveWithCommentDialogFactory
{
public:
    OVSaveWithCommentDlg* CreateSetAsCurrentDialog(const std::string& fileName,
                                                   const OVCorlanVersion& version) override;
    OVSaveWithCommentDlg* CreateModifyDialog(const std::string& fileName,
                                             const OVCorlanVersion& version) override;
};
