/*
 * Shows a list of items as a QMenu and reports the one chosen. BuildMenu turns the items into
 * actions, recursively for submenus, and tidies the separators. Run places and shows the menu and
 * returns the command id kept in the chosen action's data; PopUpItems then looks that id up to
 * return a copy of the item. Id 0 stands for no choice throughout.
 */
#include "OMContextMenuImp.h"

#include "OMCBundle.h"
#include "OMCImage.h"
#include "OMContextMenuItem.h"
#include "OMStringConversion.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QScreen>

namespace {

// One runner serves all menus; while it is empty, Run calls the menu's own exec.
OMContextMenuImp::MenuRunner& GetRunner()
{
    static OMContextMenuImp::MenuRunner sRunner;
    return sRunner;
}

bool IsSeparator(const OVContextMenuItem& item)
{
    // Id 0 could not be told from a dismissed menu, so such an item becomes a line even when it
    // has a title.
    return item.GetTitle().empty() || item.GetCommandId() == 0 || item.GetTitle() == "-";
}

QIcon LoadBundleIcon(const std::string& imageName)
{
    // A name without a period gets the ending: "cut" becomes "cut.png", "cut.gif" stays.
    const std::string fileName =
        imageName.find('.') == std::string::npos ? imageName + ".png" : imageName;
    const OMCBundle bundle;
    const OMCImage image(fileName, bundle);
    return image.GetImage().isNull() ? QIcon() : QIcon(QPixmap::fromImage(image.GetImage()));
}

// Removes one separator at a time until none stands first, last or after
// another, so any run of them shrinks to one between items.
void TidySeparators(QMenu& menu)
{
    for (;;) {
        // Read afresh on each pass, since one removal can expose another separator: for line,
        // line, Copy two passes remove both lines and a third finds nothing.
        const QList<QAction*> actions = menu.actions();
        QAction* extra = nullptr;
        for (qsizetype i = 0; i < actions.size() && !extra; ++i) {
            if (actions[i]->isSeparator() &&
                (i == 0 || i == actions.size() - 1 || actions[i - 1]->isSeparator()))
                extra = actions[i];
        }
        if (!extra)
            return;
        // This only takes the action out of the menu; without the delete it would live on until
        // its parent goes.
        menu.removeAction(extra);
        delete extra;
    }
}

void AddItems(QMenu& menu, const OVContextMenuItems& items)
{
    for (const auto& item : items) {
        if (!item)
            continue;
        if (IsSeparator(*item)) {
            menu.addSeparator();
            continue;
        }
        // Qt would read a single "&" as a mnemonic marker.
        QString title = StdStringToQString(item->GetTitle());
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu.addAction(title);
        // Run reads the chosen id back from here.
        action->setData(item->GetCommandId());
        action->setEnabled(item->IsEnabled());
        action->setCheckable(item->IsChecked());
        action->setChecked(item->IsChecked());
        // Only the platform's item type carries an image and sub items; a plain item is complete
        // at this point.
        const auto* platformItem = dynamic_cast<const OMContextMenuItem*>(item.get());
        if (!platformItem)
            continue;
        if (!platformItem->GetImageName().empty())
            action->setIcon(LoadBundleIcon(platformItem->GetImageName()));
        if (!platformItem->GetSubItems().empty()) {
            // The submenu belongs to the menu, so it goes with it.
            auto* submenu = new QMenu(&menu);
            AddItems(*submenu, platformItem->GetSubItems());
            // Tidied here because the pass in BuildMenu looks at the top level only.
            TidySeparators(*submenu);
            action->setMenu(submenu);
        }
    }
}

// A copy of the first item with the id, searching each item's submenu
// before the items after it; false when none has it.
bool FindItem(const OVContextMenuItems& items, int commandId, OVContextMenuItem& found)
{
    for (const auto& item : items) {
        if (!item)
            continue;
        if (item->GetCommandId() == commandId) {
            found = *item;
            return true;
        }
        const auto* platformItem = dynamic_cast<const OMContextMenuItem*>(item.get());
        if (!platformItem || platformItem->GetSubItems().empty())
            continue;
        OVContextMenuItem child;
        // A nested match without a title was shown as a separator and cannot have been chosen, so
        // the search moves on to later items.
        if (FindItem(platformItem->GetSubItems(), commandId, child) && !child.GetTitle().empty() &&
            child.GetCommandId() != 0) {
            found = child;
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<QMenu> OMContextMenuImp::BuildMenu(const OVContextMenuItems& items)
{
    auto menu = std::make_unique<QMenu>();
    AddItems(*menu, items);
    TidySeparators(*menu);
    return menu;
}

QPoint OMContextMenuImp::GetMenuPosition(const QPoint& location, int menuHeight, int contentHeight,
                                         bool windowReachesScreenBottom)
{
    // Opens upward when the room below the point does not exceed the menu. With content height 300
    // and y 250, 50 remain, so a menu 80 high goes to y 170; at y 100 it stays.
    if (menuHeight >= contentHeight - location.y() || windowReachesScreenBottom)
        return QPoint(location.x(), location.y() - menuHeight);
    return location;
}

void OMContextMenuImp::SetMenuRunner(MenuRunner runner)
{
    GetRunner() = std::move(runner);
}

int OMContextMenuImp::Run(QMenu& menu, const OVGenericPoint<int>& location)
{
    // Also reached when tidying removed everything, as with a lone separator.
    if (menu.actions().isEmpty())
        return 0;
    const QPoint point(location.mX, location.mY);
    const int menuHeight = menu.sizeHint().height();
    QPoint globalPosition;
    // With an active window the location counts in that window's coordinates and is mapped to the
    // screen; otherwise it is taken as a screen point.
    if (QWidget* window = QApplication::activeWindow()) {
        const QScreen* screen = window->screen();
        const QRect frame = window->frameGeometry();
        const bool reachesBottom =
            screen &&
            frame.y() + frame.height() >= screen->geometry().y() + screen->geometry().height();
        globalPosition = window->mapToGlobal(
            GetMenuPosition(point, menuHeight, window->height(), reachesBottom));
    } else {
        const QScreen* screen = QGuiApplication::screenAt(point);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // With no screen at all, this leaves one more than the menu's height below the point, so
        // the menu opens at the point itself.
        const int screenBottom = screen ? screen->geometry().y() + screen->geometry().height()
                                        : point.y() + menuHeight + 1;
        globalPosition = GetMenuPosition(point, menuHeight, screenBottom, false);
    }
    const MenuRunner& runner = GetRunner();
    QAction* chosen = runner ? runner(menu, globalPosition) : menu.exec(globalPosition);
    return chosen ? chosen->data().toInt() : 0;
}

int OMContextMenuImp::PopUp(int, const OVGenericPoint<int>& location, bool)
{
    const std::unique_ptr<QMenu> menu = BuildMenu({});
    return Run(*menu, location);
}

int OMContextMenuImp::PopUpUntitled(int, const OVGenericPoint<int>& location, bool flag)
{
    return PopUp(0, location, flag);
}

OVContextMenuItem OMContextMenuImp::PopUpItems(int, const OVGenericPoint<int>& location,
                                               const OVContextMenuItems& items, bool flag)
{
    return PopUpItems(location, items, flag);
}

OVContextMenuItem OMContextMenuImp::PopUpItems(const OVGenericPoint<int>& location,
                                               const OVContextMenuItems& items, bool)
{
    const std::unique_ptr<QMenu> menu = BuildMenu(items);
    const int chosenId = Run(*menu, location);
    OVContextMenuItem found;
    // Items that share an id answer with the first in search order.
    if (chosenId != 0 && FindItem(items, chosenId, found))
        return found;
    // Without a match the result has no title and carries the id, which is 0 after a dismissed
    // menu.
    return OVContextMenuItem(std::string(), chosenId, true, false, std::string());
}
