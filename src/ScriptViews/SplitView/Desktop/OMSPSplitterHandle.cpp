/*
 * Replaces the splitter handle's own dragging with one that asks the splitter's constraint for
 * each position. The press records where the handle was gripped, and each move subtracts that from
 * the mouse's place.
 */
#include "OMSPSplitterHandle.h"

#include "OMSPSplitView.h"

#include <QMouseEvent>

OMSPSplitterHandle::OMSPSplitterHandle(Qt::Orientation orientation, OMSPSplitView* splitter)
    : QSplitterHandle(orientation, splitter), mSplitter(splitter)
{}

void OMSPSplitterHandle::mousePressEvent(QMouseEvent* event)
{
    QSplitterHandle::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        mGrabOffset = Pick(event->position().toPoint());
}

void OMSPSplitterHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QSplitterHandle::mouseMoveEvent(event);
        return;
    }
    // Gripped 3 pixels in, with the mouse at 203 in the splitter, the handle's edge is proposed at
    // 200; without the offset it would jump to the mouse.
    const int position =
        Pick(mSplitter->mapFromGlobal(event->globalPosition().toPoint())) - mGrabOffset;
    moveSplitter(mSplitter->ConstrainDividerPosition(position));
}

int OMSPSplitterHandle::Pick(const QPoint& point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}
