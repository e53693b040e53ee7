#pragma once

#include <QDialog>

class OMPreScanDialog;
class QCheckBox;
class QLabel;
class QPushButton;

// The question before printing: "Scan Now" with the Format Assistant or
// "Print Now". Made hidden with its dialog object; shown only while it runs.
class OMPreScanDialogController : public QDialog
{
public:
    explicit OMPreScanDialogController(OMPreScanDialog* dialog);

    OMPreScanDialog* GetDialog() const { return mDialog; }
    // Runs the window modally: true once the user chose to print now.
    bool RunModalAndGetResults();
    bool IsDontAskAgainChecked() const;
    bool IsFormatAssistantChecked() const;

    void PrintNow();
    void ScanNow();

private:
    OMPreScanDialog* mDialog;
    QPushButton* mScanButton = nullptr;
    QPushButton* mPrintButton = nullptr;
    QCheckBox* mDontAskAgain = nullptr;
    QCheckBox* mFormatAssistant = nullptr;
    QLabel* mInfoLabel = nullptr;
    char mControl = 0;
};
