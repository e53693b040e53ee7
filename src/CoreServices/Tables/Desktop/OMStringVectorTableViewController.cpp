/*
 * Feeds a copied list of strings to a table view through Qt's model calls, converting a string to
 * a QString only when it is asked for. rowCount gives the view its size and data answers cells
 * through ObjectValue. ObjectValue throws for a bad row, while StringAtRow answers empty, which
 * lets SelectedItem pass on the -1 of no selection.
 */
#include "OMStringVectorTableViewController.h"

#include "OMStringConversion.h"

#include <algorithm>
#include <stdexcept>
#include <string>

OMStringVectorTableViewController::OMStringVectorTableViewController() = default;

OMStringVectorTableViewController::~OMStringVectorTableViewController() = default;

void OMStringVectorTableViewController::SetData(const std::vector<std::string>& data)
{
    beginResetModel();
    mData = data;
    endResetModel();
}

void OMStringVectorTableViewController::ClearData()
{
    beginResetModel();
    mData.clear();
    endResetModel();
}

QString OMStringVectorTableViewController::ObjectValue(int row, int /*column*/) const
{
    // Checked before the cast so that the exception names the negative row; at() throws for rows
    // past the end.
    if (row < 0)
        throw std::out_of_range("no row " + std::to_string(row));
    return StdStringToQString(mData.at(static_cast<std::size_t>(row)));
}

QString OMStringVectorTableViewController::StringAtRow(int row) const
{
    if (row < 0 || row >= static_cast<int>(mData.size()))
        return QString();
    return StdStringToQString(mData[static_cast<std::size_t>(row)]);
}

QString OMStringVectorTableViewController::SelectedItem() const
{
    return StringAtRow(SelectedRow());
}

int OMStringVectorTableViewController::FindRowWithString(const QString& text) const
{
    // The comparison is on stored bytes, so case counts: "Abc" does not find "abc".
    const std::string bytes = QStringToStdString(text);
    const auto found = std::find(mData.begin(), mData.end(), bytes);
    return found == mData.end() ? -1 : static_cast<int>(found - mData.begin());
}

int OMStringVectorTableViewController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mData.size());
}

QVariant OMStringVectorTableViewController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return ObjectValue(index.row(), index.column());
}
