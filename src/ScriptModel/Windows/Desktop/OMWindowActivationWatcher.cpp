#include "OMWindowActivationWatcher.h"

#include "OMDocumentWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// A floating tool window (the Find/Replace window, say) works on the
// document window under it: taking the focus does not take that window out
// of the front. Qt makes the new window active before the old one hears of
// its deactivation.
bool FloatingPanelTookFocus()
{
    const QWidget* active = QApplication::activeWindow();
    return active && active->windowType() == Qt::Tool;
}

} // namespace

OMWindowActivationWatcher::OMWindowActivationWatcher(OMDocumentWindow& window)
    : QObject(window.GetController()), mWindow(window)
{
    if (QWidget* widget = window.GetController())
        widget->installEventFilter(this);
}

bool OMWindowActivationWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        mWindow.PostActivated();
    else if (event->type() == QEvent::WindowDeactivate && !FloatingPanelTookFocus())
        mWindow.PostDeactivated();
    return QObject::eventFilter(watched, event);
}
