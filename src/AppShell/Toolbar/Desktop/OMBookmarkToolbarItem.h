#pragma once

#include <QObject>
#include <QPointer>

class OMBookmarksToolbarItemMenuDelegate;
class QMenu;
class QToolButton;

// The toolbar's bookmarks pop-up: a button whose menu lists the script's
// bookmarks (OMBookmarksToolbarItemMenuDelegate). It is enabled exactly when
// the window's active pane shows the script text; in a hidden window it is
// left alone.
class OMBookmarkToolbarItem : public QObject
{
public:
    // The pop-up button and its menu: the title item, then the two items
    // the rebuild keeps at the end (a separator and Edit Bookmarks).
    explicit OMBookmarkToolbarItem(QWidget* parent);

    QToolButton* GetPopUpButton() const;
    QMenu* GetMenu() const;
    OMBookmarksToolbarItemMenuDelegate* GetMenuDelegate() const { return mMenuDelegate; }

    void Validate();

private:
    QPointer<QToolButton> mPopUpButton;
    QPointer<QMenu> mMenu;
    OMBookmarksToolbarItemMenuDelegate* mMenuDelegate;
};
