#pragma once

#include "OVCommonDialogFactory.h"

#include <functional>

class QFontDialog;

// The standard dialogs as Qt dialogs.
class OMOrvaneCommonDialogFactory : public OVCommonDialogFactory
{
public:
    ~OMOrvaneCommonDialogFactory() override;

    // The installed font dialog (the program installs its own at start-up);
    // without one, a modal QFontDialog on the family, size, bold, italic,
    // underline and strikeout of the description. On acceptance those fields
    // become valid with the chosen values; every other field and style bit
    // is kept.
    bool RunFontDialog(OVFontDesc& desc, int flag) override;
    // The dialog RunFontDialog shows; empty puts the QFontDialog back.
    using FontDialog = std::function<bool(OVFontDesc& desc, int flag)>;
    static void SetFontDialog(FontDialog dialog);

    // An OMSaveAsDialog on the program's save panel.
    std::unique_ptr<OVSaveAsDialog> CreateSaveAsDialog(OVDocument* document,
                                                       const std::vector<std::string>& descriptions,
                                                       const std::vector<std::string>& extensions,
                                                       const std::string& title,
                                                       const std::string& name) override;

    // An OMGenericSaveAsDialog holding the name.
    std::unique_ptr<OVGenericSaveAsDialog>
    CreateGenericSaveAsDialog(const std::string& name) override;
    // An OMChooseDialog with the title and prompt.
    std::unique_ptr<OVChooseDialog> CreateChooseDialog(const std::string& title,
                                                       const std::string& prompt) override;
    // The busy window, modal and modeless.
    std::unique_ptr<OVIndeterminateProgressDlg>
    CreateIndeterminateProgressDialog(const std::string& title, const std::string& message,
                                      bool showCancel) override;
    std::unique_ptr<OVIndeterminateProgressDlg>
    CreateModelessProgressDialog(const std::string& title, const std::string& message,
                                 bool showCancel) override;

    // Runs the set-up dialog in place of exec(), answering whether the user
    // accepted; tests pick the font here. Empty restores the real run.
    static void SetFontDialogRunnerForTests(std::function<bool(QFontDialog&)> runner);
};
