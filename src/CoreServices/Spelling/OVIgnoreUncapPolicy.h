#pragma once

#include "OVGenericRange.h"

// Decides whether a sentence that starts with a lower-case word is fine where
// it is; screenplay parentheticals, for instance, may start in lower case.
class OVIgnoreUncapPolicy
{
public:
    OVIgnoreUncapPolicy() = default;
    virtual ~OVIgnoreUncapPolicy();

    OVIgnoreUncapPolicy(const OVIgnoreUncapPolicy&) = delete;
    OVIgnoreUncapPolicy& operator=(const OVIgnoreUncapPolicy&) = delete;

    // The base reports every lower-case sentence start.
    virtual bool ShouldIgnoreUncapitalized(const OVGenericRange<int>& range);
};
