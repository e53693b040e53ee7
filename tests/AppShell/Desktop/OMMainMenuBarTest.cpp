/*
 * Exercises the menu bar that OMMainMenuBar installs: its contents, its place in a window, and how
 * its items are validated before they act. The tests build real windows, because validation
 * follows the keyboard focus and the active window. A key or an opening menu makes the bar ask the
 * focused widget through UpdateCommand, and an enabled Undo then arrives in PerformAction, where a
 * counter records it. The main menu is state shared by the whole process, so the fixture clears it
 * after each test.
 */
#include "OMMainMenuBar.h"
#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMCommandValidator.h"
#include "OMMenuLookup.h"
#include "OMResponder.h"
#include "OVCommandUIObject.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The focus widget of a test window: it takes Undo, enabled as told, and
// counts how often it ran.
class UndoTakingWidget : public QWidget, public OMResponder, public OMCommandValidator
{
public:
    // StrongFocus lets the widget take the keyboard by Tab or click, as a real text does; a plain
    // QWidget has the policy NoFocus. The parent owns the widget, so the tests create it with new
    // and never delete it.
    explicit UndoTakingWidget(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    // The result says whether the command was recognised, not whether it is enabled. Tag 11 with
    // mUndoEnabled false therefore returns true and disables the item, while tag 12 returns false
    // and leaves the command untouched.
    bool UpdateCommand(OVCommandUIObject& command) override
    {
        if (command.GetTag() != 11)
            return false;
        command.SetEnabled(mUndoEnabled);
        return true;
    }
    // Must name the same action that the Undo item carries in the menu table below, or the item
    // would find no taker here.
    bool RespondsToAction(const std::string& action) const override { return action == "undo:"; }
    // The action name is ignored because RespondsToAction accepts "undo:" alone; the counter thus
    // stands for Undo runs as long as callers ask there first.
    bool PerformAction(const std::string&, QAction*) override
    {
        ++mUndoCount;
        return true;
    }

    // Starts out false, so a test has to switch Undo on before a shortcut or a menu can find it
    // enabled.
    bool mUndoEnabled = false;
    int mUndoCount = 0;
};

// A text of a test window: it takes Undo as above and keeps what is typed.
class TypingWidget : public UndoTakingWidget
{
public:
    using UndoTakingWidget::UndoTakingWidget;
    // The typed characters in order of arrival, which shows whether plain keys still reach the
    // widget after a menu has closed.
    QString mTyped;

protected:
    // The base class is not called, because QWidget's own handler ignores the event and would let
    // it travel on to the parent. Here the key stops at the text.
    void keyPressEvent(QKeyEvent* event) override { mTyped += event->text(); }
};

} // namespace

// Fixture for the tests that install bars. Their windows are locals of the test body and so are
// gone before the fixture's destructor runs.
class OMMainMenuBarTest : public ScriptTest
{
protected:
    // Clears the process-wide main menu, so that the next test starts without one and cannot meet
    // a bar of this test's windows.
    ~OMMainMenuBarTest() override { SetMainMenu(nullptr); }

    // The window active with its menu bar, and a text that has the focus
    // and can undo.
    static void ShowActiveWithText(QWidget& window, TypingWidget*& text, QMenuBar*& bar)
    {
        // The text and the bar come back through reference parameters, since a function that uses
        // ASSERT_TRUE must return void. Both belong to the window and live as long as it does.
        text = new TypingWidget(&window);
        bar = OMMainMenuBar::InstallFor(&window);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Qt is told which window is active, and then the window system is asked to make it so.
        // The wait below is needed because the second step may complete later.
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus is given after the window is active, so that the text is the application's focus
        // widget and not just the one its window remembers.
        text->setFocus();
        text->mUndoEnabled = true;
    }

    // Lists the entries in order with "-" for a separator, so that one comparison covers titles,
    // order and grouping. The entries of a submenu are not included.
    static std::vector<std::string> Titles(const QWidget& menu)
    {
        std::vector<std::string> titles;
        for (const QAction* item : menu.actions())
            titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return titles;
    }
};

