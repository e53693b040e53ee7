#pragma once

#include "OVCorlanAddDialog.h"

class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The add sheet on Qt: a window-modal dialog on the script's window with
// "Project Title:", "Draft Name:", a multi-line "Comment:", Cancel and Add
// (the default button). The window owns this object: closing the sheet
// (Add with a good title, or Cancel) deletes both.
class OMCorlanAddDialog : public OVCorlanAddDialog
{
public:
    static constexpr const char* kObjectName = "CorlanAddDialog";

    // The sheet of the document's window (application-modal without one).
    explicit OMCorlanAddDialog(OVQuireDocument& document);
    ~OMCorlanAddDialog() override;

    void ShowSheet() override;
    void SetTitle(const std::string& title) override;
    std::string GetTitle() const override;
    std::string GetDraftName() const override;
    std::string GetComment() const override;
    void FocusTitle() override;
    void SetDraftName(const std::string& draftName) override;
    void SetComment(const std::string& comment) override;

    QDialog* GetWindow() const { return mWindow; }

private:
    void CloseSheet();

    QDialog* mWindow = nullptr;
    QLineEdit* mTitleField = nullptr;
    QLineEdit* mDraftNameField = nullptr;
    QPlainTextEdit* mCommentField = nullptr;
    QPushButton* mAddButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};
