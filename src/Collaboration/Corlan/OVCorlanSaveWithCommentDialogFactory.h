#pragma once

#include "OVAbstractSingleton.h"

#include <string>

class OVQuireDocument;
class OVSaveWithCommentDlg;
struct OVCorlanVersion;

// Makes comment sheets; the platform installs the one factory at start-up.
// A sheet made is filled and run by the caller, then belongs to itself.
class OVCorlanSaveWithCommentDialogFactory
    : public OVAbstractSingleton<OVCorlanSaveWithCommentDialogFactory>
{
public:
    ~OVCorlanSaveWithCommentDialogFactory() override;

    // "Save with Comment" on the document's window, saving the project.
    virtual OVSaveWithCommentDlg* CreateSaveDialog(OVQuireDocument* document) = 0;
    // "Set as Current Draft with Comment" on the version history window.
    virtual OVSaveWithCommentDlg* CreateSetAsCurrentDialog(const std::string& fileName,
                                                           const OVCorlanVersion& version) = 0;
    // "Edit Draft and Comment" on the version history window.
    virtual OVSaveWithCommentDlg* CreateModifyDialog(const std::string& fileName,
                                                     const OVCorlanVersion& version) = 0;
};
