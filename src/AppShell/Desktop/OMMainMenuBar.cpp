/*
 * Builds a window's menu bar from tables of item specs and keeps the items' enabled state in step
 * with the window's responder chain. InstallFor adds the menus from left to right, then makes the
 * watcher, places the bar in the window and may make it the main menu. Items are validated at two
 * moments: when their menu is about to show, and when a key that matches their shortcut is
 * pressed, which needs no open menu. Qt parents own the parts: the bar hangs on the window, the
 * menus and the watcher on the bar.
 */
#include "OMMainMenuBar.h"

#include "FormatMenu.h"
#include "OMChain.h"
#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMHelpActions.h"
#include "OMOrvaneApplication.h"
#include "OMRecentOpenedMenuDelegate.h"
#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "ScriptPaneActions.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace {

// InstallFor gives the bar this object name and FindIn searches for it; that match is what
// prevents a second bar in the same window.
constexpr const char* kMainMenuBarName = "OrvaneMainMenuBar";
constexpr int kFileMenuTag = -3;
constexpr int kEditMenuTag = -4;
constexpr int kProductionMenuTag = -7;

// One item of the bar: its text's key in the bundle string tables, its
// command id, its action and its shortcut.
struct MainMenuItemSpec
{
    // Null makes the entry a separator, and the other fields are then unused.
    const char* mTextKey;
    // Stored as the item's data. Several items can share one action, and the id then tells them
    // apart.
    int mTag;
    const char* mAction;
    // An empty sequence gives the item no shortcut.
    QKeySequence mShortcut;
};

// The key is looked up through OVString and converted for Qt. Keys made of digits, such as
// "61600", take the same path as the named ones.
QString MainMenuText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// Validates the items of a window's bar before a shortcut acts, and makes
// the bar the main menu while its window is the active one. It watches the
// whole application, since a shortcut's key goes to the focus widget.
class MainMenuWatcher : public QObject
{
public:
    // The bar is the parent, so the watcher is deleted with it and nobody has to keep the pointer.
    MainMenuWatcher(QMenuBar& bar, QWidget& window) : QObject(&bar), mBar(&bar), mWindow(&window)
    {
        // Each installed bar adds its own filter, so with two document windows every application
        // event passes two watchers. That is why each branch of eventFilter first checks that the
        // event concerns its own window or bar.
        qApp->installEventFilter(this);
    }
    ~MainMenuWatcher() override
    {
        // qApp is null once the application object is gone, and there is then no filter to remove.
        if (qApp)
            qApp->removeEventFilter(this);
    }

    MainMenuWatcher(const MainMenuWatcher&) = delete;
    MainMenuWatcher& operator=(const MainMenuWatcher&) = delete;

protected:
    // Activation and shortcut events are only observed here and go on to their receiver. Only the
    // Escape branch can stop an event, when the menu has already handled it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The comparison with the window itself leaves out activation events sent to its child
        // widgets. ShortcutOverride reaches the focus widget before Qt looks for a matching
        // shortcut, so the state set during it decides whether the shortcut fires.
        if (event->type() == QEvent::WindowActivate && watched == mWindow && mBar)
            SetMainMenu(mBar);
        else if (event->type() == QEvent::ShortcutOverride && InWindow(watched))
            ValidateShortcutItems(static_cast<QKeyEvent&>(*event));
        else if (event->type() == QEvent::KeyPress && IsBarMenu(watched) &&
                 static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return CloseMenuAndReturnKeyboard(*watched, *event);
        return QObject::eventFilter(watched, event);
    }

private:
    bool InWindow(QObject* watched) const
    {
        // An open menu or a dialog is a window of its own, so keys pressed there do not count as
        // keys of this window. Receivers that are not widgets are left out by the cast.
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && mWindow && widget->window() == mWindow;
    }

    // One of the bar's own menus; a submenu's Escape only closes the
    // submenu.
    bool IsBarMenu(QObject* watched) const
    {
        // A menu opened directly from the bar has its menuAction among the bar's actions. The
        // action of a submenu such as Reports is in the Tools menu instead, so Escape in it is
        // left to Qt.
        auto* menu = qobject_cast<QMenu*>(watched);
        return menu && mBar && mBar->actions().contains(menu->menuAction());
    }

