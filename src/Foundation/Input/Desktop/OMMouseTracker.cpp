/*
 * Reads and moves the pointer through Qt's global cursor and button state, so callers need no
 * mouse event at hand.
 */
#include "OMMouseTracker.h"

#include <QCursor>
#include <QGuiApplication>

OVGenericPoint<int> OMMouseTracker::GetMouseLocation() const
{
    const QPoint where = QCursor::pos();
    return OVGenericPoint<int>(where.x(), where.y());
}

bool OMMouseTracker::IsButtonDown() const
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

void OMMouseTracker::WarpMouse(const OVGenericPoint<int>& location)
{
    QCursor::setPos(location.mX, location.mY);
}
