/*
 * Serves the names of the caller's rows to the table and passes selection changes to a callback.
 * The rows are only referenced, so their owner must outlive the model and call Reload after
 * changing them.
 */
#include "OMRevisionTableController.h"

#include "OMRevisionObjectItem.h"
#include "OMStringConversion.h"

#include <utility>

OMRevisionTableController::OMRevisionTableController(const std::vector<OMRevisionObjectItem>& items,
                                                     std::function<void()> selectionChanged)
    : mItems(items), mSelectionChanged(std::move(selectionChanged))
{}

OMRevisionTableController::~OMRevisionTableController() = default;

int OMRevisionTableController::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(mItems.size());
}

QVariant OMRevisionTableController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(mItems.size()) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return StdStringToQString(
        mItems[static_cast<std::size_t>(index.row())].GetDataItem().GetName());
}

void OMRevisionTableController::SelectionChanged()
{
    if (mSelectionChanged)
        mSelectionChanged();
}
