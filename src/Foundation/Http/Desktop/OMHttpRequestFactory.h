/*
 * Declares the factory through which OVHttpRequest, knowing only the abstract interface, comes to
 * send its requests with the desktop's implementation.
 */
#pragma once

#include "OVHttpRequestFactory.h"

// Makes OMHttpRequest objects.
class OMHttpRequestFactory : public OVHttpRequestFactory
{
public:
    ~OMHttpRequestFactory() override;

    OVHttpRequestImp* CreateRequest(const std::string& host, const std::string& path,
                                    const std::string& extra, const std::string& body,
                                    bool post) override;
};
