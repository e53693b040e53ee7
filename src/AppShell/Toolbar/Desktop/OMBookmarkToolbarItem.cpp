/*
 * Sets up a tool button with a bookmarks menu and enables it according to the window's active
 * pane. The constructor adds the menu's fixed items and then a delegate, which fills in the
 * bookmarks between them whenever the menu opens. Validate has to be called again after the active
 * pane changes.
 */
#include "OMBookmarkToolbarItem.h"

#include "OMBookmarksToolbarItemMenuDelegate.h"
#include "OMCommandRouting.h"
#include "OMStringConversion.h"
#include "OVString.h"
#include "OVView.h"
#include "OVXMLStringKey.h"
#include "ScriptPaneActions.h"
#include "ToolbarWindowState.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QVariant>

namespace {

constexpr int kEditBookmarksCommand = 2301;

QString BookmarkToolbarText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

OMBookmarkToolbarItem::OMBookmarkToolbarItem(QWidget* parent)
    : QObject(parent), mPopUpButton(new QToolButton(parent)), mMenu(new QMenu(mPopUpButton))
{
    mPopUpButton->setObjectName(QStringLiteral("bookmarksPopUp"));
    mPopUpButton->setText(BookmarkToolbarText("kToolbarBookmarks"));
    mPopUpButton->setToolTip(BookmarkToolbarText("kToolbarBookmarks"));
    mPopUpButton->setPopupMode(QToolButton::InstantPopup);
    mPopUpButton->setFocusPolicy(Qt::NoFocus);
    mPopUpButton->setMenu(mMenu);
    // Stays disabled until Validate finds the script pane active.
    mPopUpButton->setEnabled(false);

    // The title, the separator and the edit item form the frame the delegate keeps: the first item
    // and the last two. Adding or removing one here means changing kBookmarksMenuFrameItems as
    // well.
    QAction* title = mMenu->addAction(BookmarkToolbarText("kToolbarBookmarks"));
    title->setEnabled(false);
    mMenu->addSeparator();
    QAction* edit = mMenu->addAction(BookmarkToolbarText("kToolbarEditBookmarks"));
    edit->setData(kEditBookmarksCommand);
    SetMenuItemAction(*edit, kEditBookmarksAction);
    QPointer<QToolButton> button(mPopUpButton);
    QObject::connect(edit, &QAction::triggered, edit, [edit, button] {
        // The window is looked up at the click, so the command goes to the window the button is in
        // at that time.
        if (button)
            PerformMenuItem(*edit, button->window());
    });
    // The menu is the delegate's parent and deletes it, so this class must not.
    mMenuDelegate = new OMBookmarksToolbarItemMenuDelegate(*mMenu);
}

void OMBookmarkToolbarItem::Validate()
{
    if (!mPopUpButton)
        return;
    const OMDocumentWindow* window = VisibleDocumentWindowOf(mPopUpButton);
    if (!window)
        return;
    mPopUpButton->setEnabled(ActivePanelTypeOf(window) == OVView::kScriptPanel);
}

QToolButton* OMBookmarkToolbarItem::GetPopUpButton() const
{
    return mPopUpButton;
}

QMenu* OMBookmarkToolbarItem::GetMenu() const
{
    return mMenu;
}
