/*
 * Carries two printing preferences into the platform's options dialog and back. The boxes are
 * filled before the modal run and read after it, while the dialog object is still alive.
 */
#include "OVFormatAssistantOptionsDialog.h"

#include "OVFormatAssistantFactory.h"
#include "OVPrintingPrefs.h"

namespace {

constexpr int kConfirmed = 0;

} // namespace

OVFormatAssistantOptionsDialog::OVFormatAssistantOptionsDialog()
    : OVModalDialog<OVFormatAssistantOptionsDialogImp>(
          OVFormatAssistantFactory::Instance()->CreateOptionsDialog())
{}

void OVFormatAssistantOptionsDialog::ShowFormatAssistantOptions()
{
    // Must come before the dialog is built, since its constructor uses the factory without testing
    // it.
    if (!OVFormatAssistantFactory::Instance())
        return;
    OVFormatAssistantOptionsDialog dialog;
    OVFormatAssistantOptionsDialogImp& options = dialog.GetImp();
    options.SetScanBeforePrinting(OVPrintingPrefs::GetRunFormatAssistant());
    options.SetAlwaysAskBeforePrinting(OVPrintingPrefs::GetRunFormatAssistantAsk());
    if (dialog.Run() != kConfirmed)
        return;
    OVPrintingPrefs::SetRunFormatAssistant(options.GetScanBeforePrinting());
    OVPrintingPrefs::SetRunFormatAssistantAsk(options.GetAlwaysAskBeforePrinting());
}