// Checks the bar in three passes: the titles of the menus, then the plain items of the menus
// against one flat table, then the File menu's exact layout.
TEST_F(OMMainMenuBarTest, TheBarHoldsFileEditAndHelpWithTheirIdsAndShortcuts)
{
    // The window already has a child when the bar is installed, so the bar is added to a window
    // that is not empty.
    QWidget window;
    new QWidget(&window);
    QMenuBar* bar = OMMainMenuBar::InstallFor(&window);
    ASSERT_NE(bar, nullptr);
    // The order matters beyond looks: the tests reach File, Edit and Production by their positions
    // 0, 1 and 6.
    EXPECT_EQ(Titles(*bar), (std::vector<std::string>{"File", "Edit", "View", "Format", "Script",
                                                      "Document", "Production", "Tools", "Help"}));
    // The tag of a menu sits in the data of its title's action, just as an item's tag sits in the
    // item's own data.
    EXPECT_EQ(bar->actions().front()->data().toInt(), -3);
    // The context menus find the Edit and Production menus by these tags.
    EXPECT_EQ(bar->actions().at(1)->data().toInt(), -4);
    EXPECT_EQ(bar->actions().at(6)->data().toInt(), -7);

    // The expected items in the order the bar shows them, menu by menu and top to bottom, without
    // separators and submenus. A new item has to be entered at its own position, or the rows after
    // it no longer match. The tag 0 occurs many times, so it cannot identify an item. Some actions
    // are shared as well: Find and Go To both send processCommandFactoryCommand: and differ by
    // their tags 1400 and 1406.
    const struct
    {
        const char* mTitle;
        int mTag;
        const char* mAction;
        QKeySequence mShortcut;
    } items[] = {
        {"New", 0, "newDocument:", QKeySequence("Ctrl+N")},
        {"New From Template\u2026", 0, "newFromTemplate:", QKeySequence()},
        {"Open\u2026", 0, "openDocument:", QKeySequence("Ctrl+O")},
        {"Close", 0, "close:", QKeySequence("Ctrl+W")},
        {"Save", 5, "saveDocument:", QKeySequence("Ctrl+S")},
        {"Save As\u2026", 6, "saveDocumentAs:", QKeySequence("Ctrl+Shift+S")},
        {"Backup\u2026", 0, "backup:", QKeySequence()},
        {"Revert to Saved", 7, "revertDocumentToSaved:", QKeySequence()},
        {"Export\u2026", 0, "saveDocumentTo:", QKeySequence()},
        {"Save as PDF\u2026", 0, "saveAsPDF:", QKeySequence()},
        {"Print Preview\u2026", 0, "printPreviewDialogue:", QKeySequence()},
        {"Print\u2026", 9, "printDocument:", QKeySequence("Ctrl+P")},
        {"Sign In to Orvane Connect...", 6002, "corlanSignInOut:", QKeySequence()},
        {"Show Orvane Connect", 6000, "showCorlanWindow:", QKeySequence()},
        {"Open Orvane Connect Project...", 6004, "openCorlanProject:", QKeySequence()},
        {"Add to Orvane Connect...", 6003, "addToOrvaneConnect:", QKeySequence()},
        {"Version History...", 6001, "showVersionHistory:", QKeySequence()},
        {"Host Live Collaboration...", 6010, "hostLiveCollaboration:", QKeySequence()},
        {"Join Live Collaboration...", 6011, "joinLiveCollaboration:", QKeySequence()},
        {"Quit", 0, "terminate:", QKeySequence("Ctrl+Q")},
        {"Undo", 11, "undo:", QKeySequence("Ctrl+Z")},
        {"Redo", 28, "redo:", QKeySequence("Ctrl+Shift+Z")},
        {"Cut", 12, "cut:", QKeySequence("Ctrl+X")},
        {"Copy", 13, "copy:", QKeySequence("Ctrl+C")},
        {"Paste", 14, "paste:", QKeySequence("Ctrl+V")},
        {"Clear", 15, "delete:", QKeySequence()},
        {"Select All", 16, "selectAll:", QKeySequence("Ctrl+A")},
        {"Find\u2026", 1400, "processCommandFactoryCommand:", QKeySequence("Ctrl+F")},
        {"Find Next", 1401, "findNext:", QKeySequence("Ctrl+G")},
        {"Use Selection for Find", 1405, "findSelection:", QKeySequence("Ctrl+E")},
        {"Go To\u2026", 1406, "processCommandFactoryCommand:", QKeySequence()},
        {"Preferences\u2026", 0, "preferences:", QKeySequence()},
        {"Page View", 7102, "processCommandFactoryCommand:", QKeySequence()},
        {"Speed View", 50308, "processCommandFactoryCommand:", QKeySequence()},
        {"Normal View", 50309, "processCommandFactoryCommand:", QKeySequence()},
        {"Index Cards (summary)", 7103, "processSplitViewCommand:", QKeySequence()},
        {"Index Cards (script)", 1703, "processSplitViewCommand:", QKeySequence()},
        {"Scene View", 1705, "processSplitViewCommand:", QKeySequence()},
        {"Ruler", 1300, "toggleRuler:", QKeySequence()},
        {"Split Vertically", 50305, "processSplitViewCommand:", QKeySequence()},
        {"Split Horizontally", 50304, "processSplitViewCommand:", QKeySequence()},
        {"Unsplit Panels", 50306, "processSplitViewCommand:", QKeySequence()},
        {"Swap Panels", 50307, "processSplitViewCommand:", QKeySequence()},
        {"Show/Hide Toolbar", 0, "toggleToolbarShown:", QKeySequence()},
        {"Page Break Before", 1413, "insertPageBreak:", QKeySequence()},
        {"Show Invisibles", 1102, "toggleTextInvisibles:", QKeySequence()},
        {"Toggle Case", 5012, "toggleCase:", QKeySequence()},
        {"Dual Dialogue", 5009, "processCommandFactoryCommand:", QKeySequence()},
        {"Revert Paragraph", 0, "revertParagraph:", QKeySequence()},
        {"Select Scene", 1101, "selectScene:", QKeySequence()},
        {"MORE and CONT'D\u2026", 1206, "moresAndContinueds:", QKeySequence()},
        {"Add Bookmark\u2026", 2300, "addBookmark:", QKeySequence()},
        {"Edit Bookmarks\u2026", 2301, "editBookmarks:", QKeySequence()},
        {"Next Bookmark", 2302, "nextBookmark:", QKeySequence()},
        {"Previous Bookmark", 2303, "previousBookmark:", QKeySequence()},
        {"Next Revision", 2205, "nextRevision:", QKeySequence()},
        {"Previous Revision", 2206, "previousRevision:", QKeySequence()},
        {"Title Page", 0, "openTitlePage:", QKeySequence()},
        {"Page Layout\u2026", 1205, "pageLayout:", QKeySequence()},
        {"Header and Footer\u2026", 0, "headerAndFooter:", QKeySequence()},
        {"Watermark\u2026", 0, "editWatermark:", QKeySequence()},
        {"Elements\u2026", 0, "elementsDialogue:", QKeySequence()},
        {"Scribefill\u2026", 0, "editScribefill:", QKeySequence()},
        {"Macros\u2026", 0, "editMacros:", QKeySequence()},
        {"Show ScriptNotes", 2402, "toggleScriptNotes:", QKeySequence()},
        {"Insert ScriptNote", 2400, "addNewScriptnote:", QKeySequence()},
        {"Insert General Note", 2405, "addGeneralNote:", QKeySequence()},
        {"Omit Scene", 0, "omitScene:", QKeySequence()},
        {"Revision Mode", 2202, "revisionMode:", QKeySequence()},
        {"Mark Revised", 2200, "markRevised:", QKeySequence()},
        {"Clear Revision", 2201, "clearRevision:", QKeySequence()},
        {"Revisions\u2026", 0, "revisionsDialogue:", QKeySequence()},
        {"Lock Pages", 2500, "lockPages:", QKeySequence()},
        {"Unlock \"A\" Pages", 2501, "unlockAPages:", QKeySequence()},
        {"Unlock All Pages", 2502, "unlockAllPages:", QKeySequence()},
        {"Relock Pages", 2503, "relockPages:", QKeySequence()},
        {"Adjust Current Locked Page", 2504, "adjustCurrentLockedPage:", QKeySequence()},
        {"Lock New Page", 2505, "addLockedPage:", QKeySequence()},
        {"Unlock Page", 2506, "unlockPage:", QKeySequence()},
        {"Edit Locked Page #\u2026", 2507, "editLockedPageNumber:", QKeySequence()},
        {"Scene Numbers\u2026", 0, "paragraphNumberDialogue:", QKeySequence()},
        {"Edit Scene Number\u2026", 0, "editSceneNumber:", QKeySequence()},
        {"Label\u2026", 0, "label:", QKeySequence()},
        {"Non-Speaking Character\u2026", 1211, "insertNonSpeakingCharacter:", QKeySequence()},
        {"Format Assistant\u2026", 0, "formatAssistant:", QKeySequence()},
        {"Reformat\u2026", 0, "reformatDlg:", QKeySequence()},
        {"Replace Character\u2026", 0, "replaceCharacter:", QKeySequence()},
        {"ScriptCompare\u2026", 0, "scriptCompare:", QKeySequence()},
        {"Cast List\u2026", 0, "castListDialogue:", QKeySequence()},
        {"Highlight Characters\u2026", 0, "highlightCharactersDialogue:", QKeySequence()},
        {"Speech Control\u2026", 0, "speechControl:", QKeySequence()},
        {"Assign Voices\u2026", 0, "editActors:", QKeySequence()},
        {"Names Database\u2026", 1450, "namesDatabase:", QKeySequence()},
        {"Spelling\u2026", 1410, "spellcheckDialog:", QKeySequence()},
        {"Thesaurus\u2026", 1411, "thesaurusDialog:", QKeySequence()},
        {"Show Navigator", 1439, "toggleNavigator:", QKeySequence()},
        {"About Orvane", 0, "about:", QKeySequence()},
        {"Orvane Help", 0, "showHelp:", QKeySequence()},
        {"Sample Outline", 1784, "tutorialOutline:", QKeySequence()},
        {"Sample Script", 1785, "tutorialScript:", QKeySequence()},
        {"Sample Shooting Script", 1786, "tutorialShootingScript:", QKeySequence()},
        {"Orvane Home Page", 1650, "visitUrlHome:", QKeySequence()},
        {"Support Page", 1651, "helpMenuAction:", QKeySequence()},
        {"Help Page", 1660, "helpMenuAction:", QKeySequence()},
        {"Send Feedback", 1661, "submitFeedback:", QKeySequence()},
        {"Online Projects Site", 6005, "visitUrlOVConnect:", QKeySequence()},
        {"Check for Updates\u2026", 1652, "checkForUpdates:", QKeySequence()},
        {"Get Help\u2026", 0, "customerSupport:", QKeySequence()},
        {"Register Script\u2026", 0, "registerScript:", QKeySequence()},
        {"What's This?", 0, "activateContextHelpMode:", QKeySequence()},
    };
    // Collects the real items in the same order as the table. Separators and entries that open a
    // submenu are skipped, so Open Recent has no row above and is checked separately below.
    std::vector<QAction*> found;
    for (const QAction* top : bar->actions())
        for (QAction* item : top->menu()->actions())
            if (!item->isSeparator() && !item->menu())
                found.push_back(item);
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i and
    // would otherwise run past the shorter one.
    ASSERT_EQ(found.size(), std::size(items));
    // The first check prints the index, since the title itself may be what differs; the later ones
    // print the expected title. An empty QKeySequence in the table demands that the item has no
    // shortcut.
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i]->text().toStdString(), items[i].mTitle) << i;
        EXPECT_EQ(found[i]->data().toInt(), items[i].mTag) << items[i].mTitle;
        EXPECT_EQ(GetMenuItemAction(*found[i]), items[i].mAction) << items[i].mTitle;
        EXPECT_EQ(found[i]->shortcut(), items[i].mShortcut) << items[i].mTitle;
    }
    // Covers what the table leaves out, namely the separators and the place of Open Recent. The 24
    // entries are the table's first 20 rows, three separators and that submenu.
    EXPECT_EQ(Titles(*bar->actions().front()->menu()),
              (std::vector<std::string>{"New",
                                        "New From Template\u2026",
                                        "Open\u2026",
                                        "Open Recent",
                                        "-",
                                        "Close",
                                        "Save",
                                        "Save As\u2026",
                                        "Backup\u2026",
                                        "Revert to Saved",
                                        "Export\u2026",
                                        "-",
                                        "Save as PDF\u2026",
                                        "Print Preview\u2026",
                                        "Print\u2026",
                                        "Sign In to Orvane Connect...",
                                        "Show Orvane Connect",
                                        "Open Orvane Connect Project...",
                                        "Add to Orvane Connect...",
                                        "Version History...",
                                        "Host Live Collaboration...",
                                        "Join Live Collaboration...",
                                        "-",
                                        "Quit"}));
    // Open Recent carries 1001 and shows "None" until it lists documents.
    const QAction* openRecent = bar->actions().front()->menu()->actions().at(3);
    // Position 3 is Open Recent, after New, New From Template and Open. The test stops if it has
    // no submenu, as the submenu is dereferenced below.
    ASSERT_NE(openRecent->menu(), nullptr);
    EXPECT_EQ(openRecent->data().toInt(), 1001);
    EXPECT_EQ(Titles(*openRecent->menu()), (std::vector<std::string>{"None"}));
}

