#pragma once

#include "OMTableViewController.h"
#include "OVCastList.h"

#include <functional>
#include <string>

// The cast-list table's model: its own copy of a cast list, a column titled
// "Character" with the names and an icon column telling speaking members
// from the others. With dragging on, a row dropped between rows (or below
// the last) moves there; a drop onto a row is refused.
class OMCastListTableViewController : public OMTableViewController
{
public:
    OMCastListTableViewController();

    void SetData(const OVCastList& castList);
    OVCastList GetCastList() const { return mCastList; }
    std::string NameAtRow(int row) const;
    // -1 when no member has exactly the name.
    int FindRowWithName(const std::string& name) const;

    void SetSupportsDragAndDrop(bool supports) { mSupportsDragAndDrop = supports; }
    bool SupportsDragAndDrop() const { return mSupportsDragAndDrop; }
    // Told after every reorder.
    void SetReorderedListener(std::function<void()> listener) { mReordered = std::move(listener); }
    // The names the check allows may be edited in place; the typed text goes
    // to the handler with the row's name, the list itself is left alone.
    void SetEditing(std::function<bool(const std::string&)> canEdit,
                    std::function<void(const std::string&, const std::string&)> renamed)
    {
        mCanEdit = std::move(canEdit);
        mRenamed = std::move(renamed);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    OVCastList mCastList;
    bool mSupportsDragAndDrop = true;
    std::function<void()> mReordered;
    std::function<bool(const std::string&)> mCanEdit;
    std::function<void(const std::string&, const std::string&)> mRenamed;
};
