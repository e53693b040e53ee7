#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OVPreferenceImp;

// Makes the platform store behind every OVPreference and names its domain.
// The platform layer installs the one instance at start-up.
class OVPreferencesFactory : public OVAbstractSingleton<OVPreferencesFactory>
{
public:
    ~OVPreferencesFactory() override;

    // A new store over the program's domain.
    virtual std::unique_ptr<OVPreferenceImp> CreatePreference() = 0;
    virtual std::string GetDomain() = 0;
};
