/*
 * Keeps a navigator table's rows in a sorted set and answers the view by display index. Rows are
 * built in a fixed order: take the front pane's script, bring its scene list up to date, let the
 * delegate make the rows, then give the view the new count. The set compares through
 * mRowSortColumn, so a change of that column means putting the rows in again, while a change of
 * direction only changes how display indexes are counted. Column layout and sort pass between the
 * view and the delegate, which stores them.
 */
#include "OVDynamicTable.h"

#include "OVContextMenu.h"
#include "OVContextMenuItem.h"
#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVDynamicTableDelegate.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptPaneInterface.h"
#include "OVString.h"
#include "StPreferenceChanges.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kActiveDocumentChanged = "Active Document Changed";

// Null when there is no display manager, no front pane, or a front pane that shows no script;
// callers treat all three as "no script".
OVScript* FrontPaneScript()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    OVDisplayPane* front = manager ? manager->GetFrontDisplayPane() : nullptr;
    auto* pane = dynamic_cast<OVScriptPaneInterface*>(front);
    return pane ? pane->GetScript() : nullptr;
}

} // namespace

bool OVDynamicSortedRow::operator<(const OVDynamicSortedRow& other) const
{
    // a < b exactly when b sorts after a.
    return mDelegate->CompareRows(other.mCells, mCells, mTable->GetRowSortColumn());
}

// No columns or rows are made here: that needs the pure virtual view methods, which the platform
// table can answer only once its own constructor runs.
OVDynamicTable::OVDynamicTable(OVDynamicTableDelegate* delegate) : mDelegate(delegate)
{
    RefreshScript();
    OVNotificationCenter::Instance()->AddObserver(this, kActiveDocumentChanged);
}

OVDynamicTable::~OVDynamicTable()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
}

void OVDynamicTable::Notify(const OVNotification& /*notification*/)
{
    RefreshScript();
    // For a delegate without document settings a switch changes mScript and nothing else here.
    // Otherwise the columns come first, because ApplySavedSort checks the sort column against
    // those shown.
    if (mDelegate->UsesDocumentSettings()) {
        mUpdating = true;
        RebuildColumns();
        ApplySavedSort();
        mUpdating = false;
    }
}

void OVDynamicTable::RefreshScript()
{
    OVScript* script = FrontPaneScript();
    if (script != mScript)
        mScript = script;
}

void OVDynamicTable::RefreshScenes()
{
    RefreshScript();
    if (mScript && mScript->IsSceneListStale())
        mScript->RebuildScenes();
}

void OVDynamicTable::RebuildColumns()
{
    // While this is set, ColumnMoved and SaveSortSettings write nothing, so taking the columns out
    // and putting them back is not stored as a change by the user.
    mUpdating = true;
    std::vector<OVDynamicColumnSpec> columns = mDelegate->GetSavedColumns(mScript);
    RefreshScript();
    if (mScript && mScript->IsNavigatorRefreshPending())
        mScript->RebuildAllSceneCastLists();
    if (columns.empty())
        columns = mDelegate->GetDefaultColumns(mScript);
    RemoveAllColumns();
    for (const OVDynamicColumnSpec& spec : columns)
        AddColumn(spec);
    mUpdating = false;
}

void OVDynamicTable::ApplySavedSort()
{
    // A saved sort by a column that is now hidden falls back to "Order" but keeps the saved
    // direction.
    std::string column = mDelegate->GetSortColumn(mScript);
    if (!IsColumnShown(column))
        column = kFixedColumn;
    const bool ascending = mDelegate->GetSortAscending(mScript);
    SortRowsBy(column, ascending);
    SetSortIndicator(column, ascending);
}

void OVDynamicTable::SortRowsBy(const std::string& column, bool ascending)
{
    mRowsAscending = ascending;
    // The set is in ascending order whatever the direction, so with the same column the new
    // mRowsAscending is enough.
    if (column == mRowSortColumn)
        return;
    // Elements placed under the old column would be out of order for the new one. The set is
    // therefore emptied by the swap, and each row finds its place by comparisons that already use
    // the new column.
    mRowSortColumn = column;
    OVDynamicRowSet copy;
    copy.swap(mRows);
    for (const SortedRow& row : copy)
        mRows.insert(row);
}

bool OVDynamicTable::IsColumnShown(const std::string& name)
{
    const std::vector<OVDynamicColumnSpec> columns = GetColumns();
    return std::any_of(columns.begin(), columns.end(),
                       [&name](const OVDynamicColumnSpec& spec) { return spec.mName == name; });
}

