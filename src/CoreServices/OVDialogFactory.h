#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OVAskBeforeAutosaveDlgImp;
class OVChooseDirectoryDialogImp;
class OVDirectorySpec;
class OVProgressDialog;
class OVProgressUpdaterImp;

// Makes the common dialogs for the cross-platform code. The platform layer
// installs its instance at start-up; every dialog it makes belongs to the
// caller.
class OVDialogFactory : public OVAbstractSingleton<OVDialogFactory>
{
public:
    ~OVDialogFactory() override;

    // A progress window with a known amount of work, not shown until it is
    // started; it observes the progress notifications.
    virtual std::unique_ptr<OVProgressDialog>
    CreateProgressDialog(const std::string& title, bool firstFlag, bool secondFlag) = 0;
    // The platform display behind an OVProgressUpdater.
    virtual std::unique_ptr<OVProgressUpdaterImp> CreateProgressUpdater() = 0;
    // A progress window that runs without a known amount of work, already
    // shown with the caption.
    virtual std::unique_ptr<OVProgressDialog>
    CreateStartedProgressDialog(const std::string& caption, const std::string& text) = 0;
    // A folder chooser that starts in the initial folder.
    virtual std::unique_ptr<OVChooseDirectoryDialogImp>
    NewChooseDirectoryDialog(const OVDirectorySpec& initial, const std::string& prompt) = 0;
    // The question asked before an autosave; an empty save-button title keeps
    // the button's own.
    virtual std::unique_ptr<OVAskBeforeAutosaveDlgImp>
    NewAskBeforeAutosaveDialog(const std::string& title, const std::string& message,
                               const std::string& saveButtonTitle) = 0;
};
