#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>
#include <vector>

class OVChooseDialog;
class OVDocument;
class OVFontDesc;
class OVGenericSaveAsDialog;
class OVIndeterminateProgressDlg;
class OVSaveAsDialog;

// Makes the standard dialogs that edit a value in place. The platform layer
// installs the one instance at start-up.
class OVCommonDialogFactory : public OVAbstractSingleton<OVCommonDialogFactory>
{
public:
    ~OVCommonDialogFactory() override;

    // Shows the font dialog on the description, modally, and leaves the
    // user's choice in it; answers whether the user accepted. The flag is
    // the caller's (the font menu passes 1).
    virtual bool RunFontDialog(OVFontDesc& desc, int flag) = 0;

    // A save panel offering the document's formats by description (with the
    // extensions in the same order), under the title, proposing the name
    // (the document's title when empty). A factory without save panels
    // answers null.
    virtual std::unique_ptr<OVSaveAsDialog>
    CreateSaveAsDialog(OVDocument* document, const std::vector<std::string>& descriptions,
                       const std::vector<std::string>& extensions, const std::string& title,
                       const std::string& name);

    // Each created dialog belongs to the caller; a factory without the
    // dialog answers null.
    // A Save As panel without formats proposing the name.
    virtual std::unique_ptr<OVGenericSaveAsDialog>
    CreateGenericSaveAsDialog(const std::string& name);
    // A panel choosing one script or template, with the title and the
    // confirming button's text.
    virtual std::unique_ptr<OVChooseDialog> CreateChooseDialog(const std::string& title,
                                                               const std::string& prompt);
    // The busy window, held in Show until Stop (modal) or left up while the
    // caller works (modeless); the flag shows a Cancel button.
    virtual std::unique_ptr<OVIndeterminateProgressDlg>
    CreateIndeterminateProgressDialog(const std::string& title, const std::string& message,
                                      bool showCancel);
    virtual std::unique_ptr<OVIndeterminateProgressDlg>
    CreateModelessProgressDialog(const std::string& title, const std::string& message,
                                 bool showCancel);
};
