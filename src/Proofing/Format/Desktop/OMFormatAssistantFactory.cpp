/*
 * Makes the Qt dialogs of the Format Assistant and passes the request to show it on to the
 * function given to Install.
 */
#include "OMFormatAssistantFactory.h"

#include "OMFormatAssistantOptionsDialog.h"
#include "OMFormatAsstController.h"
#include "OMPreScanDialog.h"

OMFormatAssistantFactory::OMFormatAssistantFactory(std::function<void()> show)
    : mShow(std::move(show))
{}

void OMFormatAssistantFactory::Install(std::function<void()> show)
{
    OMFormatAsstController::RegisterNib();
    // The base class holds the instance from here on; Remove has it deleted.
    OVFormatAssistantFactory::SetInstance(new OMFormatAssistantFactory(std::move(show)));
}

void OMFormatAssistantFactory::Remove()
{
    // Only a factory of this class is deleted, so one installed since by other code stays in
    // place.
    if (dynamic_cast<OMFormatAssistantFactory*>(OVFormatAssistantFactory::Instance()))
        OVFormatAssistantFactory::DeleteInstance();
    OMFormatAsstController::UnregisterNib();
}

void OMFormatAssistantFactory::ShowFormatAssistant()
{
    // An empty function may be given; showing then does nothing.
    if (mShow)
        mShow();
}

std::unique_ptr<OVFormatAssistantOptionsDialogImp> OMFormatAssistantFactory::CreateOptionsDialog()
{
    return std::make_unique<OMFormatAssistantOptionsDialog>();
}

std::unique_ptr<OVPreScanDialogImp> OMFormatAssistantFactory::CreatePreScanDialog()
{
    return OMPreScanDialog::CreatePreScanDialog();
}
