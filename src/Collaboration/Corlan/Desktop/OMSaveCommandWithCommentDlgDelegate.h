#pragma once

class OVSaveWithCommentDlgDelegate;
class QWidget;

// The platform side of a comment sheet's delegate: the window the sheet
// hangs from, and the cross-platform delegate it keeps.
class OMSaveCommandWithCommentDlgDelegate
{
public:
    OMSaveCommandWithCommentDlgDelegate() = default;
    virtual ~OMSaveCommandWithCommentDlgDelegate();

    OMSaveCommandWithCommentDlgDelegate(const OMSaveCommandWithCommentDlgDelegate&) = delete;
    OMSaveCommandWithCommentDlgDelegate&
    operator=(const OMSaveCommandWithCommentDlgDelegate&) = delete;

    virtual QWidget* GetParentWindow() = 0;
    virtual OVSaveWithCommentDlgDelegate* GetDelegate() = 0;
};
