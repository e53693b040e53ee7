/*
 * Decides, each time the Format menu is about to show, whether its Change Element item is enabled,
 * by searching the window's responder chain for a link that takes the item's action; the delegate
 * lives as a child of the menu, and its constructor also attaches a delegate to the item's
 * submenu.
 */
#include "OMFormatMenuDelegate.h"

#include "FormatMenu.h"
#include "OMChain.h"
#include "OMChangeElementMenuDelegate.h"
#include "OMCommandRouting.h"
#include "OMResponder.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kFormatMenuDelegateName = "OrvaneFormatMenuDelegate";

QAction* ChangeElementItemOf(QMenu& menu)
{
    for (QAction* item : menu.actions())
        if (item->data().toInt() == kChangeElementMenuTag)
            return item;
    return nullptr;
}

// Whether a link of the window's chain, or the application or its delegate
// after it, takes the action.
bool WindowChainTakesAction(QWidget* window, const std::string& action)
{
    // With a null window the chain search is skipped, and only the application and its delegate
    // are asked.
    QWidget* topLevel = window ? window->window() : nullptr;
    if (topLevel && ChainRespondsToSelector(GetFirstResponder(topLevel), action))
        return true;
    for (OMResponder* link : {GetApplicationResponder(), GetDelegateResponder()})
        if (link && link->RespondsToAction(action))
            return true;
    return false;
}

} // namespace

OMFormatMenuDelegate* OMFormatMenuDelegate::AttachTo(QMenu& formatMenu, QWidget* window)
{
    // Finding the named child keeps a second call from connecting aboutToShow twice; the window
    // given to that later call is ignored.
    if (auto* existing = formatMenu.findChild<OMFormatMenuDelegate*>(
            QString::fromLatin1(kFormatMenuDelegateName), Qt::FindDirectChildrenOnly))
        return existing;
    return new OMFormatMenuDelegate(formatMenu, window);
}

OMFormatMenuDelegate::OMFormatMenuDelegate(QMenu& formatMenu, QWidget* window)
    : QObject(&formatMenu), mMenu(&formatMenu), mWindow(window)
{
    setObjectName(QString::fromLatin1(kFormatMenuDelegateName));
    QObject::connect(&formatMenu, &QMenu::aboutToShow, this, [this] { MenuNeedsUpdate(); });
    // An item without a submenu gets no submenu delegate but is still validated.
    if (QAction* item = ChangeElementItemOf(formatMenu))
        if (QMenu* elements = item->menu())
            OMChangeElementMenuDelegate::AttachTo(*elements);
}

void OMFormatMenuDelegate::MenuNeedsUpdate()
{
    if (!mMenu)
        return;
    if (QAction* item = ChangeElementItemOf(*mMenu))
        item->setEnabled(WindowChainTakesAction(mWindow, kChangeElementAction));
}
