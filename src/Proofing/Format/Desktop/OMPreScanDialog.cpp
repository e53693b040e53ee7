/*
 * Passes the question before printing on to the window it owns.
 */
#include "OMPreScanDialog.h"

#include "OMPreScanDialogController.h"

OMPreScanDialog::OMPreScanDialog() : mController(std::make_unique<OMPreScanDialogController>(this))
{}

OMPreScanDialog::~OMPreScanDialog() = default;

std::unique_ptr<OVPreScanDialogImp> OMPreScanDialog::CreatePreScanDialog()
{
    return std::make_unique<OMPreScanDialog>();
}

// True means print at once; Scan Now and closing the window both give false.
bool OMPreScanDialog::RunModal()
{
    return mController && mController->RunModalAndGetResults();
}

bool OMPreScanDialog::IsDontAskAgainOn()
{
    // Does not depend on how the run ended, as the box keeps its state.
    return mController && mController->IsDontAskAgainChecked();
}

bool OMPreScanDialog::IsFormatAssistantOn()
{
    return mController && mController->IsFormatAssistantChecked();
}
