#pragma once

#include "OVDynamicRow.h"

#include <set>

class OVDynamicTable;
class OVDynamicTableDelegate;

// A row of a dynamic table as its sorted set keeps it: the set asks the
// delegate at every comparison, with the column the table keeps its rows
// sorted by, so rows sort ascending by that column. Rows that compare equal
// both ways are one element.
struct OVDynamicSortedRow
{
    OVDynamicRow mCells;
    OVDynamicTable* mTable = nullptr;
    OVDynamicTableDelegate* mDelegate = nullptr;

    bool operator<(const OVDynamicSortedRow& other) const;
};

using OVDynamicRowSet = std::set<OVDynamicSortedRow>;
