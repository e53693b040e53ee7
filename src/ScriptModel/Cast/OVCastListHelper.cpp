#include "OVCastListHelper.h"

#include "OVElement.h"
#include "OVScript.h"

void OVCastListHelper::ConvertLegacyAutoCastList(bool autoCastList,
                                                 const std::string& elementName) const
{
    if (mScript == nullptr)
        return;
    static const std::string kCastList = OVElement::GetDefaultName(OVElement::kCastListType);
    static const std::string kGeneral = OVElement::GetDefaultName(OVElement::kGeneralType);
    if (autoCastList && elementName == kCastList)
        return;
    mScript->ConvertParagraphElements(kCastList, kGeneral);
    if (autoCastList)
        mScript->ConvertParagraphElements(elementName, kCastList);
}
