#pragma once

#include "OVSaveWithCommentDlg.h"

#include <memory>

class OMSaveCommandWithCommentDlgDelegate;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The comment sheet on Qt: a window-modal dialog over the delegate's window
// with the comment (several lines), the draft name, Cancel and the default
// button. Either button closes it and deletes the sheet with its
// delegates.
class OMSaveWithCommentDlg : public OVSaveWithCommentDlg
{
public:
    static constexpr const char* kObjectName = "CorlanSaveWithCommentSheet";

    explicit OMSaveWithCommentDlg(std::shared_ptr<OMSaveCommandWithCommentDlgDelegate> delegate);
    ~OMSaveWithCommentDlg() override;

    void Run() override;
    std::string GetComment() const override;
    void SetComment(const std::string& comment) override;
    std::string GetDraftName() const override;
    void SetDraftName(const std::string& draftName) override;
    OVSaveWithCommentDlgDelegate* GetDelegate() const override;
    std::string GetTitle() const override;

    QDialog* GetWindow() const { return mWindow.get(); }

private:
    void CloseSheet();

    std::shared_ptr<OMSaveCommandWithCommentDlgDelegate> mDelegate;
    std::unique_ptr<QDialog> mWindow;
    QPlainTextEdit* mCommentField = nullptr;
    QLineEdit* mDraftNameField = nullptr;
    QPushButton* mDefaultButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};
