#pragma once

#include "OVAbstractSingleton.h"
#include "OVFontFamilyRecord.h"

#include <vector>

// Where the core learns which font families this machine has: the platform
// layer installs the one instance, tests install fakes.
class OVFontFamilySource : public OVAbstractSingleton<OVFontFamilySource>
{
public:
    ~OVFontFamilySource() override;

    // Appends one record per installed family, in the platform's order.
    virtual void FillFontFamilyRecords(std::vector<OVFontFamilyRecord>& records) = 0;
};
