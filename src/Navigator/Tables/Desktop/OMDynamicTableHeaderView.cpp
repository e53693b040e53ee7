#include "OMDynamicTableHeaderView.h"

#include "OMDynamicTable.h"

#include <QContextMenuEvent>

OMDynamicTableHeaderView::OMDynamicTableHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void OMDynamicTableHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!window()->isActiveWindow())
        window()->activateWindow();
    if (!mTable)
        return;
    const QPoint point = mapTo(window(), event->pos());
    mTable->ShowHeaderMenu(OVGenericPoint<int>(point.x(), point.y()));
}