void OVDynamicTable::BringScenesUpToDate()
{
    // A scene list left stale by deleted text ends its last scene at 0.
    if (mScript->GetText()->GetTextLength() > 0 && mScript->GetSceneCount() > 0 &&
        mScript->GetScene(mScript->GetSceneCount() - 1).GetRange().mEnd == 0)
        mScript->RebuildScenes();
    // Rows are never made from a list that typing has left waiting.
    else
        mScript->UpdateScenes();
}

void OVDynamicTable::RebuildRows()
{
    RefreshScript();
    // The view is emptied first, so that it has no row to ask for while mRows is replaced.
    SetRowCount(0);
    if (!mScript)
        return;
    BringScenesUpToDate();
    mRows = mDelegate->BuildRows(mScript, this);
    // The count comes from the set, not from the delegate's item count: items the filter leaves
    // out and rows that compare equal add no element.
    SetRowCount(static_cast<int>(mRows.size()));
}

void OVDynamicTable::UpdateRowsAfterEdit()
{
    RefreshScript();
    if (!mScript) {
        RebuildRows();
        return;
    }
    BringScenesUpToDate();
    std::pair<int, int> touched(-1, -1);
    if (!mDelegate->UpdateRowsAfterEdit(mRows, mScript, this, touched)) {
        RebuildRows();
        return;
    }
    // Touched (2, 4) reloads rows 2, 3 and 4; (-1, -1) fails the first test and reloads none. The
    // view gets no new count on this path, so it goes on with the one it has.
    for (int row = touched.first; row >= 0 && row <= touched.second; ++row)
        ReloadRow(row);
}

void OVDynamicTable::Resort()
{
    // Takes over the sort the view shows. Unlike SortRowsBy it puts the rows in again even when
    // the column is the same.
    const std::string column = GetSortColumn();
    mRowSortColumn = column;
    mRowsAscending = IsSortAscending();
    OVDynamicRowSet copy;
    copy.swap(mRows);
    for (const SortedRow& row : copy)
        mRows.insert(row);
    SaveSortSettings(column);
    // The table has two base classes, whose addresses can differ, so the cast settles that the
    // OVSubject part is the sender observers see.
    OVNotificationCenter::Instance()->Post(
        "Table Sort Changed", static_cast<const void*>(static_cast<const OVSubject*>(this)));
}

void OVDynamicTable::UpdateForNotification(const std::string& name, const std::string& value)
{
    RefreshScript();
    // Without a value there is no single row to look for, so all are built again.
    if (value.empty() || !mScript) {
        RebuildRows();
        return;
    }
    // Cleared before the call, so that a delegate that notes no new place counts as having left
    // the row where it was.
    mReplacedRowPlace = -1;
    const int row = mDelegate->UpdateRowsForNotification(name, mRows, value, mScript, this);
    if (row >= 0) {
        // A row that now sorts elsewhere shifts every row between.
        const int moved = mReplacedRowPlace < 0 ? row : mReplacedRowPlace;
        // A row that went from 2 to 5 reloads 2 to 5, and one that went from 5 to 2 the same
        // range.
        for (int shifted = std::min(row, moved); shifted <= std::max(row, moved); ++shifted)
            ReloadRow(shifted);
    } else if (row == OVDynamicTableDelegate::kRebuildAll) {
        RebuildRows();
    }
    mReplacedRowPlace = -1;
}

void OVDynamicTable::SelectRowForNotification(const OVNotification& notification,
                                              OVScriptPaneInterface* pane)
{
    // The script of a closed document is never reached through the table.
    RefreshScript();
    const int row = mDelegate->FindRowToSelect(mRows, notification, pane, this);
    // Tested before the sign, since kNothingToDo is negative too and would otherwise clear the
    // selection.
    if (row == OVDynamicTableDelegate::kNothingToDo)
        return;
    if (row < 0) {
        DeselectAll();
        return;
    }
    SelectRow(row);
    ScrollRowToVisible(row);
}

OVDynamicRowSet::const_iterator OVDynamicTable::RowAtDisplayIndex(int row)
{
    if (row < 0 || row >= static_cast<int>(mRows.size()))
        return mRows.end();
    // With 5 rows, display index 0 is the first element when ascending. When descending it is one
    // step back from the end, the last element, and index 4 is five steps back, the first. Set
    // iterators move one element at a time, so the cost grows with the index.
    if (mRowsAscending)
        return std::next(mRows.begin(), row);
    return std::prev(mRows.end(), row + 1);
}