    // Escape closes the menu as usual, and the style then leaves the bar in
    // its keyboard navigation, holding the focus: typing would go to the
    // bar, and the commands would be validated without the text view in the
    // chain. The bar is told to end that navigation, which gives the focus
    // back to the widget that had it before the menu opened.
    bool CloseMenuAndReturnKeyboard(QObject& menu, QEvent& escape)
    {
        // Calling event directly delivers the key without passing the event filters, so this
        // watcher is not entered again. The result is returned to the filter: true keeps Qt from
        // delivering the same Escape to the menu a second time.
        const bool handled = menu.event(&escape);
        // Checked only after the menu has closed, because the focus stays on the bar just in that
        // case. If the focus is elsewhere, no second Escape is sent.
        if (mBar && mWindow && mWindow->focusWidget() == mBar) {
            QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // This event does pass the application's filters, but the bar is not a QMenu, so
            // IsBarMenu answers false and there is no recursion.
            QApplication::sendEvent(mBar, &leave);
        }
        return handled;
    }

    // Only the items the key would trigger, so that typing stays cheap.
    void ValidateShortcutItems(const QKeyEvent& event)
    {
        if (!mBar || !mWindow)
            return;
        // The keypad flag would make the sequence differ from the item's. Ctrl+Shift+S gives the
        // modifiers Ctrl and Shift with the key S, which equals the shortcut of Save As and not
        // that of Save.
        const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
        const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(event.key())));
        // The search is recursive, so items in submenus are found as well. It relies on each menu
        // being a descendant of the bar, which is why a menu made by hand needs one of the bar's
        // menus as its parent.
        for (QMenu* menu : mBar->findChildren<QMenu*>()) {
            for (QAction* item : menu->actions()) {
                // Separators and submenu titles are not commands to validate, and an item without
                // a shortcut has an empty sequence that does not match the pressed key. The
                // comparison comes before the walk along the chain, so an ordinary key costs only
                // this loop.
                if (item->isSeparator() || item->menu() || item->shortcut() != pressed)
                    continue;
                // If the item is deleted while it is being validated, the guard turns null and its
                // state is not set.
                QPointer<QAction> guard(item);
                const bool enabled = ValidateMenuItem(*item, mWindow);
                if (guard)
                    guard->setEnabled(enabled);
            }
        }
    }

    // Both pointers turn null when their object is deleted. The filter can still receive events
    // while the window is being torn down, so they are tested before use.
    QPointer<QMenuBar> mBar;
    QPointer<QWidget> mWindow;
};

// Appends to whatever the menu already holds, so a menu can be filled in several calls, as Edit
// and Tools are.
void AddMainMenuItems(QMenu& menu, QWidget& window, const std::vector<MainMenuItemSpec>& items)
{
    for (const MainMenuItemSpec& spec : items) {
        // Has to come before the rest of the loop, since a separator entry has neither a text key
        // nor an action name to pass on.
        if (!spec.mTextKey) {
            menu.addSeparator();
            continue;
        }
        QAction* item = menu.addAction(MainMenuText(spec.mTextKey));
        item->setData(spec.mTag);
        SetMenuItemAction(*item, spec.mAction);
        item->setShortcut(spec.mShortcut);
        // Every document window has a bar with the same shortcuts. The window context lets Ctrl+S
        // trigger only the item whose own window is active, instead of being ambiguous between two
        // open documents.
        item->setShortcutContext(Qt::WindowShortcut);
        ConnectMenuItem(*item, window);
    }
}

// A submenu of the menu, its items validated each time it opens.
QMenu* AddMainSubmenu(QMenu& menu, QWidget& window, const char* titleKey,
                      const std::vector<MainMenuItemSpec>& items)
{
    QMenu* submenu = menu.addMenu(MainMenuText(titleKey));
    AddMainMenuItems(*submenu, window, items);
    // The handler belongs to the submenu and ends with it, so the submenu can be captured as a
    // plain pointer. The window is tracked separately, and nothing is validated once it is gone.
    QPointer<QWidget> target(&window);
    QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, target] {
        if (target)
            UpdateMenu(*submenu, target);
    });
    return submenu;
}

