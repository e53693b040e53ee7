/*
 * Keeps the font families as a sorted list that callers search by name or by index. Instance fills
 * the one shared table from the family source on first use, and DeleteInstance empties that same
 * slot so that the next call builds it again.
 */
#include "OVFontTable.h"

#include "OVFontFamilySource.h"
#include "OVMacRoman.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

std::unique_ptr<OVFontTable>& TableInstance()
{
    static std::unique_ptr<OVFontTable> table;
    return table;
}

} // namespace

OVFontTable::OVFontTable(std::vector<OVFontFamilyRecord> records)
{
    // Names compare as their upper-case forms through the Mac OS Roman
    // table, so accented capitals sort with their small letters whatever the
    // process locale. Each key is made once rather than on every comparison.
    std::vector<std::pair<std::string, OVFontFamilyRecord>> keyed;
    keyed.reserve(records.size());
    // The record is moved inside emplace_back, after ToUpper has read its name, so the key is made
    // from the intact name.
    for (OVFontFamilyRecord& record : records)
        keyed.emplace_back(OVMacRoman::ToUpper(record.mName), std::move(record));
    // Stable, so names differing only in case, such as "arial" and "Arial", keep the order the
    // source gave them.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    mRecords.reserve(keyed.size());
    for (auto& entry : keyed)
        mRecords.push_back(std::move(entry.second));
}

OVFontTable::~OVFontTable() = default;

OVFontTable* OVFontTable::Instance()
{
    std::unique_ptr<OVFontTable>& table = TableInstance();
    if (!table) {
        std::vector<OVFontFamilyRecord> records;
        if (OVFontFamilySource* source = OVFontFamilySource::Instance())
            source->FillFontFamilyRecords(records);
        table = std::make_unique<OVFontTable>(std::move(records));
    }
    return table.get();
}

void OVFontTable::DeleteInstance()
{
    // Pointers obtained earlier from Instance or GetAt dangle after this.
    TableInstance().reset();
}

int OVFontTable::IndexOf(const std::string& familyName) const
{
    for (std::size_t i = 0; i < mRecords.size(); ++i) {
        if (mRecords[i].mName == familyName)
            return static_cast<int>(i);
    }
    return -1;
}

bool OVFontTable::HasFont(const std::string& familyName) const
{
    return IndexOf(familyName) != -1;
}

const OVFontFamilyRecord* OVFontTable::GetAt(int index) const
{
    // Negative values must be rejected before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &mRecords[static_cast<std::size_t>(index)];
}

int OVFontTable::GetCount() const
{
    return static_cast<int>(mRecords.size());
}
