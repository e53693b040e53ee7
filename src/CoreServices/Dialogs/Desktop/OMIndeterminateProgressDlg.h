#pragma once

#include "OVIndeterminateProgressDlg.h"

#include <memory>

class OMIndeterminateProgressDlgController;

// The busy dialog on Qt, in a modal and a non-modal form.
class OMIndeterminateProgressDlg : public OVIndeterminateProgressDlg
{
public:
    OMIndeterminateProgressDlg(const std::string& title, const std::string& actionText,
                               bool showCancel, bool isModal);
    ~OMIndeterminateProgressDlg() override;

    // Modal: returns when Stop ends the run (at once when Stop came first).
    // Non-modal: shows the window in the middle of the screen and returns.
    void Show() override;
    // Ends the modal run; a non-modal window stays until the dialog goes.
    void Stop() override;

    OMIndeterminateProgressDlgController* GetController() const { return mController.get(); }

private:
    std::unique_ptr<OMIndeterminateProgressDlgController> mController;
};
