/*
 * Fills the bookmarks menu just before it is shown and jumps to the bookmark chosen. UpdateMenu
 * collects the front window's bookmarks, empties the middle of the menu and refills it, storing
 * each paragraph's start in its item. MenuItemSelected reads that number back and selects the
 * paragraph in the front text pane. The menu must already hold its three fixed items.
 */
#include "OMBookmarksToolbarItemMenuDelegate.h"

#include "FormatMenu.h"
#include "OMDisplayMgr.h"
#include "OMDocumentWindow.h"
#include "OMStringConversion.h"
#include "OVMultiPageText.h"
#include "OVParDataFinder.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSceneNumberMgr.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVTextInterface.h"
#include "OVView.h"
#include "OVXMLStringKey.h"
#include "ToolbarWindowState.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

#include <memory>

namespace {

// The items the rebuild keeps: the first and the last two.
constexpr int kBookmarksMenuFrameItems = 3;

bool BookmarksSelectable(OMDocumentWindow& window)
{
    const std::int16_t panel = ActivePanelTypeOf(&window);
    // The pane type counts only when the window has a split view; without one, only a secure text
    // blocks the bookmarks.
    if (window.GetSplitView() &&
        (panel == OVView::kIndexCardPanel || panel == OVView::kOutlinePanel))
        return false;
    const std::shared_ptr<OVMultiPageText> text = window.GetQuireText();
    return !(text && text->IsSecure());
}

} // namespace

OMBookmarksToolbarItemMenuDelegate::OMBookmarksToolbarItemMenuDelegate(QMenu& menu)
    : QObject(&menu), mMenu(&menu)
{
    QObject::connect(&menu, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
}

void OMBookmarksToolbarItemMenuDelegate::UpdateMenu()
{
    OMDocumentWindow* window = OMDisplayMgr::GetFrontDocumentWindow();
    if (!mMenu || !window)
        return;
    const bool enabled = BookmarksSelectable(*window);
    OVParDataFinder finder;
    finder.CollectAll(OVSceneNumberMgr::kBookmark, window->GetTextDisplay());

    // Item 1 is removed until three are left: title, A, B, separator, edit loses A, then B.
    // removeAction only detaches an item, so each is also deleted; otherwise old items would pile
    // up as children of the menu.
    while (mMenu->actions().size() > kBookmarksMenuFrameItems) {
        QAction* item = mMenu->actions().at(1);
        mMenu->removeAction(item);
        delete item;
    }
    // Now the separator. Inserting each bookmark before it keeps them in the finder's order; if it
    // were missing, value(1) would give null and insertAction would append.
    QAction* before = mMenu->actions().value(1);
    if (finder.GetItemCount() == 0) {
        auto* none = new QAction(
            StdStringToQString(OVString(OVXMLStringKey("kToolbarNoBookmarks")).mString), mMenu);
        none->setEnabled(false);
        mMenu->insertAction(before, none);
    } else {
        for (const OVParDataObject& bookmark : finder.GetItems()) {
            auto* item =
                new QAction(StdStringToQString(EscapedMenuTitle(bookmark.GetName())), mMenu);
            item->setData(bookmark.mParagraphStart);
            item->setEnabled(enabled);
            // The captured item is also the sender, so the connection ends when a rebuild deletes
            // it.
            QObject::connect(item, &QAction::triggered, this,
                             [this, item] { MenuItemSelected(*item); });
            mMenu->insertAction(before, item);
        }
    }
    if (!mMenu->actions().isEmpty())
        mMenu->actions().last()->setEnabled(enabled);
}

void OMBookmarksToolbarItemMenuDelegate::MenuItemSelected(const QAction& item)
{
    if (!OMDisplayMgr::GetFrontDocumentWindow())
        return;
    OMDisplayMgr* manager = OMDisplayMgr::GetInstance();
    OVTextDisplay* display = manager ? manager->GetFrontTextPane() : nullptr;
    OVTextInterface* text = display ? display->GetTextInterface() : nullptr;
    // With no front window, text pane or text interface, the choice does nothing.
    if (!text)
        return;
    const int start = item.data().toInt();
    // Starts from an empty range at the stored offset and widens it to the whole paragraph,
    // including its return.
    const OVGenericRange<int> paragraph = text->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(start, start)));
    // The selection must be set before scrolling, as ScrollToSelection goes to the current one.
    display->SetSelection(OVRangeSpec(paragraph), true);
    display->ScrollToSelection();
}
