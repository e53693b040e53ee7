#pragma once

#include <QHeaderView>

class OMDynamicTable;

// The column headers of a navigator table: a right click shows the menu
// that shows and hides columns, never Qt's own.
class OMDynamicTableHeaderView : public QHeaderView
{
public:
    explicit OMDynamicTableHeaderView(QWidget* parent = nullptr);

    void SetTable(OMDynamicTable* table) { mTable = table; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    OMDynamicTable* mTable = nullptr;
};
