/*
 * Turns a request for a document into one for its print spec; the platform's factory, which
 * overrides the other overload, makes the job.
 */
#include "OVPDFFactory.h"

#include "OVDocument.h"
#include "OVPrintContextImp.h"
#include "OVPrintSpec.h"

OVPDFFactory::~OVPDFFactory() = default;

std::unique_ptr<OVPrintContextImp> OVPDFFactory::NewPDFContext(OVDocument& document,
                                                               const OVFileSpec& destination)
{
    return NewPDFContext(document.GetPrintSpec(), destination);
}
