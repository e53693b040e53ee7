/*
 * Serves rows of named text cells to Qt views as a flat table. A column number is turned into its
 * identifier, which is the key looked up in the row.
 */
#include "OMMultiColumnStringTableViewController.h"

#include "OMStringConversion.h"

#include <stdexcept>

OMMultiColumnStringTableViewController::OMMultiColumnStringTableViewController() = default;

OMMultiColumnStringTableViewController::~OMMultiColumnStringTableViewController() = default;

void OMMultiColumnStringTableViewController::SetData(const std::vector<Row>& data)
{
    // Views must hear of the reset before the rows change, or they would use stale indexes.
    beginResetModel();
    mData = data;
    endResetModel();
}

QString OMMultiColumnStringTableViewController::ObjectValue(int row, int column) const
{
    if (row < 0)
        throw std::out_of_range("no row " + std::to_string(row));
    // A row past the end throws as well; only a missing cell gives an empty text.
    const Row& cells = mData.at(static_cast<std::size_t>(row));
    const auto found = cells.find(GetColumnIdentifier(column));
    return found == cells.end() ? QString() : StdStringToQString(found->second);
}

int OMMultiColumnStringTableViewController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mData.size());
}

QVariant OMMultiColumnStringTableViewController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return ObjectValue(index.row(), index.column());
}
