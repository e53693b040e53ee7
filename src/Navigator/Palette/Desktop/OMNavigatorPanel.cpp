#include "OMNavigatorPanel.h"

#include <QEvent>

OMNavigatorPanel::OMNavigatorPanel(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setFocusPolicy(Qt::ClickFocus);
}

void OMNavigatorPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    // The window itself keeps the focus, so that no field takes it back
    // when the palette is active again.
    if (focusWidget() && focusWidget() != this)
        setFocus(Qt::OtherFocusReason);
}
