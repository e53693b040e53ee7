#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVPrintAreaImp;
class OVPrintSessionImp;
class OVPrintSpec;

// Makes the platform's printing objects.
class OVPrintFactory : public OVAbstractSingleton<OVPrintFactory>
{
public:
    OVPrintFactory() = default;
    OVPrintFactory(const OVPrintFactory&) = delete;
    OVPrintFactory& operator=(const OVPrintFactory&) = delete;
    ~OVPrintFactory() override;

    virtual std::unique_ptr<OVPrintAreaImp> CreatePrintArea() = 0;
    // A print record over the process-wide default print settings.
    virtual OVPrintSpec GetCurrentPrintSpec() = 0;
    // The session that the print dialogs of a print record run in; null
    // when the record has none (the base never has one).
    virtual std::unique_ptr<OVPrintSessionImp> CreatePrintSession(const OVPrintSpec& spec);
};
