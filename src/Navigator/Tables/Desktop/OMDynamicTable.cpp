/*
 * Joins a Qt view, its header and the controller around mColumns, the list of shown columns in
 * model order. Dragging a header changes only the visual order, so methods that speak of positions
 * on screen convert through the header, while the others use the model index found by name. A sort
 * can start in the header (SortChangedInView) or in the program (SetSortIndicator); both record
 * column and direction, rebuild the rows and sort them again. Each change to mColumns is wrapped
 * in the controller's begin and end calls, which keeps the view in step.
 */
#include "OMDynamicTable.h"

#include "OMDynamicController.h"
#include "OMDynamicTableDelegate.h"
#include "OMDynamicTableHeaderView.h"
#include "OMDynamicTableView.h"
#include "OMStringConversion.h"
#include "OVDynamicTableDelegate.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// AddColumn silently refuses a column of this name.
constexpr const char* kNeverAddedColumn = "DO NOT ADD THIS COLUMN";

} // namespace

OMDynamicTable::OMDynamicTable(OMDynamicTableView* view, OVDynamicTableDelegate* delegate)
    : OVDynamicTable(delegate), mView(view), mHeader(new OMDynamicTableHeaderView(view)),
      mController(std::make_unique<OMDynamicController>(this))
{
    mView->setHorizontalHeader(mHeader);
    // The view does not take ownership of its model, so the controller stays with this table and
    // the destructor has to take it off the view.
    mView->setModel(mController.get());
    // A view does not own its item delegate either; having the view as parent is what frees it.
    mView->setItemDelegate(new OMDynamicTableDelegate(mView));
    mView->SetTable(this);
    mHeader->SetTable(this);
    // These handlers capture the table itself, so they would run on a destroyed table if the
    // destructor did not disconnect them.
    QObject::connect(mHeader, &QHeaderView::sortIndicatorChanged,
                     [this](int column, Qt::SortOrder order) {
                         SortChangedInView(column, order == Qt::AscendingOrder);
                     });
    QObject::connect(mHeader, &QHeaderView::sectionMoved, [this](int, int, int) { ColumnMoved(); });
    RebuildColumns();
    mHeader->setStretchLastSection(true);
    // The view turns the header's sort mark off while its own sorting is
    // off; the table sorts, and the mark shows its column and direction.
    mHeader->setSortIndicatorShown(true);
}

OMDynamicTable::~OMDynamicTable()
{
    // The view may outlive the table: it reaches nothing of it any more.
    QObject::disconnect(mHeader, nullptr, nullptr, nullptr);
    mView->SetTable(nullptr);
    mHeader->SetTable(nullptr);
    // The controller still exists here, as members are destroyed only after this body, so the view
    // can let go of its model in good order.
    mView->setModel(nullptr);
}

void OMDynamicTable::RowPicked()
{
    // The handler is optional, and calling an empty std::function would throw.
    if (mRowPicked)
        mRowPicked();
}

int OMDynamicTable::ModelColumnOf(const std::string& name) const
{
    for (std::size_t column = 0; column < mColumns.size(); ++column)
        if (mColumns[column].mName == name)
            return static_cast<int>(column);
    return -1;
}

std::vector<OVDynamicColumnSpec> OMDynamicTable::GetColumns()
{
    std::vector<OVDynamicColumnSpec> columns;
    OVDynamicTableDelegate* delegate = GetDelegate();
    // Walks the positions from left to right: with model columns A, B, C and C dragged to the
    // front, the answer is C, A, B. The width comes from the header, so it includes the user's
    // resizing, which mColumns does not record.
    for (int visual = 0; visual < static_cast<int>(mColumns.size()); ++visual) {
        const int logical = mHeader->logicalIndex(visual);
        if (logical < 0 || logical >= static_cast<int>(mColumns.size()))
            continue;
        const std::string& name = mColumns[static_cast<std::size_t>(logical)].mName;
        columns.emplace_back(name, delegate->GetColumnAlignment(name),
                             delegate->IsImageColumn(name) ? 1 : 0, mHeader->sectionSize(logical));
    }
    return columns;
}

void OMDynamicTable::ReloadRow(int row)
{
    mController->ReloadRow(row);
}

int OMDynamicTable::GetViewWidth()
{
    return mView->width();
}

int OMDynamicTable::GetViewHeight()
{
    return mView->height();
}

std::string OMDynamicTable::GetSortColumn()
{
    // No sort chosen yet counts as sorting by the fixed column.
    return mSortColumn.empty() ? std::string(kFixedColumn) : mSortColumn;
}

bool OMDynamicTable::IsShown()
{
    return mView->window()->isVisible();
}

