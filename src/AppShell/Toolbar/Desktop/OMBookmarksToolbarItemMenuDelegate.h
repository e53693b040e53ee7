#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

// Rebuilds the toolbar's bookmarks menu each time it opens. Between its
// first item and its last two it lists the front window's bookmarks in
// paragraph order, each tagged with its paragraph's start, or a disabled
// "No Bookmarks". In a secure text, or with index cards or the outline in
// the active pane, the bookmarks (and the menu's last item) are disabled.
// Choosing one selects its whole paragraph in the front text and scrolls
// to it.
class OMBookmarksToolbarItemMenuDelegate : public QObject
{
public:
    // Belongs to the menu.
    explicit OMBookmarksToolbarItemMenuDelegate(QMenu& menu);

    void UpdateMenu();
    void MenuItemSelected(const QAction& item);

private:
    QPointer<QMenu> mMenu;
};
