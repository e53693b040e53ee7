#pragma once

#include "OVFormatAssistantOptionsDialogImp.h"

#include <memory>

class OMFormatAssistantOptionsWindowController;

// The Qt half of the Format Assistant's options: its window is made with it
// and goes with it.
class OMFormatAssistantOptionsDialog : public OVFormatAssistantOptionsDialogImp
{
public:
    OMFormatAssistantOptionsDialog();
    ~OMFormatAssistantOptionsDialog() override;

    int RunModal() override;
    void SetScanBeforePrinting(bool on) override;
    void SetAlwaysAskBeforePrinting(bool on) override;
    bool GetScanBeforePrinting() override;
    bool GetAlwaysAskBeforePrinting() override;

    OMFormatAssistantOptionsWindowController* GetController() const { return mController.get(); }

private:
    std::unique_ptr<OMFormatAssistantOptionsWindowController> mController;
};
