#pragma once

#include <QTableView>

class OMDynamicTable;

// The view of a navigator table: a click or a key that moves the selection
// reports the selected row to the table, a double click is reported once,
// and a click into the palette while another window is active makes the
// palette active and still acts.
class OMDynamicTableView : public QTableView
{
public:
    explicit OMDynamicTableView(QWidget* parent = nullptr);

    OMDynamicTable* GetTable() const { return mTable; }
    void SetTable(OMDynamicTable* table) { mTable = table; }
    // The view column of a model column, as the table counts its columns.
    int DisplayColumnOf(int modelColumn) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ReportSelection();

    OMDynamicTable* mTable = nullptr;
};
