#pragma once

#include "OVPDFFactory.h"

// Makes the desktop's PDF print jobs.
class OMPDFFactory : public OVPDFFactory
{
public:
    OMPDFFactory() = default;
    ~OMPDFFactory() override;

    using OVPDFFactory::NewPDFContext;
    // A job on the print record that writes to the file.
    std::unique_ptr<OVPrintContextImp> NewPDFContext(const OVPrintSpec& spec,
                                                     const OVFileSpec& destination) override;
};
