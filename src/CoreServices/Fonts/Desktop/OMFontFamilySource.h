#pragma once

#include "OVFontFamilySource.h"

// The families of Qt's font database, the program's own fonts included once
// they are registered.
class OMFontFamilySource : public OVFontFamilySource
{
public:
    ~OMFontFamilySource() override;

    void FillFontFamilyRecords(std::vector<OVFontFamilyRecord>& records) override;
};
