#pragma once

class OVSaveWithCommentDlgDelegate;
class QWidget;

// The desktop half of a comment sheet's delegate: the window the sheet
// hangs on, and the action's delegate, which it owns.
class OMSaveCommandWithCommentDlgDelegate
{
public:
    OMSaveCommandWithCommentDlgDelegate() = default;
    virtual ~OMSaveCommandWithCommentDlgDelegate();

    OMSaveCommandWithCommentDlgDelegate(const OMSaveCommandWithCommentDlgDelegate&) = delete;
    OMSaveCommandWithCommentDlgDelegate&
    operator=(const OMSaveCommandWithCommentDlgDelegate&) = delete;

    // Null hangs the sheet on no window.
    virtual QWidget* GetParentWindow() const = 0;
    virtual OVSaveWithCommentDlgDelegate* GetDelegate() const = 0;
};
