#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVPreScanDialogImp;
class OVTextInterface;

// What printing takes from the Format Assistant: the question asked before
// printing and the scan of the script. The Format Assistant installs the one
// instance at start-up; with none installed printing neither asks nor scans.
class OVFormatAssistantFactory : public OVAbstractSingleton<OVFormatAssistantFactory>
{
public:
    OVFormatAssistantFactory() = default;
    OVFormatAssistantFactory(const OVFormatAssistantFactory&) = delete;
    OVFormatAssistantFactory& operator=(const OVFormatAssistantFactory&) = delete;
    ~OVFormatAssistantFactory() override;

    // A new question before printing, owned by the caller.
    virtual std::unique_ptr<OVPreScanDialogImp> CreatePreScanDialog() = 0;
    // Scans the script text before it prints; true when printing may go on
    // (no problem found), false when the Format Assistant took over.
    virtual bool RunPrePrintCheck(OVTextInterface* text) = 0;
};
