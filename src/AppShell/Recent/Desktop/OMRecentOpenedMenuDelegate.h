#pragma once

class OMRecentOpenedMgr;
class QAction;
class QMenu;

// Rebuilds File > Open Recent (the item 1001 of the File menu, tag -3) each
// time it opens: one item per listed document titled with its file name
// (tag 1382239828), then a separator and Clear (tag 1129075233); with no
// documents one disabled "None" item. Every window's menu bar attaches its
// submenu; it asks the current manager's delegate when it opens.
class OMRecentOpenedMenuDelegate
{
public:
    static constexpr int kOpenRecentItemTag = 1001;
    static constexpr int kDocumentItemTag = 1382239828;
    static constexpr int kClearItemTag = 1129075233;

    explicit OMRecentOpenedMenuDelegate(OMRecentOpenedMgr& manager);

    OMRecentOpenedMenuDelegate(const OMRecentOpenedMenuDelegate&) = delete;
    OMRecentOpenedMenuDelegate& operator=(const OMRecentOpenedMenuDelegate&) = delete;

    // Makes the submenu rebuild itself as it opens, and gives it its first
    // contents at once.
    static void Attach(QMenu& menu);
    // The submenu from scratch: synchronises the list first. Without a
    // current manager the "None" item alone.
    static void Rebuild(QMenu& menu);

    void MenuWillOpen(QMenu& menu);
    // Reports "Open Recent" and opens the document at the item's place in
    // its menu; what opening raises is dropped.
    void PerformRecentItem(QAction& item);
    void PerformClear();

private:
    OMRecentOpenedMgr& mManager;
};
