/*
 * Turns clicks and keys into calls on the table, if one is set. Qt handles an event first, so the
 * selection is already up to date when it is reported; the table's HandleRowSelection is then
 * followed by RowPicked. Columns are passed on as positions on screen.
 */
#include "OMDynamicTableView.h"

#include "OMDynamicTable.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

OMDynamicTableView::OMDynamicTableView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    // Vertical lines only, drawn with the cells (OMDynamicTableDelegate).
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
}

int OMDynamicTableView::DisplayColumnOf(int modelColumn) const
{
    // An invalid index has column -1, which passes through unchanged.
    return modelColumn < 0 ? -1 : horizontalHeader()->visualIndex(modelColumn);
}

void OMDynamicTableView::mousePressEvent(QMouseEvent* event)
{
    if (!window()->isActiveWindow())
        window()->activateWindow();
    QTableView::mousePressEvent(event);
}

void OMDynamicTableView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (!mTable || event->button() != Qt::LeftButton)
        return;
    const QModelIndex clicked = indexAt(event->position().toPoint());
    // A click beside the rows is reported too, with row and column -1.
    mTable->HandleRowSelection(clicked.isValid() ? clicked.row() : -1,
                               DisplayColumnOf(clicked.column()));
    mTable->RowPicked();
}

void OMDynamicTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (!mTable || event->button() != Qt::LeftButton)
        return;
    // Qt reports a double click once, as its own event.
    const QModelIndex clicked = indexAt(event->position().toPoint());
    // The second release of a double click still reaches mouseReleaseEvent, so the row is also
    // reported there as selected.
    mTable->RowDoubleClicked(clicked.isValid() ? clicked.row() : -1,
                             DisplayColumnOf(clicked.column()));
}

void OMDynamicTableView::keyPressEvent(QKeyEvent* event)
{
    // Qt moves the selection first. The report follows any key that arrives here, even one that
    // left the selection as it was.
    QTableView::keyPressEvent(event);
    ReportSelection();
}

void OMDynamicTableView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!window()->isActiveWindow())
        window()->activateWindow();
    QTableView::contextMenuEvent(event);
}

void OMDynamicTableView::ReportSelection()
{
    if (!mTable)
        return;
    const int row = mTable->GetSelectedRow();
    // Unlike a click beside the rows, a key pressed with nothing selected reports nothing.
    if (row < 0)
        return;
    mTable->HandleRowSelection(row, DisplayColumnOf(currentIndex().column()));
    mTable->RowPicked();
}
