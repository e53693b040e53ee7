#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <string>
#include <vector>

class QTableView;

// The shared base of the models behind the program's tables: it serves one
// table view as its model, knows the table's columns by identifier and
// title, answers the selected row and tells subclasses when the selection
// changed.
class OMTableViewController : public QAbstractTableModel
{
public:
    OMTableViewController();
    // The table lets go of the model first.
    ~OMTableViewController() override;

    QTableView* GetTableView() const;
    // The model of the table from now on (the previous table lets go of it);
    // null detaches it.
    void SetTableView(QTableView* tableView);

    // The columns, left to right, by identifier; a title of its own when
    // titles are given for it, else the identifier. One untitled column
    // until set.
    void SetColumns(const std::vector<std::string>& identifiers,
                    const std::vector<std::string>& titles = {});
    const std::string& GetColumnIdentifier(int column) const;

    // The table's selected row, -1 without a table or a selection.
    int SelectedRow() const;

    // What the table does when its selection changes: SelectionChanged.
    void TableViewSelectionDidChange();

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    // Nothing here; subclasses react to a new selection.
    virtual void SelectionChanged();

    // The rows changed: the table shows them afresh.
    void ReloadData();

private:
    void DetachTableView();

    QPointer<QTableView> mTableView;
    std::vector<std::string> mColumnIdentifiers;
    std::vector<std::string> mColumnTitles;
};
