#pragma once

#include "OVContextMenuImp.h"
#include "OVDynamicColumnSpec.h"
#include "OVDynamicSortedRow.h"
#include "OVObserver.h"
#include "OVSubject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OVContextMenuItem;
class OVDynamicTableDelegate;
class OVScript;
class OVScriptPaneInterface;

// The model behind a navigator table: rows computed by a delegate from the
// front script, filtered, and shown through display indexes (counted from
// the last row when the sort is descending). The rows stay sorted by the
// column and direction the model took at its last Resort or ApplySavedSort,
// never by what the view shows meanwhile, so that a sort the view changes
// first cannot disorder the row set. The platform table implements what
// touches the view.
class OVDynamicTable : public OVSubject, public OVObserver
{
public:
    using SortedRow = OVDynamicSortedRow;
    static constexpr const char* kFixedColumn = "Order";

    // The delegate is owned from here on.
    explicit OVDynamicTable(OVDynamicTableDelegate* delegate);
    ~OVDynamicTable() override;
    OVDynamicTable(const OVDynamicTable&) = delete;
    OVDynamicTable& operator=(const OVDynamicTable&) = delete;

    // Only "Active Document Changed" arrives here.
    void Notify(const OVNotification& notification) override;
    virtual std::vector<OVDynamicColumnSpec> GetColumns() = 0;
    virtual void ReloadRow(int /*row*/) {}
    virtual int GetViewWidth() = 0;
    virtual int GetViewHeight() = 0;
    virtual void RowDoubleClicked(int row, int column);
    virtual OVDynamicCell GetCell(int row, const std::string& column);
    // The display index of the row whose "UniqueId" is id, else -1.
    virtual int FindRowByUniqueId(int id);
    virtual void RebuildRows();
    // After edits of the front script's text: the rows the delegate can
    // bring up to date in place are, and only those that changed are shown
    // again; otherwise RebuildRows.
    void UpdateRowsAfterEdit();
    virtual void UpdateForNotification(const std::string& name, const std::string& value);
    virtual void SelectRowForNotification(const OVNotification& notification,
                                          OVScriptPaneInterface* pane);
    virtual void Resort();
    // "Order" when no sort is set.
    virtual std::string GetSortColumn() = 0;
    // The table's window is visible.
    virtual bool IsShown() = 0;
    virtual void SetSortIndicator(const std::string& column, bool ascending) = 0;
    virtual bool IsSortAscending() = 0;
    virtual int GetSelectedRow() = 0;
    virtual void AddColumn(const OVDynamicColumnSpec& spec) = 0;
    virtual void RemoveColumn(const std::string& name) = 0;
    virtual void RemoveAllColumns() = 0;
    virtual OVDynamicRow GetRowInColumnOrder(int row) = 0;
    virtual void SelectRow(int row) = 0;
    virtual void ScrollRowToVisible(int row) = 0;
    virtual void ScrollLastColumnToVisible() = 0;
    virtual void DeselectAll() = 0;
    virtual void SetColumnWidth(const std::string& name, int width) = 0;
    // -1 when there is no such column.
    virtual float GetColumnWidth(const std::string& name) = 0;
    virtual int GetColumnIndex(const std::string& name) = 0;
    // Tells the view the number of rows and reloads it.
    virtual void SetRowCount(int count) = 0;
    virtual OVDynamicRow GetRowAt(int row);
    virtual OVDynamicColumnSpec GetColumnAt(int column);
    virtual std::pair<int, int> GetVisibleRowRange() = 0;

    OVScript* GetScript() const { return mScript; }
    bool ShowsScript(const OVScript* script) const { return script && mScript == script; }
    // Takes the front script pane's script.
    void RefreshScript();
    // RefreshScript, and the script's scene list rebuilt when it is stale.
    void RefreshScenes();
    void RebuildColumns();
    void ApplySavedSort();
    bool IsColumnShown(const std::string& name);
    // Stored lower-cased; empty shows every row.
    void SetFilter(const std::string& text);
    const std::string& GetFilter() const { return mFilter; }
    void SaveSortSettings(const std::string& column);
    void SaveColumnLayout();
    void ColumnMoved();
    void SaveLayoutAndSort();
    OVContextMenuItems BuildHeaderMenu();
    void ShowHeaderMenu(const OVGenericPoint<int>& point);
    void ToggleColumn(const OVContextMenuItem& item);
    void HandleRowSelection(int row, int column);
    static std::string GetFixedColumn() { return kFixedColumn; }

    // The sort the rows are kept in.
    const std::string& GetRowSortColumn() const { return mRowSortColumn; }
    bool AreRowsAscending() const { return mRowsAscending; }
    // The delegate tells where the row it replaced now stands, so that the
    // rows between its old and new place are redisplayed.
    void NoteReplacedRowPlace(int place) { mReplacedRowPlace = place; }

    OVDynamicTableDelegate* GetDelegate() const { return mDelegate.get(); }
    int GetRowCount() const { return static_cast<int>(mRows.size()); }
    bool IsUpdating() const { return mUpdating; }

private:
    // The front script's scene list made current before rows are made.
    void BringScenesUpToDate();
    // The element at a display index; end() when there is none.
    OVDynamicRowSet::const_iterator RowAtDisplayIndex(int row);
    // The rows sorted anew by that column and direction.
    void SortRowsBy(const std::string& column, bool ascending);

    std::shared_ptr<OVDynamicTableDelegate> mDelegate;
    OVDynamicRowSet mRows;
    std::string mFilter;
    OVScript* mScript = nullptr;
    bool mUpdating = false;
    std::string mRowSortColumn = kFixedColumn;
    bool mRowsAscending = true;
    int mReplacedRowPlace = -1;
};
