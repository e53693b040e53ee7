#pragma once

#include "OVFontFamilyRecord.h"

#include <vector>

// Appends one record per font family installed on this machine, in the
// order Qt lists them, names in the program's text encoding.
void FillFontFamilyRecords(std::vector<OVFontFamilyRecord>& records);
