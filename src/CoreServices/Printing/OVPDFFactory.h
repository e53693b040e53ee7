#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVDocument;
class OVFileSpec;
class OVPrintContextImp;
class OVPrintSpec;

// Makes print jobs that write a PDF file rather than print.
class OVPDFFactory : public OVAbstractSingleton<OVPDFFactory>
{
public:
    OVPDFFactory() = default;
    OVPDFFactory(const OVPDFFactory&) = delete;
    OVPDFFactory& operator=(const OVPDFFactory&) = delete;
    ~OVPDFFactory() override;

    // A job over the document's OVPrintSpec that writes to the file.
    std::unique_ptr<OVPrintContextImp> NewPDFContext(OVDocument& document,
                                                     const OVFileSpec& destination);
    // A job over the print record that writes to the file; null when the
    // record is not one of this platform's.
    virtual std::unique_ptr<OVPrintContextImp> NewPDFContext(const OVPrintSpec& spec,
                                                             const OVFileSpec& destination) = 0;
};