// Appends a menu to the bar, so the order of the calls is the order on the bar. The tag goes on
// the menu's own action, where a search through the bar's actions can read it; menus that need
// none pass 0.
QMenu* AddMainMenu(QMenuBar& bar, QWidget& window, const char* titleKey, int tag,
                   const std::vector<MainMenuItemSpec>& items)
{
    QMenu* menu = bar.addMenu(MainMenuText(titleKey));
    menu->menuAction()->setData(tag);
    AddMainMenuItems(*menu, window, items);
    QPointer<QWidget> target(&window);
    // The handler passes the whole menu at the time it opens, so items appended after this call
    // are validated too, such as Preferences in Edit.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, target] {
        if (target)
            UpdateMenu(*menu, target);
    });
    return menu;
}

// The document's commands: Revert Paragraph in the Format menu, then the
// Document, Production and Tools menus. Items of features not installed yet
// stay disabled.
void AddDocumentCommandMenus(QMenuBar& bar, QMenu& format, QWidget& window)
{
    const QKeySequence none;
    // The Format menu arrives already filled, so the separator sets its earlier items apart from
    // the one added here.
    format.addSeparator();
    AddMainMenuItems(format, window, {{"kMenuRevertParagraph", 0, "revertParagraph:", none}});
    QPointer<QWidget> target(&window);
    QPointer<QMenu> formatMenu(&format);
    // The menu was not made by AddMainMenu, so its validation on opening is connected here, and it
    // covers the whole menu, not just Revert Paragraph.
    QObject::connect(&format, &QMenu::aboutToShow, &format, [formatMenu, target] {
        if (formatMenu && target)
            UpdateMenu(*formatMenu, target);
    });

    AddMainMenu(bar, window, "kMenuDocument", 0,
                {
                    {"kMenuTitlePage", 0, "openTitlePage:", none},
                    {"kMenuPageLayout", 1205, "pageLayout:", none},
                    {"kMenuHeaderAndFooter", 0, "headerAndFooter:", none},
                    {"kMenuWatermark", 0, "editWatermark:", none},
                    {nullptr, 0, nullptr, none},
                    {"kMenuElements", 0, "elementsDialogue:", none},
                    {"kMenuScribefill", 0, "editScribefill:", none},
                    {"kMenuMacros", 0, "editMacros:", none},
                });
    // The menu is kept because the Extensions submenu is appended to it afterwards; the separator
    // that ends the table stands between the two.
    QMenu* production =
        AddMainMenu(bar, window, "kMenuProduction", kProductionMenuTag,
                    {
                        {"kMenuShowScriptNotes", 2402, "toggleScriptNotes:", none},
                        {"kMenuInsertScriptNote", 2400, "addNewScriptnote:", none},
                        {"kMenuInsertGeneralNote", 2405, "addGeneralNote:", none},
                        {nullptr, 0, nullptr, none},
                        {"kMenuOmitScene", 0, "omitScene:", none},
                        {nullptr, 0, nullptr, none},
                        {"kMenuRevisionMode", 2202, "revisionMode:", none},
                        {"kMenuMarkRevised", 2200, "markRevised:", none},
                        {"kMenuClearRevision", 2201, "clearRevision:", none},
                        {"kMenuRevisions", 0, "revisionsDialogue:", none},
                        {nullptr, 0, nullptr, none},
                        {"kMenuLockPages", 2500, "lockPages:", none},
                        {"kMenuUnlockAPages", 2501, "unlockAPages:", none},
                        {"kMenuUnlockAllPages", 2502, "unlockAllPages:", none},
                        {"kMenuRelockPages", 2503, "relockPages:", none},
                        {"kMenuAdjustLockedPage", 2504, "adjustCurrentLockedPage:", none},
                        {"kMenuAddLockedPage", 2505, "addLockedPage:", none},
                        {"kMenuUnlockPage", 2506, "unlockPage:", none},
                        {"kMenuEditLockedPageNumber", 2507, "editLockedPageNumber:", none},
                        {nullptr, 0, nullptr, none},
                        {"kMenuSceneNumbers", 0, "paragraphNumberDialogue:", none},
                        {"kMenuEditSceneNumber", 0, "editSceneNumber:", none},
                        {"kMenuLabel", 0, "label:", none},
                        {nullptr, 0, nullptr, none},
                        {"kMenuNonSpeakingCharacter", 1211, "insertNonSpeakingCharacter:", none},
                        {nullptr, 0, nullptr, none},
                    });
    // Two pairs of action names differ only in the case of letters, as in processAddOSExtension:
    // and processAddosExtension:, so their spelling has to be kept exactly.
    AddMainSubmenu(*production, window, "kMenuExtensions",
                   {
                       {"kMenuExtensionContinued", 1505, "processAddCONTExtension:", none},
                       {"kMenuExtensionOS", 1506, "processAddOSExtension:", none},
                       {"kMenuExtensionOSLower", 1507, "processAddosExtension:", none},
                       {"kMenuExtensionVO", 1508, "processAddVOExtension:", none},
                       {"kMenuExtensionVOLower", 1509, "processAddvoExtension:", none},
                   });
    // The separator at the end of this table sets off the Reports submenu, which is appended next.
    // The navigator entries follow after one more separator.
    QMenu* tools =
        AddMainMenu(bar, window, "kMenuTools", 0,
                    {
                        {"kMenuFormatAssistant", 0, "formatAssistant:", none},
                        {"kMenuReformat", 0, "reformatDlg:", none},
                        {"kMenuReplaceCharacter", 0, "replaceCharacter:", none},
                        {"kMenuScriptCompare", 0, "scriptCompare:", none},
                        {nullptr, 0, nullptr, none},
                        {"kMenuCastList", 0, "castListDialogue:", none},
                        {"kMenuHighlightCharacters", 0, "highlightCharactersDialogue:", none},
                        {"kMenuSpeechControl", 0, "speechControl:", none},
                        {"kMenuAssignVoices", 0, "editActors:", none},
                        // Answered by the script view.
                        {"kMenuNamesDatabase", 1450, "namesDatabase:", none},
                        {nullptr, 0, nullptr, none},
                        // The Spelling window.
                        {"kMenuSpelling", 1410, OMOrvaneApplication::kSpellingAction, none},
                        // The Thesaurus window.
                        {"kMenuThesaurus", 1411, OMOrvaneApplication::kThesaurusAction, none},
                        {nullptr, 0, nullptr, none},
                    });
    // Each report has an action of its own, so these items do not depend on the id to tell which
    // report is meant.
    AddMainSubmenu(*tools, window, "kMenuReports",
                   {
                       {"kMenuSceneReport", 2600, "sceneReport:", none},
                       {"kMenuScriptNoteReport", 2601, "scriptnoteReport:", none},
                       {"kMenuScriptReport", 2602, "scriptReport:", none},
                       {"kMenuCharacterReport", 2603, "characterReport:", none},
                       {"kMenuLocationReport", 2604, "locationReport:", none},
                       {"kMenuCastReport", 2605, "castReport:", none},
                       {"kMenuStatisticsReport", 2607, "statisticsReport:", none},
                   });
    // The navigator: shown or hidden, or at one of its tabs (each item's
    // place in the submenu is the tab). Disabled while no navigator is
    // installed.
    tools->addSeparator();
    AddMainMenuItems(*tools, window,
                     {{"kMenuShowNavigator", 1439, OMHelpActions::kToggleNavigatorAction, none}});
    // The tabs carry no id of their own: 1439 would title them as the
    // show/hide item.
    QMenu* navigator = AddMainSubmenu(
        *tools, window, "kMenuNavigator",
        {
            {"kMenuNavigatorScenes", 0, OMHelpActions::kShowOverflowNavigatorTabAction, none},
            {"kMenuNavigatorScriptNotes", 0, OMHelpActions::kShowOverflowNavigatorTabAction, none},
            {"kMenuNavigatorCharacters", 0, OMHelpActions::kShowOverflowNavigatorTabAction, none},
        });
    // The submenu's title shares the id of the Show Navigator item above it, while its three items
    // keep 0. Since those items also share one action, inserting or reordering entries would
    // change which tab each one opens.
    navigator->menuAction()->setData(1439);
}

