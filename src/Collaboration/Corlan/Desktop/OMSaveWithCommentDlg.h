#pragma once

#include "OVSaveWithCommentDlg.h"

#include <memory>

class OMSaveCommandWithCommentDlgDelegate;
class OMSaveWithCommentDlgController;

// The comment sheet on Qt. Its window (the controller) owns it from the
// start and frees it, with both delegates, when it closes.
class OMSaveWithCommentDlg : public OVSaveWithCommentDlg
{
public:
    explicit OMSaveWithCommentDlg(std::shared_ptr<OMSaveCommandWithCommentDlgDelegate> delegate);
    ~OMSaveWithCommentDlg() override;

    // Hangs the sheet, window-modal, on the delegate's window and returns.
    void Run() override;
    std::string GetComment() override;
    void SetComment(const std::string& comment) override;
    std::string GetDraftName() override;
    void SetDraftName(const std::string& draftName) override;
    OVSaveWithCommentDlgDelegate* GetDelegate() override;
    std::string GetTitle() override;

    OMSaveWithCommentDlgController* GetController() const { return mController; }

private:
    OMSaveWithCommentDlgController* mController;
    std::shared_ptr<OMSaveCommandWithCommentDlgDelegate> mDelegate;
};