int OVDynamicTable::FindRowByUniqueId(int id)
{
    // The walk runs in display direction, so the running count is itself the display index.
    const bool ascending = mRowsAscending;
    int index = 0;
    auto matches = [id](const SortedRow& row) {
        // An id that is empty or holds anything but digits and '-' counts as -1, so a search for
        // -1 finds the first such row.
        const std::string text = GetCellValue(row.mCells, OVDynamicCell::kUniqueIdKey);
        const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == '-';
        });
        return (digits ? StringToInt(text) : -1) == id;
    };
    if (ascending) {
        for (auto row = mRows.begin(); row != mRows.end(); ++row, ++index)
            if (matches(*row))
                return index;
    } else {
        for (auto row = mRows.rbegin(); row != mRows.rend(); ++row, ++index)
            if (matches(*row))
                return index;
    }
    return -1;
}

OVDynamicRow OVDynamicTable::GetRowAt(int row)
{
    auto found = RowAtDisplayIndex(row);
    return found == mRows.end() ? OVDynamicRow() : found->mCells;
}

OVDynamicCell OVDynamicTable::GetCell(int row, const std::string& column)
{
    RefreshScript();
    if (!mScript)
        return OVDynamicCell();
    auto found = RowAtDisplayIndex(row);
    return found == mRows.end() ? OVDynamicCell() : FindColumnCell(found->mCells, column);
}

OVDynamicColumnSpec OVDynamicTable::GetColumnAt(int column)
{
    const std::vector<OVDynamicColumnSpec> columns = GetColumns();
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return OVDynamicColumnSpec();
    // Only the name and alignment are passed on; the image flag and width are 0 here whatever the
    // view has.
    const OVDynamicColumnSpec& spec = columns[static_cast<std::size_t>(column)];
    return OVDynamicColumnSpec(spec.mName, spec.mAlignment, 0, 0);
}

void OVDynamicTable::HandleRowSelection(int row, int column)
{
    // A negative row is dropped, but a column out of range still reaches the delegate, as an empty
    // spec.
    if (row < 0)
        return;
    mDelegate->RowSelected(GetRowAt(row), GetColumnAt(column));
}

void OVDynamicTable::RowDoubleClicked(int row, int column)
{
    if (row < 0)
        return;
    mDelegate->RowDoubleClicked(GetRowAt(row), GetColumnAt(column));
}

void OVDynamicTable::SetFilter(const std::string& text)
{
    // The rows are not built again here; the caller does that for the new filter to show.
    OVString lowered(text);
    lowered.ToLower();
    mFilter = lowered.mString;
}

void OVDynamicTable::SaveSortSettings(const std::string& column)
{
    // The direction is the one the view shows, not mRowsAscending.
    if (!mUpdating)
        mDelegate->SaveSortSettings(mScript, column, IsSortAscending());
}

void OVDynamicTable::SaveColumnLayout()
{
    mDelegate->SaveColumns(mScript, GetColumns());
}

void OVDynamicTable::ColumnMoved()
{
    if (!mUpdating)
        SaveColumnLayout();
}

void OVDynamicTable::SaveLayoutAndSort()
{
    // One write of the preference store for both.
    const StPreferenceChanges together;
    SaveColumnLayout();
    SaveSortSettings(GetSortColumn());
}

OVContextMenuItems OVDynamicTable::BuildHeaderMenu()
{
    OVContextMenuItems items;
    int index = 0;
    for (const OVDynamicColumnSpec& spec : mDelegate->GetAllColumns()) {
        // The fixed column can never be hidden.
        const bool enabled = spec.mName != kFixedColumn;
        items.push_back(
            std::make_shared<OVContextMenuItem>(spec.mName, OVContextMenu::GetItemId(index++),
                                                enabled, IsColumnShown(spec.mName), std::string()));
    }
    return items;
}

void OVDynamicTable::ShowHeaderMenu(const OVGenericPoint<int>& point)
{
    const OVContextMenuItems items = BuildHeaderMenu();
    // A returned item with an empty title changes nothing, as ToggleColumn ignores it.
    ToggleColumn(OVContextMenu().PopUp(point, items, false));
}

void OVDynamicTable::ToggleColumn(const OVContextMenuItem& item)
{
    const std::string& name = item.GetTitle();
    if (name.empty() || name == kFixedColumn)
        return;
    if (IsColumnShown(name)) {
        // The delegate hears of it while the column is still in the view. Hiding keeps the rows as
        // they are; showing a column builds them anew.
        mDelegate->ColumnHidden(name);
        RemoveColumn(name);
    } else {
        AddColumn(mDelegate->MakeColumnSpec(name));
        RebuildRows();
        ScrollLastColumnToVisible();
    }
    SaveLayoutAndSort();
}
