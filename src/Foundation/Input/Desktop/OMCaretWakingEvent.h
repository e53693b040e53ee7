#pragma once

#include <QEvent>

// Whether an event is the writer's input, which wakes a caret that has
// stopped blinking: a key, a click, the focus or the window coming back,
// an input method's text.
inline bool WakesTheCaret(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}
