/*
 * Supplies what a platform store inherits unless it overrides it: window frames pass through its
 * own GetRect and SetRect, and grouping changes does nothing.
 */
#include "OVPreferenceImp.h"

OVPreferenceImp::OVPreferenceImp(const std::string& domain) : mDomain(domain) {}

OVPreferenceImp::~OVPreferenceImp() = default;

void OVPreferenceImp::GetWindowRect(const std::string& key, OVGenericRect<int>& value)
{
    GetRect(key, value);
}

void OVPreferenceImp::SetWindowRect(const std::string& key, const OVGenericRect<int>& value)
{
    SetRect(key, value);
}

void OVPreferenceImp::BeginChanges() {}

void OVPreferenceImp::EndChanges() {}
