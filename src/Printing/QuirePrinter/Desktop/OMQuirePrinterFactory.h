#pragma once

#include "OVQuirePrinterFactory.h"

// Makes OMQuirePrinter; installed at start-up.
class OMQuirePrinterFactory : public OVQuirePrinterFactory
{
public:
    OMQuirePrinterFactory() = default;
    std::unique_ptr<OVQuirePrinterImp> CreatePrinter() override;
};
