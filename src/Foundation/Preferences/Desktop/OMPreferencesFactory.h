#pragma once

#include "OVPreferencesFactory.h"

// Makes desktop preference stores over the program's domain, the bundle
// identifier.
class OMPreferencesFactory : public OVPreferencesFactory
{
public:
    ~OMPreferencesFactory() override;

    std::unique_ptr<OVPreferenceImp> CreatePreference() override;
    std::string GetDomain() override;
};
