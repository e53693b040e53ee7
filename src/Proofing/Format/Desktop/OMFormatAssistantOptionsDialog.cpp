/*
 * Passes the options to and from the check boxes of a window it owns, and returns the window's
 * result unchanged.
 */
#include "OMFormatAssistantOptionsDialog.h"

#include "OMFormatAssistantOptionsWindowController.h"

#include <QCheckBox>

OMFormatAssistantOptionsDialog::OMFormatAssistantOptionsDialog()
    : mController(std::make_unique<OMFormatAssistantOptionsWindowController>())
{}

// Defined here because the header only declares the window's class, and deleting it needs the full
// type.
OMFormatAssistantOptionsDialog::~OMFormatAssistantOptionsDialog() = default;

int OMFormatAssistantOptionsDialog::RunModal()
{
    // Cancel does not put the check boxes back, so the caller has to look at the result before
    // using their values.
    return mController->exec();
}

void OMFormatAssistantOptionsDialog::SetScanBeforePrinting(bool on)
{
    mController->GetScanBeforePrintingCheck()->setChecked(on);
}

void OMFormatAssistantOptionsDialog::SetAlwaysAskBeforePrinting(bool on)
{
    mController->GetAlwaysAskBeforePrintingCheck()->setChecked(on);
}

bool OMFormatAssistantOptionsDialog::GetScanBeforePrinting()
{
    return mController->GetScanBeforePrintingCheck()->checkState() == Qt::Checked;
}

bool OMFormatAssistantOptionsDialog::GetAlwaysAskBeforePrinting()
{
    return mController->GetAlwaysAskBeforePrintingCheck()->checkState() == Qt::Checked;
}
