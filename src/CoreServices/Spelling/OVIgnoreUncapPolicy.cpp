/*
 * Supplies the default policy, which excuses no range from the capital check.
 */
#include "OVIgnoreUncapPolicy.h"

OVIgnoreUncapPolicy::~OVIgnoreUncapPolicy() = default;

bool OVIgnoreUncapPolicy::ShouldIgnoreUncapitalized(const OVGenericRange<int>&)
{
    return false;
}
