/*
 * Looks the Format menu up once, in the constructor, and gives its delegate both the menu and the
 * window of the menu's parent, or null without a parent.
 */
#include "OMMainMenuDelegate.h"

#include "FormatMenu.h"
#include "OMFormatMenuDelegate.h"
#include "OMMenuLookup.h"

#include <QMenu>
#include <QWidget>

OMMainMenuDelegate::OMMainMenuDelegate()
{
    if (QMenu* format = MenuWithTag(kFormatMenuTag)) {
        QWidget* window = format->parentWidget() ? format->parentWidget()->window() : nullptr;
        mFormatMenuDelegate = OMFormatMenuDelegate::AttachTo(*format, window);
    }
}

OMFormatMenuDelegate* OMMainMenuDelegate::GetFormatMenuDelegate() const
{
    return mFormatMenuDelegate;
}
