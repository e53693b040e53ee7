/*
 * Supplies the behaviour navigator tabs share: standard column specs, building the row set item by
 * item, and replacing one scene's row in place. Each row goes into the set with its table and
 * delegate, because the set's ordering calls back through both. A replaced row's old display index
 * is returned and its new one noted in the table, which then reloads the range between.
 */
#include "OVDynamicTableDelegate.h"

#include "OVDynamicTable.h"
#include "OVNumberText.h"
#include "OVScene.h"
#include "OVScript.h"

#include <iterator>

namespace {

constexpr int kDefaultColumnWidth = 50;

} // namespace

int OVDynamicTableDelegate::GetColumnAlignment(const std::string& column)
{
    if (column == "Order")
        return 2;
    if (column == "Color")
        return 1;
    return 0;
}

bool OVDynamicTableDelegate::IsImageColumn(const std::string& column)
{
    return column == "Color";
}

OVDynamicColumnSpec OVDynamicTableDelegate::MakeColumnSpec(const std::string& column)
{
    return OVDynamicColumnSpec(column, GetColumnAlignment(column), IsImageColumn(column) ? 1 : 0,
                               GetColumnWidth(column));
}

int OVDynamicTableDelegate::GetColumnWidth(const std::string& /*column*/)
{
    return kDefaultColumnWidth;
}

int OVDynamicTableDelegate::UpdateRowsForNotification(const std::string& name,
                                                      OVDynamicRowSet& rows,
                                                      const std::string& value, OVScript* script,
                                                      OVDynamicTable* table)
{
    if (name != "scene properties changed" || !script)
        return kNothingToDo;
    const int offset = StringToInt(value);
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        // "Order" is counted from 1 and item indexes from 0, so "3" means item 2. This search
        // relies on that column holding the scene number.
        const int index = StringToInt(GetRowValue(row->mCells, "Order")) - 1;
        const OVScene scene = script->GetScene(index);
        if (!scene.IsValid() || scene.GetOffset() != offset)
            continue;
        // The new cells and the old place are both taken before the erase, which invalidates the
        // iterator and changes the count.
        OVDynamicRow cells = GetRowCells(index, script, table);
        const bool ascending = table ? table->AreRowsAscending() : true;
        const int place = DisplayIndexOf(rows, row, ascending);
        rows.erase(row);
        // The filter now leaves the scene out. The set is one row short of what the view shows, so
        // the table has to build its rows again.
        if (cells.empty())
            return kRebuildAll;
        const auto inserted = rows.insert(OVDynamicSortedRow{std::move(cells), table, this});
        if (table)
            table->NoteReplacedRowPlace(DisplayIndexOf(rows, inserted.first, ascending));
        return place;
    }
    return kNothingToDo;
}

int OVDynamicTableDelegate::FindRowToSelect(OVDynamicRowSet& /*rows*/,
                                            const OVNotification& /*notification*/,
                                            OVScriptPaneInterface* /*pane*/,
                                            OVDynamicTable* /*table*/)
{
    return kNothingToDo;
}

OVDynamicRowSet OVDynamicTableDelegate::BuildRows(OVScript* script, OVDynamicTable* table)
{
    OVDynamicRowSet rows;
    for (int index = 0; index < GetRowCount(script); ++index)
        AddRow(rows, index, script, table);
    return rows;
}

void OVDynamicTableDelegate::AddRow(OVDynamicRowSet& rows, int index, OVScript* script,
                                    OVDynamicTable* table)
{
    // Rows without cells are skipped, so the set may hold fewer elements than there are items.
    OVDynamicRow cells = GetRowCells(index, script, table);
    if (!cells.empty())
        rows.insert(OVDynamicSortedRow{std::move(cells), table, this});
}

std::string OVDynamicTableDelegate::GetRowValue(const OVDynamicRow& row, const std::string& key)
{
    return GetCellValue(row, key);
}

int OVDynamicTableDelegate::DisplayIndexOf(const OVDynamicRowSet& rows,
                                           OVDynamicRowSet::const_iterator row, bool ascending)
{
    // The iterator must belong to this set. With 5 rows, an element with 1 before it is at 1
    // ascending and at 5 - 1 - 1 = 3 descending.
    const auto before = static_cast<int>(std::distance(rows.begin(), row));
    return ascending ? before : static_cast<int>(rows.size()) - 1 - before;
}
