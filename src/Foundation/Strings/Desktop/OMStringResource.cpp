/*
 * Looks the id up in the installed string manager on each call and keeps no text.
 */
#include "OMStringResource.h"

#include "OMXMLStringMgr.h"

OMStringResource::OMStringResource(int id) : OVStringResourceImp(id) {}

std::string OMStringResource::GetString() const
{
    const auto* manager = dynamic_cast<const OMXMLStringMgr*>(OVXMLStringMgr::Instance());
    return manager != nullptr ? manager->GetStringForID(GetID()) : std::string();
}
