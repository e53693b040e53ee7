#pragma once

#include "OVFormatAssistantFactory.h"

#include <functional>

// The Format Assistant's factory on Qt. The window that shows the assistant
// belongs to the application shell, which hands its show over at start-up.
class OMFormatAssistantFactory : public OVFormatAssistantFactory
{
public:
    explicit OMFormatAssistantFactory(std::function<void()> show);

    // Installs the factory and registers the window's builder; Remove
    // undoes both.
    static void Install(std::function<void()> show);
    static void Remove();

    void ShowFormatAssistant() override;
    std::unique_ptr<OVFormatAssistantOptionsDialogImp> CreateOptionsDialog() override;
    std::unique_ptr<OVPreScanDialogImp> CreatePreScanDialog() override;

private:
    std::function<void()> mShow;
};
