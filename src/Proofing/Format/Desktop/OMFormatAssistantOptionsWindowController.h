#pragma once

#include <QDialog>

class QCheckBox;

// The window of the Format Assistant's options: two check boxes, OK and
// Cancel. OK ends the run with 0, Cancel (or Escape, or closing) with 1.
class OMFormatAssistantOptionsWindowController : public QDialog
{
public:
    static constexpr int kOK = 0;
    static constexpr int kCancel = 1;

    explicit OMFormatAssistantOptionsWindowController(QWidget* parent = nullptr);

    QCheckBox* GetScanBeforePrintingCheck() const { return mScanBeforePrintingCheck; }
    QCheckBox* GetAlwaysAskBeforePrintingCheck() const { return mAlwaysAskBeforePrintingCheck; }

    void OK() { done(kOK); }
    void reject() override { done(kCancel); }

private:
    QCheckBox* mScanBeforePrintingCheck = nullptr;
    QCheckBox* mAlwaysAskBeforePrintingCheck = nullptr;
};
