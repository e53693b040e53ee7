#pragma once

#include "OMWindowController.h"

class OMIndeterminateProgressDlg;
class QLabel;
class QProgressBar;
class QPushButton;

// The window of a busy dialog: the action text over a running bar and a
// Cancel button that shows only when the dialog asks for it.
class OMIndeterminateProgressDlgController : public OMWindowController
{
public:
    // The dialog is not owned; its texts and flag are read here once.
    OMIndeterminateProgressDlgController(const OMIndeterminateProgressDlg& dialog, bool isModal);
    ~OMIndeterminateProgressDlgController() override;

    // Modal: runs the window until KillModal (or Cancel). Non-modal: centres
    // it, brings it to the front and returns at once.
    void DoIndeterminateProgressDlgController();
    // Ends a modal run that is going on, and the bar's running. Does nothing
    // to a non-modal window, which stays until it is deleted.
    void KillModal();

    bool IsModal() const { return mIsModal; }
    // Whether the modal run is going on.
    bool IsRunning() const { return mRunning; }

    QLabel* GetActionLabel() const { return mActionLabel; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QProgressBar* GetProgressBar() const { return mProgressBar; }

private:
    QLabel* mActionLabel;
    QPushButton* mCancelButton;
    QProgressBar* mProgressBar;
    bool mIsModal;
    bool mRunning = false;
    // A stop that came before the run: the run must not start and wait for
    // a stop that will never come again.
    bool mStopped = false;
};
