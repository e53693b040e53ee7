#pragma once

#include "OVAbstractSingleton.h"

#include <string>

class OVHttpRequestImp;

// Makes the platform's HTTP requests; the platform installs its factory at
// start-up.
class OVHttpRequestFactory : public OVAbstractSingleton<OVHttpRequestFactory>
{
public:
    ~OVHttpRequestFactory() override;

    // A new request that the caller owns.
    virtual OVHttpRequestImp* CreateRequest(const std::string& host, const std::string& path,
                                            const std::string& extra, const std::string& body,
                                            bool post) = 0;
};