void OMDynamicTable::ShowSortOnHeader()
{
    // Setting the mark would otherwise emit sortIndicatorChanged, and SortChangedInView would
    // rebuild and sort the rows a second time. When the sort column is not shown the index is -1,
    // which shows no mark.
    const QSignalBlocker blocker(mHeader);
    mHeader->setSortIndicator(ModelColumnOf(GetSortColumn()),
                              mAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void OMDynamicTable::SetSortIndicator(const std::string& column, bool ascending)
{
    // The fixed column's direction is kept apart from mAscending, so that it outlasts a sort by
    // another column.
    if (column == kFixedColumn)
        mOrderAscending = ascending;
    mSortColumn = column;
    mAscending = ascending;
    ShowSortOnHeader();
    // As when the writer clicks the header.
    RebuildRows();
    Resort();
}

void OMDynamicTable::SortChangedInView(int modelColumn, bool ascending)
{
    // The header reports -1 when its mark is cleared, and that must not change the sort. The mark
    // itself needs no update here, since the header has already moved it.
    if (modelColumn < 0 || modelColumn >= static_cast<int>(mColumns.size()))
        return;
    mSortColumn = mColumns[static_cast<std::size_t>(modelColumn)].mName;
    mAscending = ascending;
    if (mSortColumn == kFixedColumn)
        mOrderAscending = ascending;
    RebuildRows();
    Resort();
}

bool OMDynamicTable::IsSortAscending()
{
    return mAscending;
}

int OMDynamicTable::GetSelectedRow()
{
    const QModelIndexList rows = mView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void OMDynamicTable::AddColumn(const OVDynamicColumnSpec& spec)
{
    if (spec.mName == kNeverAddedColumn)
        return;
    const int column = static_cast<int>(mColumns.size());
    mController->BeginInsertColumn(column);
    mColumns.push_back(spec);
    mController->EndInsertColumn();
    // The header has a section for the column only after EndInsertColumn, so its mode and width
    // are set here and not earlier.
    mHeader->setSectionResizeMode(column, QHeaderView::Interactive);
    mHeader->resizeSection(column, spec.mWidth);
    // The new column may be the sort column, whose mark could not be shown while it was missing.
    ShowSortOnHeader();
}

void OMDynamicTable::RemoveColumn(const std::string& name)
{
    if (name == kFixedColumn)
        return;
    // The sort moves to the fixed column first, in the direction that column last had, so the rows
    // are not left sorted by a column about to go.
    if (name == GetSortColumn())
        SetSortIndicator(kFixedColumn, mOrderAscending);
    // The index is looked up anew each time because erasing shifts the later columns; the loop
    // also takes out a name that was added twice.
    for (int column = ModelColumnOf(name); column >= 0; column = ModelColumnOf(name)) {
        mController->BeginRemoveColumn(column);
        mColumns.erase(mColumns.begin() + column);
        mController->EndRemoveColumn();
    }
    // The sort column's index may have dropped: with column 1 gone, a sort column at 3 is now at
    // 2.
    ShowSortOnHeader();
}

void OMDynamicTable::RemoveAllColumns()
{
    // Takes columns from the end so that no index shifts, and unlike RemoveColumn takes the fixed
    // column too.
    while (!mColumns.empty()) {
        const int column = static_cast<int>(mColumns.size()) - 1;
        mController->BeginRemoveColumn(column);
        mColumns.pop_back();
        mController->EndRemoveColumn();
    }
}

OVDynamicRow OMDynamicTable::GetRowInColumnOrder(int row)
{
    OVDynamicRow cells;
    for (const OVDynamicColumnSpec& spec : GetColumns())
        cells.push_back(GetCell(row, spec.mName));
    return cells;
}

void OMDynamicTable::SelectRow(int row)
{
    // The first call replaces the selection with the whole row. The second moves only the current
    // cell, so that the arrow keys go on from this row.
    mView->selectionModel()->select(mController->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect |
                                        QItemSelectionModel::Rows);
    mView->selectionModel()->setCurrentIndex(mController->index(row, 0),
                                             QItemSelectionModel::NoUpdate);
}

void OMDynamicTable::ScrollRowToVisible(int row)
{
    mView->scrollTo(mController->index(row, 0));
}

void OMDynamicTable::ScrollLastColumnToVisible()
{
    if (mColumns.empty())
        return;
    const int last = mHeader->logicalIndex(static_cast<int>(mColumns.size()) - 1);
    // Without rows there is no cell to scroll to, so the scroll bar is pushed to its end instead.
    if (mController->rowCount() > 0)
        mView->scrollTo(mController->index(0, last));
    else
        mView->horizontalScrollBar()->setValue(mView->horizontalScrollBar()->maximum());
}

void OMDynamicTable::DeselectAll()
{
    mView->clearSelection();
}

void OMDynamicTable::SetColumnWidth(const std::string& name, int width)
{
    const int column = ModelColumnOf(name);
    if (column >= 0)
        mHeader->resizeSection(column, width);
}

float OMDynamicTable::GetColumnWidth(const std::string& name)
{
    const int column = ModelColumnOf(name);
    return column < 0 ? -1.0f : static_cast<float>(mHeader->sectionSize(column));
}

int OMDynamicTable::GetColumnIndex(const std::string& name)
{
    const int column = ModelColumnOf(name);
    // The position on screen, not the model index that the width methods use.
    return column < 0 ? -1 : mHeader->visualIndex(column);
}

void OMDynamicTable::SetRowCount(int count)
{
    mController->SetNumberOfRows(count);
}

std::pair<int, int> OMDynamicTable::GetVisibleRowRange()
{
    const int rows = mController->rowCount();
    // First 0 and last -1 form an empty range.
    if (rows == 0)
        return {0, -1};
    const int first = std::max(0, mView->rowAt(0));
    int last = mView->rowAt(mView->viewport()->height() - 1);
    // rowAt gives -1 when the rows end above the bottom edge: five rows in a half-filled view give
    // 0 to 4.
    if (last < 0)
        last = rows - 1;
    return {first, last};
}

void OMDynamicTable::Resort()
{
    // The base class sorts first; the number of rows stays, so a redraw is enough to show the new
    // order.
    OVDynamicTable::Resort();
    mController->ReloadAll();
}
