/*
 * Fills the Open Recent submenu each time it is about to show and acts on the item the user picks.
 * The menu's signal leads through Rebuild to the current manager's delegate, which synchronises
 * the list and makes one item per path. A picked item looks the current delegate up again instead
 * of keeping a pointer to it. Items carry no path: an item's position in the menu is its index in
 * the manager's list, so the two must keep the same order.
 */
#include "OMRecentOpenedMenuDelegate.h"

#include "OMRecentOpenedMgr.h"
#include "OMStringConversion.h"
#include "OVString.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

#include <exception>

namespace {

QString RecentMenuText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The current manager's delegate: an item outliving its manager does nothing.
OMRecentOpenedMenuDelegate* CurrentRecentMenuDelegate()
{
    OMRecentOpenedMgr* manager = OMRecentOpenedMgr::GetCurrent();
    return manager ? manager->GetMenuDelegate() : nullptr;
}

void AddNoneItem(QMenu& menu)
{
    QAction* none = menu.addAction(RecentMenuText("kNoneStr"));
    none->setEnabled(false);
}

} // namespace

OMRecentOpenedMenuDelegate::OMRecentOpenedMenuDelegate(OMRecentOpenedMgr& manager)
    : mManager(manager)
{}

void OMRecentOpenedMenuDelegate::Attach(QMenu& menu)
{
    QPointer<QMenu> guard(&menu);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [guard] {
        if (guard)
            Rebuild(*guard);
    });
    // Without a manager yet the submenu still shows what it would.
    menu.clear();
    AddNoneItem(menu);
}

void OMRecentOpenedMenuDelegate::Rebuild(QMenu& menu)
{
    if (OMRecentOpenedMenuDelegate* delegate = CurrentRecentMenuDelegate()) {
        delegate->MenuWillOpen(menu);
        return;
    }
    menu.clear();
    AddNoneItem(menu);
}

void OMRecentOpenedMenuDelegate::MenuWillOpen(QMenu& menu)
{
    // This comes before the loop because it may insert and erase paths in the very vector that
    // GetURLs hands out by reference.
    mManager.Synchronise();
    menu.clear();
    for (const std::string& path : mManager.GetURLs()) {
        QAction* item = menu.addAction(QFileInfo(NativePathToQString(path)).fileName());
        item->setData(kDocumentItemTag);
        QObject::connect(item, &QAction::triggered, item, [item] {
            if (OMRecentOpenedMenuDelegate* delegate = CurrentRecentMenuDelegate())
                delegate->PerformRecentItem(*item);
        });
    }
    if (mManager.GetCount() == 0) {
        AddNoneItem(menu);
        return;
    }
    menu.addSeparator();
    QAction* clear = menu.addAction(RecentMenuText("kClearMenuTitle"));
    clear->setData(kClearItemTag);
    QObject::connect(clear, &QAction::triggered, clear, [] {
        if (OMRecentOpenedMenuDelegate* delegate = CurrentRecentMenuDelegate())
            delegate->PerformClear();
    });
}

void OMRecentOpenedMenuDelegate::PerformRecentItem(QAction& item)
{
    // Posted before the path is looked up, so a choice that opens nothing is reported too.
    PostUsageEvent("Open Recent");
    const QMenu* menu = qobject_cast<QMenu*>(item.parent());
    if (!menu)
        return;
    // Document items come first, so the third has index 2 and opens GetURLAt(2); anything put
    // above them would shift every index. An index outside the list gives an empty path.
    const int index = static_cast<int>(menu->actions().indexOf(&item));
    const std::string path = mManager.GetURLAt(index);
    if (path.empty())
        return;
    try {
        mManager.OpenURL(path);
    } catch (const std::exception&) {
        // The document layer told the user why; the menu action ends here.
    }
}

void OMRecentOpenedMenuDelegate::PerformClear()
{
    mManager.Clear();
}
