/*
 * Looks up and compares the cells of a table row by key. The lookups share one linear search, in
 * which the first of several equal keys wins, and each turns a missing cell into its own default.
 */
#include "OVDynamicRow.h"

#include <algorithm>

namespace {

const OVDynamicCell* Find(const OVDynamicRow& row, const std::string& key)
{
    auto found = std::find_if(row.begin(), row.end(),
                              [&key](const OVDynamicCell& cell) { return cell.mKey == key; });
    // Points into the row itself, so it holds only until the row changes; the callers copy what
    // they need.
    return found == row.end() ? nullptr : &*found;
}

} // namespace

int GetCellCount(const OVDynamicRow& row)
{
    return static_cast<int>(row.size());
}

OVDynamicCell FindColumnCell(const OVDynamicRow& row, const std::string& key)
{
    const OVDynamicCell* cell = Find(row, key);
    return cell == nullptr ? OVDynamicCell() : *cell;
}

std::string GetCellValue(const OVDynamicRow& row, const std::string& key)
{
    const OVDynamicCell* cell = Find(row, key);
    return cell == nullptr ? std::string() : cell->mValue;
}

double GetCellNumber(const OVDynamicRow& row, const std::string& key)
{
    const OVDynamicCell* cell = Find(row, key);
    // A missing cell and a cell stored without a number both read -1.
    return cell == nullptr ? OVDynamicCell::kNoNumber : cell->mNumber;
}

void AppendCell(OVDynamicRow& row, const OVDynamicCell& cell)
{
    row.push_back(cell);
}

bool AreRowsEqual(const OVDynamicRow& a, const OVDynamicRow& b)
{
    // Order counts: keys A, B do not equal B, A.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const OVDynamicCell& x, const OVDynamicCell& y) {
                          return x.mKey == y.mKey && x.mValue == y.mValue;
                      });
}
