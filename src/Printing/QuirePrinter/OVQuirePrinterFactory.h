#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVQuirePrinterImp;

// Makes the platform's page drawers; the platform installs the one instance
// at start-up.
class OVQuirePrinterFactory : public OVAbstractSingleton<OVQuirePrinterFactory>
{
public:
    OVQuirePrinterFactory() = default;
    OVQuirePrinterFactory(const OVQuirePrinterFactory&) = delete;
    OVQuirePrinterFactory& operator=(const OVQuirePrinterFactory&) = delete;
    ~OVQuirePrinterFactory() override;

    virtual std::unique_ptr<OVQuirePrinterImp> CreatePrinter() = 0;
};
