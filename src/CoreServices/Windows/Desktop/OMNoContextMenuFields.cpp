#include "OMNoContextMenuFields.h"

#include <QChildEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

OMNoContextMenuFields::OMNoContextMenuFields(QWidget* window) : QObject(window)
{
    if (window != nullptr)
        Adopt(window);
}

bool OMNoContextMenuFields::IsTextField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

void OMNoContextMenuFields::Watch(QWidget* widget)
{
    // Installing twice would call the filter twice for every event.
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
    // Prevent, rather than leave the menu to the parent, which might offer
    // its own menu over the field.
    if (IsTextField(widget))
        widget->setContextMenuPolicy(Qt::PreventContextMenu);
}

void OMNoContextMenuFields::Adopt(QWidget* widget)
{
    Watch(widget);
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    for (QWidget* child : children)
        Watch(child);
}

bool OMNoContextMenuFields::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ChildAdded || type == QEvent::ChildPolished) {
        // A child announced as it is constructed is not yet its final class;
        // it is looked at again once it is polished, before it first shows.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child != nullptr && child->isWidgetType())
            Adopt(static_cast<QWidget*>(child));
    }
    return QObject::eventFilter(watched, event);
}
