#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVFormatAssistantOptionsDialogImp;
class OVPreScanDialogImp;
class OVTextInterface;

// What the rest of the program takes from the Format Assistant's platform
// half: its window, its options dialog, the question asked before printing
// and the scan of the script. The platform installs the one instance at
// start-up; with none installed printing neither asks nor scans.
class OVFormatAssistantFactory : public OVAbstractSingleton<OVFormatAssistantFactory>
{
public:
    OVFormatAssistantFactory() = default;
    OVFormatAssistantFactory(const OVFormatAssistantFactory&) = delete;
    OVFormatAssistantFactory& operator=(const OVFormatAssistantFactory&) = delete;
    ~OVFormatAssistantFactory() override;

    // Shows the one Format Assistant window, which looks for the next
    // problem at once.
    virtual void ShowFormatAssistant() = 0;
    // A new options dialog, owned by the caller.
    virtual std::unique_ptr<OVFormatAssistantOptionsDialogImp> CreateOptionsDialog() = 0;
    // A new question before printing, owned by the caller.
    virtual std::unique_ptr<OVPreScanDialogImp> CreatePreScanDialog() = 0;
    // Scans the script text before it prints; true when printing may go on
    // (no problem found), false when the Format Assistant took over.
    virtual bool RunPrePrintCheck(OVTextInterface* text);
};
