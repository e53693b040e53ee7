#pragma once

#include "OVModalDialog.h"
#include "OVPreScanDialogImp.h"

// The question before a script prints: scan it with the Format Assistant
// first, or print at once. The platform half comes from the Format
// Assistant's factory, which must be installed.
class OVPreScanDialog : public OVModalDialog<OVPreScanDialogImp>
{
public:
    OVPreScanDialog();

    // True: print now; false: scan first.
    bool DoModal();
    bool GetDontAskAgain();
    bool GetTurnOffFormatAssistant();
};
