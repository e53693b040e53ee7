/*
 * Starts PDF jobs by taking the desktop's print record out of the portable print spec; a spec
 * whose platform part is of another type gives null.
 */
#include "OMPDFFactory.h"

#include "OMPrintSpec.h"
#include "OMPrintToPDFContext.h"
#include "OVPrintSpec.h"

OMPDFFactory::~OMPDFFactory() = default;

std::unique_ptr<OVPrintContextImp> OMPDFFactory::NewPDFContext(const OVPrintSpec& spec,
                                                               const OVFileSpec& destination)
{
    auto* platform = dynamic_cast<OMPrintSpec*>(spec.GetImp());
    if (!platform)
        return nullptr;
    return std::make_unique<OMPrintToPDFContext>(platform->GetPrintInfo(), destination);
}
