#pragma once

#include "OVDynamicCell.h"

#include <string>
#include <vector>

// The cells of one row of a dynamic table, in the order the table's delegate
// made them. A row may carry cells of columns that are not shown.
using OVDynamicRow = std::vector<OVDynamicCell>;

int GetCellCount(const OVDynamicRow& row);
// The first cell with the key; the empty cell ("", "", -1) when none.
OVDynamicCell FindColumnCell(const OVDynamicRow& row, const std::string& key);
// The text of the first cell with the key, "" when none.
std::string GetCellValue(const OVDynamicRow& row, const std::string& key);
// The number of the first cell with the key, -1 when none.
double GetCellNumber(const OVDynamicRow& row, const std::string& key);
void AppendCell(OVDynamicRow& row, const OVDynamicCell& cell);
// Same number of cells with pairwise equal keys and texts; the numbers are
// not compared, so a row whose colour changed is still the same row.
bool AreRowsEqual(const OVDynamicRow& a, const OVDynamicRow& b);
