#pragma once

#include "OVDynamicColumnSpec.h"
#include "OVDynamicSortedRow.h"

#include <string>
#include <utility>
#include <vector>

class OVScript;
class OVScriptPaneInterface;
struct OVNotification;

// What a navigator table asks of the tab it shows: its columns and their
// stored layout and sort, its rows, how two rows compare, and what a click
// on a row means.
class OVDynamicTableDelegate
{
public:
    // Answers of UpdateRowsForNotification and FindRowToSelect.
    static constexpr int kRebuildAll = -1;
    static constexpr int kDeselectAll = -1;
    static constexpr int kNothingToDo = -2;

    OVDynamicTableDelegate() = default;
    virtual ~OVDynamicTableDelegate() = default;
    OVDynamicTableDelegate(const OVDynamicTableDelegate&) = delete;
    OVDynamicTableDelegate& operator=(const OVDynamicTableDelegate&) = delete;

    // True: columns and sort follow the front document.
    virtual bool UsesDocumentSettings() { return false; }
    virtual void SaveSortSettings(OVScript* script, const std::string& column, bool ascending) = 0;
    virtual std::string GetSortColumn(OVScript* script) = 0;
    virtual bool GetSortAscending(OVScript* script) = 0;
    // "Order" right, "Color" centred, others left.
    virtual int GetColumnAlignment(const std::string& column);
    virtual bool IsImageColumn(const std::string& column);
    virtual OVDynamicColumnSpec MakeColumnSpec(const std::string& column);
    virtual void ColumnHidden(const std::string& /*column*/) {}
    virtual void SaveColumns(OVScript* script, const std::vector<OVDynamicColumnSpec>& shown) = 0;
    // Empty when none were saved.
    virtual std::vector<OVDynamicColumnSpec> GetSavedColumns(OVScript* script) = 0;
    virtual int GetColumnWidth(const std::string& column);
    // Replaces the row of the scene whose heading offset `value` names after
    // "scene properties changed": its display index, kRebuildAll when the
    // new row is left out, kNothingToDo otherwise.
    virtual int UpdateRowsForNotification(const std::string& name, OVDynamicRowSet& rows,
                                          const std::string& value, OVScript* script,
                                          OVDynamicTable* table);
    virtual std::vector<OVDynamicColumnSpec> GetAllColumns() = 0;
    virtual std::vector<OVDynamicColumnSpec> GetDefaultColumns(OVScript* script) = 0;
    // True when x sorts after y in ascending order of the column.
    virtual bool CompareRows(const OVDynamicRow& x, const OVDynamicRow& y,
                             const std::string& column) = 0;
    virtual int GetRowCount(OVScript* script) = 0;
    // Empty: the item is left out (the filter excludes it).
    virtual OVDynamicRow GetRowCells(int index, OVScript* script, OVDynamicTable* table) = 0;
    virtual void RowDoubleClicked(const OVDynamicRow& /*row*/,
                                  const OVDynamicColumnSpec& /*column*/)
    {}
    virtual void RowSelected(const OVDynamicRow& /*row*/, const OVDynamicColumnSpec& /*column*/) {}
    // The display index to select, kDeselectAll or kNothingToDo.
    virtual int FindRowToSelect(OVDynamicRowSet& rows, const OVNotification& notification,
                                OVScriptPaneInterface* pane, OVDynamicTable* table);

    virtual OVDynamicRowSet BuildRows(OVScript* script, OVDynamicTable* table);
    // Brings the rows BuildRows made up to date after edits of the script's
    // text, putting in again only the rows that changed; the first and last
    // display index it touched go to `touched` ((-1, -1) when none). False
    // when it cannot: the rows are to be built again.
    virtual bool UpdateRowsAfterEdit(OVDynamicRowSet& /*rows*/, OVScript* /*script*/,
                                     OVDynamicTable* /*table*/, std::pair<int, int>& /*touched*/)
    {
        return false;
    }
    void AddRow(OVDynamicRowSet& rows, int index, OVScript* script, OVDynamicTable* table);
    static std::string GetRowValue(const OVDynamicRow& row, const std::string& key);
    // The place of an element of the set as the view counts it.
    static int DisplayIndexOf(const OVDynamicRowSet& rows, OVDynamicRowSet::const_iterator row,
                              bool ascending);
};
