#pragma once

#include <QDialog>

class OVReplaceCharacterDlg;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The modal Replace Character window: a pop-up of the script's characters
// in byte order (the first chosen), a field for the new name, OK and Cancel.
// With no cast OK stays disabled.
class OMReplaceCharacterDlgController : public QDialog
{
public:
    explicit OMReplaceCharacterDlgController(OVReplaceCharacterDlg& dialog,
                                             QWidget* parent = nullptr);

    QPushButton* GetOKButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QComboBox* GetCastListPopUp() const { return mCastListPopUpButton; }
    QLineEdit* GetNewNameField() const { return mNewNameTextField; }

    std::string GetNameToReplace() const;
    std::string GetNewNameFromTextField() const;

private:
    void FillCastList();
    // Closes unless the writer went back from the warning.
    void Ok();

    OVReplaceCharacterDlg& mDialog;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QComboBox* mCastListPopUpButton = nullptr;
    QLineEdit* mNewNameTextField = nullptr;
    QLabel* mCastListLabel = nullptr;
    QLabel* mWarningLabel = nullptr;
    QLabel* mNewNameTextFieldLabel = nullptr;
};
