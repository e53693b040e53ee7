/*
 * Hands out a new, caller-owned store on each call, asking the bundle for its identifier every
 * time.
 */
#include "OMPreferencesFactory.h"

#include "OMCBundle.h"
#include "OMPreference.h"

OMPreferencesFactory::~OMPreferencesFactory() = default;

std::unique_ptr<OVPreferenceImp> OMPreferencesFactory::CreatePreference()
{
    return std::make_unique<OMPreference>(GetDomain());
}

std::string OMPreferencesFactory::GetDomain()
{
    return OMCBundle().GetIdentifierString();
}
