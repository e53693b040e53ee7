/*
 * Switches text selection and focus on when the pointer enters and off when it leaves, with
 * mFocusBefore carrying the earlier focus owner from one event to the other.
 */
#include "HyperLinkTextView.h"

#include <QEnterEvent>

HyperLinkTextView::HyperLinkTextView(QWidget* parent) : HyperLinkText(parent)
{
    // Links work at all times; selecting waits for the pointer.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

HyperLinkTextView::~HyperLinkTextView() = default;

void HyperLinkTextView::enterEvent(QEnterEvent* event)
{
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByMouse);
    QWidget* focused = window()->focusWidget();
    // Null when the label had the focus already, so that leaving clears the focus instead of
    // handing it back to the label.
    mFocusBefore = focused == this ? nullptr : focused;
    setFocus(Qt::MouseFocusReason);
    HyperLinkText::enterEvent(event);
}

void HyperLinkTextView::leaveEvent(QEvent* event)
{
    // A control that took the focus meanwhile keeps it. The window is asked too, since hasFocus is
    // false while the window is inactive.
    if (hasFocus() || window()->focusWidget() == this) {
        if (mFocusBefore)
            mFocusBefore->setFocus(Qt::OtherFocusReason);
        else
            clearFocus();
    }
    mFocusBefore = nullptr;
    setTextInteractionFlags(textInteractionFlags() & ~Qt::TextSelectableByMouse);
    HyperLinkText::leaveEvent(event);
}
