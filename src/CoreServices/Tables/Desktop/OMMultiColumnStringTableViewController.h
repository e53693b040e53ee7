#pragma once

#include "OMTableViewController.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

// A table whose rows hold their cells' texts (Mac OS Roman) by column
// identifier.
class OMMultiColumnStringTableViewController : public OMTableViewController
{
public:
    using Row = std::map<std::string, std::string>;

    OMMultiColumnStringTableViewController();
    ~OMMultiColumnStringTableViewController() override;

    // Copies the rows, then the table shows them.
    void SetData(const std::vector<Row>& data);
    std::vector<Row> GetData() const { return mData; }

    // The row's text under the column's identifier, empty when the row has
    // none; std::out_of_range for a row outside the data.
    QString ObjectValue(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Row> mData;
};
