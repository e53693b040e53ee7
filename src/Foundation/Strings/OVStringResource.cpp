/*
 * Looks a number's text up through the installed factory: the constructor obtains the
 * implementation once, and GetString asks it on each call.
 */
#include "OVStringResource.h"

#include "OVStringResourceFactory.h"

OVStringResource::OVStringResource(int id)
{
    if (OVStringResourceFactory* factory = OVStringResourceFactory::Instance())
        mImp = factory->CreateStringResource(id);
}

std::string OVStringResource::GetString() const
{
    return mImp != nullptr ? mImp->GetString() : std::string();
}

bool operator==(const OVStringResource& resource, const std::string& text)
{
    return resource.GetString() == text;
}
