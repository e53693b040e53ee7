/*
 * Posts each focus change before QLineEdit handles it, so "Control Lost Focus" goes out ahead of
 * the editingFinished signal the base class emits on losing focus.
 */
#include "OMNavigatorTextField.h"

#include "OVNotificationCenter.h"

OMNavigatorTextField::OMNavigatorTextField(QWidget* parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void OMNavigatorTextField::focusInEvent(QFocusEvent* event)
{
    OVNotificationCenter::Instance()->Post("Control Gained Focus");
    QLineEdit::focusInEvent(event);
}

void OMNavigatorTextField::focusOutEvent(QFocusEvent* event)
{
    OVNotificationCenter::Instance()->Post("Control Lost Focus");
    QLineEdit::focusOutEvent(event);
}
