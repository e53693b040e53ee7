#pragma once

#include "OVAbstractSingleton.h"

#include <string>

class OVSaveWithCommentDlg;
struct OVCorlanVersion;

// Makes the comment sheets, each with the delegates of its action; the
// platform installs the one factory at start-up. A sheet belongs to itself
// once run.
class OVCorlanSaveWithCommentDialogFactory
    : public OVAbstractSingleton<OVCorlanSaveWithCommentDialogFactory>
{
public:
    ~OVCorlanSaveWithCommentDialogFactory() override;

    // "Set as Current Draft with Comment", on the version history window.
    virtual OVSaveWithCommentDlg* CreateSetAsCurrentDialog(const std::string& fileName,
                                                           const OVCorlanVersion& version) = 0;
    // "Edit Draft and Comment", on the version history window.
    virtual OVSaveWithCommentDlg* CreateModifyDialog(const std::string& fileName,
                                                     const OVCorlanVersion& version) = 0;
};
