#pragma once

#include <QHeaderView>

class OMDynamicTable;

// The column headers of a navigator table: a right click shows the menu
// that shows and hides columns, never Qt's own; the writer cannot drag a
// column narrower than its title with room for the sort mark.
class OMDynamicTableHeaderView : public QHeaderView
{
public:
    explicit OMDynamicTableHeaderView(QWidget* parent = nullptr);

    void SetTable(OMDynamicTable* table) { mTable = table; }
    // The title's width with its margins and twice the sort mark's (10
    // less for "Date Modified"), never below 0.
    int MinimumWidthOf(const QString& title) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    OMDynamicTable* mTable = nullptr;
};