// Installing is repeatable: a second call for the same window hands back the bar that is already
// there.
TEST_F(OMMainMenuBarTest, EachWindowGetsOneBarAtTheTopOfItsLayout)
{
    QWidget window;
    QMenuBar* bar = OMMainMenuBar::InstallFor(&window);
    EXPECT_EQ(OMMainMenuBar::InstallFor(&window), bar);
    EXPECT_EQ(OMMainMenuBar::FindIn(&window), bar);
    // The search covers the whole tree of children, so a second bar nested deeper in the window
    // would be counted too.
    EXPECT_EQ(window.findChildren<QMenuBar*>().size(), 1);
    // The test sets no layout, and a bare QWidget has none, so a layout found here came with the
    // installation.
    ASSERT_NE(window.layout(), nullptr);
    EXPECT_EQ(window.layout()->menuBar(), bar);
    // A native bar could be moved out of the window by the platform; this one has to stay inside
    // its own window.
    EXPECT_FALSE(bar->isNativeMenuBar());
    // A widget inside the window gets the window's bar.
    auto* inner = new QWidget(&window);
    EXPECT_EQ(OMMainMenuBar::InstallFor(inner), bar);
    // Null is accepted and gives null, so a caller without a window needs no check of its own.
    EXPECT_EQ(OMMainMenuBar::InstallFor(nullptr), nullptr);

    // A QMainWindow has its own place for a menu bar, and the installed bar must be the one found
    // there. Its menuBar() creates a bar when there is none, so the comparison also fails if
    // InstallFor returned null.
    QMainWindow mainWindow;
    QMenuBar* mainBar = OMMainMenuBar::InstallFor(&mainWindow);
    EXPECT_EQ(mainWindow.menuBar(), mainBar);
}

