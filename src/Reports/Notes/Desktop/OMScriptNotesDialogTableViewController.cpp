/*
 * Presents a list of names and ticks to a Qt view as a table of two columns and takes changed
 * ticks back. The list is the only state: SetData replaces it, setData changes one tick in place,
 * and GetSelected returns every row, unticked ones included.
 */
#include "OMScriptNotesDialogTableViewController.h"

#include "OMStringConversion.h"

namespace {

constexpr int kNoteTypeTickColumn = 0;
constexpr int kNoteTypeNameColumn = 1;

} // namespace

OMScriptNotesDialogTableViewController::OMScriptNotesDialogTableViewController(QObject* parent)
    : QAbstractTableModel(parent)
{}

OMScriptNotesDialogTableViewController::~OMScriptNotesDialogTableViewController() = default;

// Checks the row only; callers test the column themselves.
bool OMScriptNotesDialogTableViewController::IsRow(const QModelIndex& index) const
{
    return index.isValid() && index.row() >= 0 &&
           static_cast<std::size_t>(index.row()) < mElementList.size();
}

int OMScriptNotesDialogTableViewController::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(mElementList.size());
}

int OMScriptNotesDialogTableViewController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant OMScriptNotesDialogTableViewController::data(const QModelIndex& index, int role) const
{
    if (!IsRow(index))
        return {};
    const auto& [name, ticked] = mElementList[static_cast<std::size_t>(index.row())];
    if (index.column() == kNoteTypeTickColumn && role == Qt::CheckStateRole)
        return ticked ? Qt::Checked : Qt::Unchecked;
    if (index.column() == kNoteTypeNameColumn && role == Qt::DisplayRole)
        return StdStringToQString(name);
    // Other pairs of column and role get an empty value, which is why the tick column shows a box
    // without text.
    return {};
}

bool OMScriptNotesDialogTableViewController::setData(const QModelIndex& index,
                                                     const QVariant& value, int role)
{
    if (!IsRow(index) || index.column() != kNoteTypeTickColumn || role != Qt::CheckStateRole)
        return false;
    // The value is a Qt::CheckState number, and only Checked, which is 2, sets the tick. A partial
    // state, or a plain true converted to 1, clears it.
    mElementList[static_cast<std::size_t>(index.row())].second =
        value.toInt() == static_cast<int>(Qt::Checked);
    // Views repaint the box on this signal, so it must follow the change to the list.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags OMScriptNotesDialogTableViewController::flags(const QModelIndex& index) const
{
    if (!IsRow(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (index.column() == kNoteTypeTickColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant OMScriptNotesDialogTableViewController::headerData(int section,
                                                            Qt::Orientation orientation,
                                                            int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == kNoteTypeNameColumn ? QStringLiteral("Type") : QString();
}

void OMScriptNotesDialogTableViewController::SetData(const Items& items)
{
    // The assignment must stay between the two reset calls, because the number of rows can change
    // and views have to drop their old indexes.
    beginResetModel();
    mElementList = items;
    endResetModel();
}

OMScriptNotesDialogTableViewController::Items
OMScriptNotesDialogTableViewController::GetSelected() const
{
    return mElementList;
}
