/*
 * Passes the busy dialog's Show and Stop on to a window controller that lives as long as the
 * dialog does.
 */
#include "OMIndeterminateProgressDlg.h"

#include "OMIndeterminateProgressDlgController.h"

OMIndeterminateProgressDlg::OMIndeterminateProgressDlg(const std::string& title,
                                                       const std::string& actionText,
                                                       bool showCancel, bool isModal)
    : OVIndeterminateProgressDlg(title, actionText, showCancel)
{
    // The base class already holds the texts here, which the controller reads back through *this
    // while it is being built.
    mController = std::make_unique<OMIndeterminateProgressDlgController>(*this, isModal);
}

OMIndeterminateProgressDlg::~OMIndeterminateProgressDlg() = default;

void OMIndeterminateProgressDlg::Show()
{
    mController->DoIndeterminateProgressDlgController();
}

void OMIndeterminateProgressDlg::Stop()
{
    mController->KillModal();
}