TEST_F(OMMainMenuBarTest, TheActiveWindowsBarIsTheMainMenu)
{
    // Both windows exist with their bars before either is shown, so what changes below is the
    // activation alone.
    QWidget first;
    QWidget second;
    QMenuBar* firstBar = OMMainMenuBar::InstallFor(&first);
    QMenuBar* secondBar = OMMainMenuBar::InstallFor(&second);
    // The first bar made is the main menu until a window becomes active.
    EXPECT_EQ(GetMainMenu(), firstBar);
    // The second window goes first, because the first one's bar is the main menu already. The main
    // menu thus has to change in both turns: to secondBar, then back to firstBar.
    for (auto [window, bar] : {std::pair(&second, secondBar), std::pair(&first, firstBar)}) {
        window->resize(400, 300);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(GetMainMenu(), bar);
        // Both bars have a File menu with the tag -3. The lookup names no bar, so getting this
        // window's menu shows that it searched the current main menu.
        EXPECT_EQ(MenuWithTag(-3), bar->actions().front()->menu());
    }
}

// The state shown by an item may be out of date, so both a shortcut and an opening menu have to
// ask the focus widget anew. The test sets the item and the widget at odds and looks at which one
// wins.
TEST_F(OMMainMenuBarTest, AShortcutActsOnlyWhenItsItemValidatesAsEnabled)
{
    QWidget window;
    auto* focus = new UndoTakingWidget(&window);
    QMenuBar* bar = OMMainMenuBar::InstallFor(&window);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focus->setFocus();
    // The lookup is given the bar, so it finds this window's Undo whichever bar is the main menu.
    QAction* undo = MenuItemWithTag(11, bar);
    ASSERT_NE(undo, nullptr);

    // Left enabled from before: the key validates it first.
    undo->setEnabled(true);
    // The widget still refuses Undo here. The key must therefore run nothing and leave the item
    // disabled, although it was enabled a moment ago.
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(focus->mUndoCount, 0);
    EXPECT_FALSE(undo->isEnabled());

    // The opposite case: the item is disabled from the last key and the widget now allows Undo. Qt
    // does not fire the shortcut of a disabled action, so a count of 1 means the item was enabled
    // again before the key was matched.
    focus->mUndoEnabled = true;
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(focus->mUndoCount, 1);

    // Showing the menu validates its items too.
    focus->mUndoEnabled = false;
    // Edit is the second title of the bar, and Undo is one of its items.
    QMenu* editMenu = bar->actions().at(1)->menu();
    // popup returns at once, unlike exec, so the state can be read while the menu is open. Undo
    // was enabled for the key above, hence the disabled state comes from this opening.
    editMenu->popup(window.mapToGlobal(QPoint(0, 0)));
    EXPECT_FALSE(undo->isEnabled());
    // The menu is closed before the second popup, so that it opens afresh and validates once more.
    editMenu->hide();
    focus->mUndoEnabled = true;
    editMenu->popup(window.mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(undo->isEnabled());
    editMenu->hide();
}

// A menu opened from the keyboard (Alt, then the arrows to Edit) validates
// its items against the text that had the focus, though the bar holds it
// while the menu shows: Undo is enabled as it is from a mouse click.
TEST_F(OMMainMenuBarTest, AMenuOpenedFromTheKeyboardValidatesAgainstTheText)
{
    // The pointers are filled in by ShowActiveWithText and are valid once it has succeeded.
    QWidget window;
    TypingWidget* text = nullptr;
    QMenuBar* bar = nullptr;
    // A failed ASSERT inside the helper returns from the helper alone; this wrapper ends the test
    // as well, before the null pointers could be used.
    ASSERT_NO_FATAL_FAILURE(ShowActiveWithText(window, text, bar));
    QAction* undo = MenuItemWithTag(11, bar);
    ASSERT_NE(undo, nullptr);
    // Set against what the text answers, so that an enabled Undo at the end can only come from the
    // validation.
    undo->setEnabled(false);

    // Pressing and releasing Alt by itself moves the focus to the bar and selects its first title,
    // File.
    QTest::keyClick(text, Qt::Key_Alt, Qt::AltModifier);
    // From here on the application's focus widget is the bar, which takes no Undo. Validation that
    // simply asked the current focus widget would leave the item disabled.
    ASSERT_EQ(QApplication::focusWidget(), bar);
    // Right moves the selection from File to Edit, and Down opens the selected menu.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    // Makes sure that Right moved by exactly one title; with another menu open, the check of Undo
    // would say nothing about opening Edit.
    EXPECT_EQ(QApplication::activePopupWidget(), bar->actions().at(1)->menu());
    EXPECT_TRUE(undo->isEnabled());
    // One Escape has to both close the menu and return the focus from the bar to the text.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), text);
}

// Runs the same checks for a menu opened by mouse and by keyboard, since the focus takes a
// different way in the two cases but has to end up in the text.
TEST_F(OMMainMenuBarTest, EscapeClosingAMenuGivesTheKeyboardBackToTheText)
{
    // mOpen receives the bar, the title to open and the text, and each case uses the ones it
    // needs.
    const struct
    {
        const char* mHow;
        std::function<void(QMenuBar&, QAction&, QWidget&)> mOpen;
    } cases[] = {
        {"clicked open",
         [](QMenuBar& bar, QAction& title, QWidget&) {
             // The click goes to the middle of the title's rectangle, which is in the bar's own
             // coordinates, as mouseClick expects.
             QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier,
                               bar.actionGeometry(&title).center());
         }},
        {"opened from the keyboard: Alt, then Down",
         [](QMenuBar&, QAction&, QWidget& text) {
             // Down is sent to whichever widget has the focus after Alt, which is the bar. No
             // title is needed, because Alt selects File, the same menu the mouse case is told to
             // click.
             QTest::keyClick(&text, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mHow);
        // Window, text and bar are new for each case, so the typed text and the Undo count start
        // from nothing both times.
        QWidget window;
        TypingWidget* text = nullptr;
        QMenuBar* bar = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowActiveWithText(window, text, bar));
        QAction* undo = MenuItemWithTag(11, bar);
        ASSERT_NE(undo, nullptr);
        QAction* editTitle = bar->actions().at(1);

        // Opens File rather than Edit, so Undo is not in the menu that is opened and closed first.
        c.mOpen(*bar, *bar->actions().front(), *text);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The first check is about the application's focus and the second about the widget the
        // window itself remembers; a later activation would restore the latter.
        EXPECT_EQ(QApplication::focusWidget(), text);
        EXPECT_EQ(window.focusWidget(), text);

        // Typing goes on, and a shortcut acts on the text.
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        EXPECT_EQ(text->mTyped, QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text->mUndoCount, 1);

        // The next menu validates its items against the text again.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          bar->actionGeometry(editTitle).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        EXPECT_TRUE(undo->isEnabled());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // Closing works a second time too, so the way back to the text is not used up by the first
        // menu.
        EXPECT_EQ(QApplication::focusWidget(), text);
    }
}
