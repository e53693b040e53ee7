/*
 * Builds the program's mouse events from Qt's, adding the caller's click count and a context-click
 * flag, and converts Qt's double-click interval.
 */
#include "OMMouseTranslator.h"

#include "OMModifierKeys.h"
#include "OVTimeHandler.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

OVMouseEvent OMMouseTranslator::MakeMouseEvent(const QMouseEvent& event, int clickCount)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QPoint where = event.position().toPoint();
    return OVMouseEvent(modifiers.testFlag(kCommandModifier), modifiers.testFlag(kOptionModifier),
                        modifiers.testFlag(kShiftModifier), OVTimeHandler::GetTicks(), clickCount,
                        OVGenericPoint<int>(where.x(), where.y()), IsContextClick(event));
}

bool OMMouseTranslator::IsContextClick(const QMouseEvent& event)
{
    // For a move event button() is NoButton, so dragging with the right button held is not a
    // context click. Qt delivers the second press of a pair as MouseButtonDblClick, hence that
    // type.
    const bool rightButtonEvent =
        (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonRelease ||
         event.type() == QEvent::MouseButtonDblClick) &&
        event.button() == Qt::RightButton;
    return rightButtonEvent || event.modifiers().testFlag(kControlModifier);
}

std::uint32_t OMMouseTranslator::GetPlatformDoubleClickTime()
{
    // 500 milliseconds become 5000 units; a zero or negative interval becomes 0.
    const int milliseconds = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Ten units of 100 microseconds to the millisecond.
    return milliseconds > 0 ? static_cast<std::uint32_t>(milliseconds) * 10u : 0u;
}
