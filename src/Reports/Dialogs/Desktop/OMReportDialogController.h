#pragma once

#include <QDialog>

#include <memory>
#include <string>

class OVReportDialog;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The sheet every report dialog is built on: a title, the report's own
// controls, the font pop-up, Cancel and OK. It owns the dialog object, whose
// preferences are saved when the sheet goes after OK or Cancel.
class OMReportDialogController : public QDialog
{
public:
    OMReportDialogController(const QString& title, QWidget* parent);
    ~OMReportDialogController() override;

    OMReportDialogController(const OMReportDialogController&) = delete;
    OMReportDialogController& operator=(const OMReportDialogController&) = delete;

    // The sheet owns the dialog from here on.
    void SetDialog(std::unique_ptr<OVReportDialog> dialog);
    OVReportDialog* GetDialog() const { return mDialog.get(); }
    // The controls take the preferences.
    void WindowDidLoad();

    void AddFontItem(const std::string& name);
    // No item is selected when none has the title.
    void SelectFontItem(const std::string& name);
    std::string GetSelectedFontItem() const;

    QComboBox* GetSelectFont() const { return mSelectFont; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

protected:
    // Where a report puts its own controls, above the font pop-up.
    QVBoxLayout* GetControlsLayout() const { return mControls; }
    // Adds a pop-up with its label to the controls, in the sheet's row style.
    QComboBox* AddPopUpRow(const QString& label, const QString& objectName);

private:
    void Ok();

    std::unique_ptr<OVReportDialog> mDialog;
    QLabel* mLabel;
    QVBoxLayout* mControls;
    QComboBox* mSelectFont;
    QPushButton* mCancelButton;
    QPushButton* mOkButton;
};
