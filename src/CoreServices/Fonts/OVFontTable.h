#pragma once

#include "OVFontFamilyRecord.h"

#include <string>
#include <vector>

// The font families installed on this machine, sorted by name without regard
// to letter case. The process-wide table is read once from the installed
// OVFontFamilySource.
class OVFontTable
{
public:
    // Sorts the records.
    explicit OVFontTable(std::vector<OVFontFamilyRecord> records);
    OVFontTable(const OVFontTable&) = delete;
    OVFontTable& operator=(const OVFontTable&) = delete;
    virtual ~OVFontTable();

    // Built on the first call; without a family source it is empty.
    static OVFontTable* Instance();
    // Drops the process-wide table; the next Instance reads the families
    // again (tests, or after the program registered fonts of its own).
    static void DeleteInstance();

    // The first record named exactly so (letter case counts), -1 when none.
    int IndexOf(const std::string& familyName) const;
    bool HasFont(const std::string& familyName) const;
    // Null when the index is outside the table.
    const OVFontFamilyRecord* GetAt(int index) const;
    int GetCount() const;

private:
    std::vector<OVFontFamilyRecord> mRecords;
};
