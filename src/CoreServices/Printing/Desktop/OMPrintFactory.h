#pragma once

#include "OVPrintFactory.h"

#include <memory>

class LPrintSpec;

// The desktop's printing objects, and the process-wide default print record
// that print records made without a document use.
class OMPrintFactory : public OVPrintFactory
{
public:
    OMPrintFactory();
    ~OMPrintFactory() override;

    std::unique_ptr<OVPrintAreaImp> CreatePrintArea() override;
    // Over the default record, which gets the document paper first when it
    // has no paper yet.
    OVPrintSpec GetCurrentPrintSpec() override;
    // A session over the print record; null for an OVPrintSpec of another
    // platform.
    std::unique_ptr<OVPrintSessionImp> CreatePrintSession(const OVPrintSpec& spec) override;

    // The installed factory's default record; null without one.
    static LPrintSpec* GetDefaultPrintInfo();

private:
    std::unique_ptr<LPrintSpec> mDefaultPrintInfo;
};
