/*
 * Forwards each call to the implementation object that the factory made in the constructor. If no
 * factory is installed at that moment, the pointer stays null for good and calls answer false or
 * an empty text.
 */
#include "OVHttpRequest.h"

#include "OVHttpRequestFactory.h"
#include "OVHttpRequestImp.h"

OVHttpRequest::OVHttpRequest() : OVHttpRequest("", "", "", "", false) {}

OVHttpRequest::OVHttpRequest(const std::string& host, const std::string& path,
                             const std::string& extra, const std::string& body, bool post)
{
    if (OVHttpRequestFactory* factory = OVHttpRequestFactory::Instance())
        mImp.reset(factory->CreateRequest(host, path, extra, body, post));
}

OVHttpRequest::~OVHttpRequest() = default;

bool OVHttpRequest::IsAvailable()
{
    return mImp && mImp->IsAvailable();
}

bool OVHttpRequest::Send()
{
    return mImp && mImp->Send();
}

std::string OVHttpRequest::GetResponse() const
{
    return mImp ? mImp->GetResponse() : std::string();
}
