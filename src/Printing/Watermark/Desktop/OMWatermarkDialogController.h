#pragma once

#include <QDialog>

#include <memory>

class OVWatermarkDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The Watermark sheet's window: the field with the watermark and OK and
// Cancel. It keeps the dialog for as long as it shows.
class OMWatermarkDialogController : public QDialog
{
public:
    static constexpr const char* kObjectName = "WatermarkDialog";

    OMWatermarkDialogController(std::shared_ptr<OVWatermarkDialog> dialog, QWidget* parent);
    ~OMWatermarkDialogController() override;

    QLineEdit* GetEditField() const { return mEditField; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

    // How many characters a text counts as: characters, not UTF-16 units.
    static int CharacterCount(const QString& text);

private:
    // A text of more than the limit keeps its first characters.
    void TextDidChange();
    void Ok();

    std::shared_ptr<OVWatermarkDialog> mDialog;
    QLabel* mEditFieldLabel;
    QLineEdit* mEditField;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
