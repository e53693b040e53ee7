#pragma once

#include "OMTableViewController.h"

#include <functional>
#include <vector>

class OMRevisionObjectItem;

// The revisions list's model: one row per item, the set's name in it; a
// new selection goes to the dialog's editor.
class OMRevisionTableController : public OMTableViewController
{
public:
    OMRevisionTableController(const std::vector<OMRevisionObjectItem>& items,
                              std::function<void()> selectionChanged);
    ~OMRevisionTableController() override;

    // The items changed: the table shows them afresh.
    void Reload() { ReloadData(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    void SelectionChanged() override;

private:
    const std::vector<OMRevisionObjectItem>& mItems;
    std::function<void()> mSelectionChanged;
};
