#pragma once

#include "OVAbstractSingleton.h"

class OVQuireDocument;
class OVSaveWithCommentDlg;

// Makes comment sheets; the platform installs the one factory at start-up.
// A sheet made is filled and run by the caller, then belongs to itself.
class OVCorlanSaveWithCommentDialogFactory
    : public OVAbstractSingleton<OVCorlanSaveWithCommentDialogFactory>
{
public:
    ~OVCorlanSaveWithCommentDialogFactory() override;

    // "Save with Comment" on the document's window, saving the project.
    virtual OVSaveWithCommentDlg* CreateSaveDialog(OVQuireDocument* document) = 0;
};
