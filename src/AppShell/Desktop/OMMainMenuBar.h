#pragma once

class QMenuBar;
class QWidget;

// The menu bar of a document window. The desktop has no menu bar shared by
// the windows, so each document window shows the one set of menus: File
// (tag -3): New, New From Template..., Open..., Open Recent (1001, rebuilt
// as it opens by OMRecentOpenedMenuDelegate), Close, Save, Save As..., Revert
// to Saved, Save as PDF..., Print... (id 9), Quit;
// Edit: Undo, Redo, Cut, Copy, Paste, Clear, Select All, Find, Go To,
// Preferences...; View: Page View,
// Speed View, Normal View (run by the focused pane's command factory);
// Format (tag -6): Font, Change Element (FormatMenu.h);
// Script: Select Scene, MORE and CONT'D..., Add Bookmark..., Edit
// Bookmarks..., Next Bookmark, Previous Bookmark, Next Revision, Previous
// Revision (answered by the focused script pane);
// Tools (for documents) ends with Show Navigator (1439) and the Navigator
// submenu (1439): Scenes, Script Notes, Characters;
// Help: About Orvane, Orvane Help, the three samples (1784 to 1786), the
// maker's home, support, help and feedback pages (1650, 1651, 1660, 1661),
// the online projects site (6005), Get Help..., Register Script..., What's
// This?. Each item carries its command id as
// its data and the name of its action; choosing it, from the menu or by its
// shortcut, sends the action along the window's chain (OMCommandRouting.h).
// Before a menu shows and before a shortcut acts, its items are validated
// along that chain, so a disabled item's shortcut does nothing. While its
// window is the active one, the bar is the main menu where commands are
// looked up by id.
//
// The document windows are plain top-level QWidgets, not QMainWindows: the
// bar is set as the menu bar of the window's layout (a window without a
// layout gets one). A QMainWindow gets it as its own menu bar.
class OMMainMenuBar
{
public:
    // Builds the bar into the window; a second call for the same window
    // answers the bar already there. Null for a null window. The bar belongs
    // to the window.
    static QMenuBar* InstallFor(QWidget* window);
    // The bar installed in the window, or null.
    static QMenuBar* FindIn(const QWidget* window);
};
