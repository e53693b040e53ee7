/*
 * Lets the user click, move and resize columns, opens the table's own menu on a right click and
 * holds columns to a minimum width during a drag. That minimum is computed from the title the
 * model gives, so nothing is enforced without a model.
 */
#include "OMDynamicTableHeaderView.h"

#include "OMDynamicTable.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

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
    // Accepted even without a table, so the event does not travel on to the parent widget.
    event->accept();
    if (!window()->isActiveWindow())
        window()->activateWindow();
    if (!mTable)
        return;
    const QPoint point = mapTo(window(), event->pos());
    mTable->ShowHeaderMenu(OVGenericPoint<int>(point.x(), point.y()));
}

int OMDynamicTableHeaderView::MinimumWidthOf(const QString& title) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const int natural = fontMetrics().horizontalAdvance(title) + 2 * margin;
    const int mark = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this);
    // With a title 40 wide, a margin of 4 and a mark of 12 this is 40 + 8 + 24 = 72.
    int minimum = natural + 2 * mark;
    if (title == QLatin1String("Date Modified"))
        minimum -= 10;
    return std::max(0, minimum);
}

void OMDynamicTableHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    // Qt applies the drag first and the width is corrected afterwards. Every visible section is
    // checked, so a column set too narrow by other means widens as well.
    QHeaderView::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || !model())
        return;
    // A drag that resized a column below its minimum leaves it at it.
    for (int section = 0; section < count(); ++section) {
        const int minimum = MinimumWidthOf(model()->headerData(section, Qt::Horizontal).toString());
        if (!isSectionHidden(section) && sectionSize(section) < minimum)
            resizeSection(section, minimum);
    }
}
