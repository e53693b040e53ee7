/*
 * Passes a window widget's activation changes on to its document window, as seen through a Qt
 * event filter.
 */
#include "OMWindowActivationWatcher.h"

#include "OMDocumentWindow.h"

#include <QEvent>
#include <QWidget>

OMWindowActivationWatcher::OMWindowActivationWatcher(OMDocumentWindow& window)
    : QObject(window.GetController()), mWindow(window)
{
    if (QWidget* widget = window.GetController())
        widget->installEventFilter(this);
}

bool OMWindowActivationWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Losing activation to a floating panel or an owned window posts nothing, so the document
    // window still counts as the front one.
    if (event->type() == QEvent::WindowActivate)
        mWindow.PostActivated();
    else if (event->type() == QEvent::WindowDeactivate &&
             !OMDocumentWindow::IsFloatingPanelActive() &&
             !OMDocumentWindow::IsOwnedWindowActive(mWindow.GetController()))
        mWindow.PostDeactivated();
    // The base returns false, so the widget still receives the event.
    return QObject::eventFilter(watched, event);
}
