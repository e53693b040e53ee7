/*
 * Builds a QMenu from the items, shows it and turns the chosen action back into an item or id.
 * BuildMenu and Run serve every PopUp form; a dismissed or empty menu gives a null action, which
 * becomes 0 or a default item.
 */
#include "OMContextMenuImp.h"

#include "OMStringConversion.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

std::unique_ptr<QMenu> OMContextMenuImp::BuildMenu(const OVContextMenuItems& items)
{
    auto menu = std::make_unique<QMenu>();
    for (const auto& item : items) {
        if (!item)
            continue;
        // Qt would read a single "&" as a mnemonic marker.
        QString title = StdStringToQString(item->GetTitle());
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu->addAction(title);
        action->setData(item->GetCommandId());
        action->setEnabled(item->IsEnabled());
        // Qt shows a check only on a checkable action, so this comes before setChecked.
        action->setCheckable(item->IsChecked());
        action->setChecked(item->IsChecked());
    }
    return menu;
}

QAction* OMContextMenuImp::Run(QMenu& menu, const OVGenericPoint<int>& location)
{
    if (menu.actions().isEmpty())
        return nullptr;
    QPoint where(location.mX, location.mY);
    // exec takes screen coordinates, so a point relative to the focus widget is mapped first.
    if (QWidget* view = QApplication::focusWidget())
        where = view->mapToGlobal(where);
    return menu.exec(where);
}

int OMContextMenuImp::PopUp(int, const OVGenericPoint<int>& location, bool)
{
    const std::unique_ptr<QMenu> menu = BuildMenu({});
    QAction* chosen = Run(*menu, location);
    return chosen ? chosen->data().toInt() : 0;
}

int OMContextMenuImp::PopUpUntitled(int, const OVGenericPoint<int>& location, bool flag)
{
    return PopUp(0, location, flag);
}

OVContextMenuItem OMContextMenuImp::PopUp(int, const OVGenericPoint<int>& location,
                                          const OVContextMenuItems& items, bool flag)
{
    return PopUp(location, items, flag);
}

OVContextMenuItem OMContextMenuImp::PopUp(const OVGenericPoint<int>& location,
                                          const OVContextMenuItems& items, bool)
{
    // The menu owns its actions, so it must outlive the comparison with the chosen one below.
    const std::unique_ptr<QMenu> menu = BuildMenu(items);
    QAction* chosen = Run(*menu, location);
    if (!chosen)
        return OVContextMenuItem();
    const QList<QAction*> actions = menu->actions();
    // Counts only non-null entries, in step with BuildMenu: for A, null, B the actions are A at 0
    // and B at 1. Matching by position also tells apart items with the same id.
    qsizetype index = 0;
    for (const auto& item : items) {
        if (!item)
            continue;
        if (actions.value(index) == chosen)
            return *item;
        ++index;
    }
    return OVContextMenuItem();
}
