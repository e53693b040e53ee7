/*
 * Makes the desktop's print objects around one default record, which the factory owns. Print specs
 * get a plain pointer to it, so they must not be used after the factory is gone.
 */
#include "OMPrintFactory.h"

#include "LPrintSpec.h"
#include "OMDocumentPaper.h"
#include "OMPrintArea.h"
#include "OMPrintSession.h"
#include "OMPrintSpec.h"
#include "OVPrintSpec.h"

OMPrintFactory::OMPrintFactory() : mDefaultPrintInfo(std::make_unique<LPrintSpec>()) {}

OMPrintFactory::~OMPrintFactory() = default;

LPrintSpec* OMPrintFactory::GetDefaultPrintInfo()
{
    // Null both when no factory is installed and when it is of another type.
    auto* factory = dynamic_cast<OMPrintFactory*>(OVPrintFactory::Instance());
    return factory ? factory->mDefaultPrintInfo.get() : nullptr;
}

std::unique_ptr<OVPrintAreaImp> OMPrintFactory::CreatePrintArea()
{
    return std::make_unique<OMPrintArea>();
}

OVPrintSpec OMPrintFactory::GetCurrentPrintSpec()
{
    // Filled in on demand; a paper already set is kept.
    if (!mDefaultPrintInfo->GetPaper())
        mDefaultPrintInfo->SetPaper(CreateDocumentPaper());
    return OVPrintSpec(new OMPrintSpec(mDefaultPrintInfo.get()));
}

std::unique_ptr<OVPrintSessionImp> OMPrintFactory::CreatePrintSession(const OVPrintSpec& spec)
{
    auto* platform = dynamic_cast<OMPrintSpec*>(spec.GetImp());
    if (!platform)
        return nullptr;
    return std::make_unique<OMPrintSession>(platform->GetPrintInfo());
}
