#pragma once

#include "OVFormatAssistantOptionsDialogImp.h"
#include "OVModalDialog.h"

// The Format Assistant's options over the printing preferences. The platform
// half comes from the Format Assistant's factory, which must be installed.
class OVFormatAssistantOptionsDialog : public OVModalDialog<OVFormatAssistantOptionsDialogImp>
{
public:
    OVFormatAssistantOptionsDialog();

    // Shows the preferences "Print Run Format Assistant" and "Print Run
    // Format Assistant Ask" and stores the boxes only when the writer
    // confirms. Nothing without a factory.
    static void ShowFormatAssistantOptions();

    using OVModalDialog::GetImp;
};
