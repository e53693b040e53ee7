/*
 * Declares a factory whose sheets differ in what they start from: saving takes a document, while
 * setting as current and modifying take a file name and a version.
 */
#pragma once

#include "OVCorlanSaveWithCommentDialogFactory.h"

// Makes the Qt comment sheets.
class OMCorlanSaveWithCommentDialogFactory : public OVCorlanSaveWithCommentDialogFactory
{
public:
    OVSaveWithCommentDlg* CreateSaveDialog(OVQuireDocument* document) override;
    OVSaveWithCommentDlg* CreateSetAsCurrentDialog(const std::string& fileName,
                                                   const OVCorlanVersion& version) override;
    OVSaveWithCommentDlg* CreateModifyDialog(const std::string& fileName,
                                             const OVCorlanVersion& version) override;
};
