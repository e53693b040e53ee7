/*
 * Answers the font family query by forwarding to the global function.
 */
#include "OMFontFamilySource.h"

#include "OMFontFamilies.h"

OMFontFamilySource::~OMFontFamilySource() = default;

void OMFontFamilySource::FillFontFamilyRecords(std::vector<OVFontFamilyRecord>& records)
{
    ::FillFontFamilyRecords(records);
}
