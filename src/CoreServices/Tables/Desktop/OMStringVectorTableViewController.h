#pragma once

#include "OMTableViewController.h"

#include <QString>

#include <string>
#include <vector>

// A table of strings (Mac OS Roman), one row each, the same text in every
// column.
class OMStringVectorTableViewController : public OMTableViewController
{
public:
    OMStringVectorTableViewController();
    ~OMStringVectorTableViewController() override;

    // Copies the strings, then the table shows them.
    void SetData(const std::vector<std::string>& data);
    void ClearData();
    const std::vector<std::string>& GetData() const { return mData; }

    // The row's text for any column; std::out_of_range for a row outside
    // the data.
    QString ObjectValue(int row, int column) const;
    // The row's text; empty for a row outside the data.
    QString StringAtRow(int row) const;
    // The selected row's text; empty without a selection.
    QString SelectedItem() const;
    // The first row whose bytes equal the text's, or -1.
    int FindRowWithString(const QString& text) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> mData;
};
