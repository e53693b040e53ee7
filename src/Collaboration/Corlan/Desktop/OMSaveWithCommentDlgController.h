#pragma once

#include <QDialog>

#include <memory>

class OMSaveWithCommentDlg;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The comment sheet's window: "Comment:" over a text of several lines,
// "Draft Name:" over a one-line field, Cancel and the default button. It
// owns its sheet object; the default button hands both texts on and
// closes, Cancel (or Escape) only closes; closed, it goes with the sheet.
class OMSaveWithCommentDlgController : public QDialog
{
public:
    static constexpr const char* kObjectName = "CorlanSaveWithCommentSheet";

    explicit OMSaveWithCommentDlgController(OMSaveWithCommentDlg* dialog);
    ~OMSaveWithCommentDlgController() override;

    QPlainTextEdit* GetCommentField() const { return mCommentField; }
    QLineEdit* GetDraftNameField() const { return mDraftNameField; }
    QPushButton* GetDefaultButton() const { return mDefaultButton; }

    // Window-modal on the parent (none: on its own) and returns at once.
    void RunOn(QWidget* parent);
    void OnSave();
    void OnCancel();

private:
    void CloseSheet();

    std::unique_ptr<OMSaveWithCommentDlg> mDialog;
    QLabel* mCommentLabel = nullptr;
    QLabel* mDraftNameLabel = nullptr;
    QPlainTextEdit* mCommentField = nullptr;
    QLineEdit* mDraftNameField = nullptr;
    QPushButton* mDefaultButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    bool mClosing = false;
};