// Handles both kinds of window. The bar stays a direct child of the window either way, as FindIn
// needs.
void PlaceMenuBar(QWidget& window, QMenuBar& bar)
{
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window)) {
        mainWindow->setMenuBar(&bar);
        return;
    }
    QLayout* layout = window.layout();
    if (!layout) {
        // Constructing the layout with the window installs it there. The margins are cleared so
        // that widgets added later reach the window's edges.
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        layout = column;
    }
    // The layout keeps room for the bar above its items, so the bar is not added as an item and
    // does not shift the positions of the others.
    layout->setMenuBar(&bar);
}

} // namespace

QMenuBar* OMMainMenuBar::InstallFor(QWidget* window)
{
    if (!window)
        return nullptr;
    // Any widget inside the window may be passed; the bar goes to its top-level window. This comes
    // before FindIn, which looks only at direct children, so a call with a nested widget still
    // finds the existing bar.
    window = window->window();
    if (QMenuBar* existing = FindIn(window))
        return existing;
    // Menus opened from the keyboard validate against the text, not the bar.
    WatchMenuBarFocus();

    auto* bar = new QMenuBar(window);
    bar->setObjectName(QString::fromLatin1(kMainMenuBarName));
    // No desktop menu bar is shared: the window shows its own.
    bar->setNativeMenuBar(false);

    const QKeySequence none;
    // The menu is kept because Open Recent is inserted into it below. That insertion counts
    // positions, so the first entries of this table are tied to it.
    QMenu* file = AddMainMenu(
        *bar, *window, "kMenuFile", kFileMenuTag,
        {
            {"kMenuNew", 0, OMOrvaneApplication::kNewDocumentAction,
             QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"kMenuNewFromTemplate", 0, OMOrvaneApplication::kNewFromTemplateAction, none},
            {"kMenuOpen", 0, OMOrvaneApplication::kOpenDocumentAction,
             QKeySequence(Qt::CTRL | Qt::Key_O)},
            {nullptr, 0, nullptr, none},
            {"kMenuClose", 0, kCloseAction.c_str(), QKeySequence(Qt::CTRL | Qt::Key_W)},
            {"kMenuSave", 5, "saveDocument:", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"kMenuSaveAs", 6, "saveDocumentAs:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"kMenuBackup", 0, "backup:", none},
            {"kMenuRevert", 7, "revertDocumentToSaved:", none},
            {"kMenuExport", 0, "saveDocumentTo:", none},
            {nullptr, 0, nullptr, none},
            {"kMenuSaveAsPDF", 0, "saveAsPDF:", none},
            {"kMenuPrintPreview", 0, "printPreviewDialogue:", none},
            {"kMenuPrint", 9, "printDocument:", QKeySequence(Qt::CTRL | Qt::Key_P)},
            // Titled Sign In or Sign Out by its command.
            {"61600", 6002, OMOrvaneApplication::kCorlanSignInOutAction, none},
            // Titled Show or Hide by the project window's command.
            {"61598", 6000, OMOrvaneApplication::kCorlanWindowAction, none},
            {"kMenuOpenCorlanProject", 6004, OMOrvaneApplication::kOpenCorlanProjectAction, none},
            // The front script as a new project; the document's command.
            {"kMenuAddToOrvaneConnect", 6003, "addToOrvaneConnect:", none},
            {"6001", 6001, "showVersionHistory:", none},
            // Live collaboration over the front script, while nothing is
            // shared.
            {"kMenuHostLiveCollaboration", 6010, "hostLiveCollaboration:", none},
            {"kMenuJoinLiveCollaboration", 6011, "joinLiveCollaboration:", none},
            {nullptr, 0, nullptr, none},
            {"kMenuQuit", 0, kTerminateAction.c_str(), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        });
    // Open Recent below Open, rebuilt from the recent documents as it opens.
    auto* openRecent = new QMenu(MainMenuText("kMenuOpenRecent"), file);
    openRecent->menuAction()->setData(OMRecentOpenedMenuDelegate::kOpenRecentItemTag);
    // At this point the actions are New at 0, New From Template at 1, Open at 2 and the separator
    // at 3. Inserting before 3 puts Open Recent directly below Open; an entry added higher up in
    // the table would need a new position here. insertMenu does not take ownership, so the File
    // menu was given as the parent.
    file->insertMenu(file->actions().at(3), openRecent);
    // No UpdateMenu handler is connected for this submenu here, unlike those made by
    // AddMainSubmenu; its contents are the delegate's concern.
    OMRecentOpenedMenuDelegate::Attach(*openRecent);
    // Tagged so that the context menus find its items.
    QMenu* edit = AddMainMenu(
        *bar, *window, "kMenuEdit", kEditMenuTag,
        {
            {"kMenuUndo", 11, "undo:", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {"kMenuRedo", 28, "redo:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            {nullptr, 0, nullptr, none},
            {"kMenuCut", 12, "cut:", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"kMenuCopy", 13, "copy:", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"kMenuPaste", 14, "paste:", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {"kMenuClear", 15, "delete:", none},
            {"kMenuSelectAll", 16, "selectAll:", QKeySequence(Qt::CTRL | Qt::Key_A)},
            // Find, Replace and Go To.
            {nullptr, 0, nullptr, none},
            {"kMenuFind", 1400,
             "processCommandFactoryCommand:", QKeySequence(Qt::CTRL | Qt::Key_F)},
            {"kMenuFindNext", 1401, OMOrvaneApplication::kFindNextAction,
             QKeySequence(Qt::CTRL | Qt::Key_G)},
            {"kMenuUseSelectionForFind", 1405, OMOrvaneApplication::kFindSelectionAction,
             QKeySequence(Qt::CTRL | Qt::Key_E)},
            {"kMenuGoTo", 1406, "processCommandFactoryCommand:", none},
        });
    // Appended by a second call, with a separator first, so that Preferences closes the menu.
    AddMainMenuItems(*edit, *window,
                     {{nullptr, 0, nullptr, none},
                      {"kMenuPreferences", 0, OMOrvaneApplication::kPreferencesAction, none}});
    // Many of these items send the same action, so the id has to be right: Page View and Speed
    // View differ only in their title and in 7102 against 50308.
    AddMainMenu(*bar, *window, "kMenuView", 0,
                {
                    {"kMenuPageView", 7102, "processCommandFactoryCommand:", none},
                    {"kMenuSpeedView", 50308, "processCommandFactoryCommand:", none},
                    {"kMenuNormalView", 50309, "processCommandFactoryCommand:", none},
                    // The scenes as index cards in the active pane.
                    {"kMenuIndexCardsSummary", 7103, "processSplitViewCommand:", none},
                    {"kMenuIndexCardsScript", 1703, "processSplitViewCommand:", none},
                    // The scenes as an outline.
                    {"kMenuSceneView", 1705, "processSplitViewCommand:", none},
                    // Rulers over the text views.
                    {nullptr, 0, nullptr, none},
                    {"kMenuRuler", 1300, "toggleRuler:", none},
                    {nullptr, 0, nullptr, none},
                    {"kMenuSplitVertically", 50305, "processSplitViewCommand:", none},
                    {"kMenuSplitHorizontally", 50304, "processSplitViewCommand:", none},
                    {"kMenuUnsplitPanels", 50306, "processSplitViewCommand:", none},
                    {"kMenuSwapPanels", 50307, "processSplitViewCommand:", none},
                    {nullptr, 0, nullptr, none},
                    {"kMenuShowHideToolbar", 0, "toggleToolbarShown:", none},
                });
    // Fonts and the front script's elements.
    QMenu* format = AddFormatMenu(*bar, *window);
    // The script pane's commands: scenes, MORE and CONT'D, bookmarks, and
    // the steps through the active revision set.
    AddMainMenu(*bar, *window, "kMenuScript", 0,
                {
                    {"kMenuSelectScene", 1101, kSelectSceneAction.c_str(), none},
                    {"kMenuMoresAndContinueds", 1206, kMoresAndContinuedsAction.c_str(), none},
                    {nullptr, 0, nullptr, none},
                    {"kMenuAddBookmark", 2300, kAddBookmarkAction.c_str(), none},
                    {"kMenuEditBookmarks", 2301, kEditBookmarksAction.c_str(), none},
                    {"kMenuNextBookmark", 2302, kNextBookmarkAction.c_str(), none},
                    {"kMenuPreviousBookmark", 2303, kPreviousBookmarkAction.c_str(), none},
                    {nullptr, 0, nullptr, none},
                    {"kMenuNextRevision", 2205, kNextRevisionAction.c_str(), none},
                    {"kMenuPreviousRevision", 2206, kPreviousRevisionAction.c_str(), none},
                });
    // Needs the Format menu made above, to which it adds Revert Paragraph. Its place between
    // Script and Help puts Document, Production and Tools there on the bar.
    AddDocumentCommandMenus(*bar, *format, *window);
    // The support page and the help page send the same action and are told apart by their ids,
    // 1651 and 1660.
    AddMainMenu(
        *bar, *window, "kMenuHelp", 0,
        {
            {"kMenuAbout", 0, OMOrvaneApplication::kAboutAction, none},
            // The manual, the samples, the maker's pages and support.
            // No shortcut for the manual: F1 is the text pane's Undo.
            {nullptr, 0, nullptr, none},
            {"kMenuOrvaneHelp", 0, OMHelpActions::kShowHelpAction, none},
            {nullptr, 0, nullptr, none},
            {"kMenuSampleOutline", 1784, OMHelpActions::kTutorialOutlineAction, none},
            {"kMenuSampleScript", 1785, OMHelpActions::kTutorialScriptAction, none},
            {"kMenuSampleShootingScript", 1786, OMHelpActions::kTutorialShootingScriptAction, none},
            {nullptr, 0, nullptr, none},
            {"kMenuHomePage", 1650, OMHelpActions::kVisitUrlHomeAction, none},
            {"kMenuSupportPage", 1651, OMHelpActions::kHelpMenuAction, none},
            {"kMenuHelpPage", 1660, OMHelpActions::kHelpMenuAction, none},
            {"kMenuSendFeedback", 1661, OMHelpActions::kSubmitFeedbackAction, none},
            {"kMenuOnlineProjectsSite", 6005, OMHelpActions::kVisitUrlOVConnectAction, none},
            {"kMenuCheckForUpdates", 1652, OMHelpActions::kCheckForUpdatesAction, none},
            {nullptr, 0, nullptr, none},
            {"kMenuGetHelp", 0, OMHelpActions::kCustomerSupportAction, none},
            {"kMenuRegisterScript", 0, OMHelpActions::kRegisterScriptAction, none},
            {"kMenuWhatsThis", 0, OMHelpActions::kContextHelpAction, none},
        });
    // Made once the menus are complete; the bar owns it, so the pointer is not kept.
    new MainMenuWatcher(*bar, *window);
    PlaceMenuBar(*window, *bar);

    // The first bar becomes the main menu even if its window is not active yet, so that there is
    // one to look commands up in. A later window takes over here only if it is already active,
    // since it may get no further activation event; otherwise the watcher does it on activation.
    if (!GetMainMenu() || window->isActiveWindow())
        SetMainMenu(bar);
    return bar;
}

// Looks only among the direct children of the widget given and does not go up to its window, so a
// widget inside the window gives null.
QMenuBar* OMMainMenuBar::FindIn(const QWidget* window)
{
    if (!window)
        return nullptr;
    return window->findChild<QMenuBar*>(QString::fromLatin1(kMainMenuBarName),
                                        Qt::FindDirectChildrenOnly);
}
