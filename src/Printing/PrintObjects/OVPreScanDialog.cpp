/*
 * Forwards the question before printing, and the reading of its answers, to the platform dialog
 * that the Format Assistant factory creates.
 */
#include "OVPreScanDialog.h"

#include "OVFormatAssistantFactory.h"

OVPreScanDialog::OVPreScanDialog()
    : OVModalDialog<OVPreScanDialogImp>(OVFormatAssistantFactory::Instance()->CreatePreScanDialog())
{}

bool OVPreScanDialog::DoModal()
{
    return GetImp().RunModal();
}

bool OVPreScanDialog::GetDontAskAgain()
{
    return GetImp().IsDontAskAgainOn();
}

bool OVPreScanDialog::GetTurnOffFormatAssistant()
{
    return GetImp().IsFormatAssistantOn();
}
