#pragma once

#include "OVPreScanDialogImp.h"

#include <memory>

class OMPreScanDialogController;

// The Qt half of the question before printing. Its window is made with it,
// hidden, and stays until the dialog goes, so the check boxes are read
// after the run.
class OMPreScanDialog : public OVPreScanDialogImp
{
public:
    OMPreScanDialog();
    ~OMPreScanDialog() override;

    // What the Format Assistant's factory hands to printing.
    static std::unique_ptr<OVPreScanDialogImp> CreatePreScanDialog();

    bool RunModal() override;
    bool IsDontAskAgainOn() override;
    bool IsFormatAssistantOn() override;

    OMPreScanDialogController* GetController() const { return mController.get(); }

private:
    std::unique_ptr<OMPreScanDialogController> mController;
};
