#pragma once

#include <QAbstractTableModel>

#include <string>
#include <utility>
#include <vector>

// The note types of the script-note sheet: a box in the first column, the
// type's name in the second. Rows outside the list are ignored.
class OMScriptNotesDialogTableViewController : public QAbstractTableModel
{
public:
    using Items = std::vector<std::pair<std::string, bool>>;

    explicit OMScriptNotesDialogTableViewController(QObject* parent = nullptr);
    ~OMScriptNotesDialogTableViewController() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Copies the list in.
    void SetData(const Items& items);
    // A copy of the list with the boxes as they are.
    Items GetSelected() const;

private:
    bool IsRow(const QModelIndex& index) const;

    Items mElementList;
};
