/*
 * Supplies the desktop's side of the request factory: each call allocates a fresh OMHttpRequest
 * and returns it as the base type, for the caller to own.
 */
#include "OMHttpRequestFactory.h"

#include "OMHttpRequest.h"

OMHttpRequestFactory::~OMHttpRequestFactory() = default;

OVHttpRequestImp* OMHttpRequestFactory::CreateRequest(const std::string& host,
                                                      const std::string& path,
                                                      const std::string& extra,
                                                      const std::string& body, bool post)
{
    return new OMHttpRequest(host, path, extra, body, post);
}
