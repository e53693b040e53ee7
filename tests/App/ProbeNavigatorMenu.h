#pragma once

// Tools > Navigator > Script Notes in a script window's menu bar: the second
// item of the Show Navigator command's submenu; null when the bar lacks it.

#include "OMMainMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

inline QAction* NavigatorScriptNotesItem(QWidget* window)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    for (QMenu* menu : bar->findChildren<QMenu*>())
        if (menu->menuAction()->data().toInt() == 1439 && menu->actions().size() > 1)
            return menu->actions().at(1);
    return nullptr;
}
