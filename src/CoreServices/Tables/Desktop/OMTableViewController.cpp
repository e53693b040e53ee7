/*
 * Ties a Qt table model to at most one view and carries that view's selection changes to a virtual
 * hook. SetTableView installs the model and connects the signal, which runs through
 * TableViewSelectionDidChange to SelectionChanged. The identifiers fix the number of columns;
 * changes to the columns go out as model resets.
 */
#include "OMTableViewController.h"

#include "OMStringConversion.h"

#include <QItemSelectionModel>
#include <QTableView>

OMTableViewController::OMTableViewController() : mColumnIdentifiers{std::string()} {}

OMTableViewController::~OMTableViewController()
{
    DetachTableView();
}

QTableView* OMTableViewController::GetTableView() const
{
    return mTableView;
}

void OMTableViewController::DetachTableView()
{
    // A table that has been given another model since keeps it; one already destroyed reads as
    // null here.
    if (mTableView && mTableView->model() == this)
        mTableView->setModel(nullptr);
    mTableView = nullptr;
}

void OMTableViewController::SetTableView(QTableView* tableView)
{
    // Going on with the same table would take the model off and put it back, losing the selection.
    if (tableView == mTableView)
        return;
    DetachTableView();
    mTableView = tableView;
    if (!tableView)
        return;
    tableView->setModel(this);
    // The view makes a selection model of its own for every model it is given.
    connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TableViewSelectionDidChange(); });
}

void OMTableViewController::SetColumns(const std::vector<std::string>& identifiers,
                                       const std::vector<std::string>& titles)
{
    beginResetModel();
    mColumnIdentifiers = identifiers;
    mColumnTitles = titles;
    endResetModel();
}

const std::string& OMTableViewController::GetColumnIdentifier(int column) const
{
    // A negative column becomes a huge index in the cast, so at() throws for it too.
    return mColumnIdentifiers.at(static_cast<std::size_t>(column));
}

int OMTableViewController::SelectedRow() const
{
    if (!mTableView || !mTableView->selectionModel())
        return -1;
    // Lists only rows selected in full. If one cell of row 4 is selected in a three-column table,
    // this is empty and the cell list below answers 4.
    const QModelIndexList rows = mTableView->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        return rows.front().row();
    const QModelIndexList cells = mTableView->selectionModel()->selectedIndexes();
    return cells.isEmpty() ? -1 : cells.front().row();
}

void OMTableViewController::TableViewSelectionDidChange()
{
    SelectionChanged();
}

void OMTableViewController::SelectionChanged() {}

void OMTableViewController::ReloadData()
{
    beginResetModel();
    endResetModel();
}

int OMTableViewController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mColumnIdentifiers.size());
}

QVariant OMTableViewController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(mColumnIdentifiers.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles may be fewer than identifiers: with identifiers a, b, c and the single title X, the
    // headers read X, b, c.
    const auto at = static_cast<std::size_t>(section);
    return StdStringToQString(at < mColumnTitles.size() ? mColumnTitles[at]
                                                        : mColumnIdentifiers[at]);
}
