#include "OMMainMenuBar.h"

#include "FormatMenu.h"
#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMOrvaneApplication.h"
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

constexpr const char* kMainMenuBarName = "OrvaneMainMenuBar";
constexpr int kFileMenuTag = -3;

// One item of the bar: its text's key in the bundle string tables, its
// command id, its action and its shortcut.
struct MainMenuItemSpec
{
    const char* mTextKey;
    int mTag;
    const char* mAction;
    QKeySequence mShortcut;
};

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
    MainMenuWatcher(QMenuBar& bar, QWidget& window) : QObject(&bar), mBar(&bar), mWindow(&window)
    {
        qApp->installEventFilter(this);
    }
    ~MainMenuWatcher() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    MainMenuWatcher(const MainMenuWatcher&) = delete;
    MainMenuWatcher& operator=(const MainMenuWatcher&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == mWindow && mBar)
            SetMainMenu(mBar);
        else if (event->type() == QEvent::ShortcutOverride && InWindow(watched))
            ValidateShortcutItems(static_cast<QKeyEvent&>(*event));
        return QObject::eventFilter(watched, event);
    }

private:
    bool InWindow(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && mWindow && widget->window() == mWindow;
    }

    // Only the items the key would trigger, so that typing stays cheap.
    void ValidateShortcutItems(const QKeyEvent& event)
    {
        if (!mBar || !mWindow)
            return;
        const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
        const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(event.key())));
        for (QMenu* menu : mBar->findChildren<QMenu*>()) {
            for (QAction* item : menu->actions()) {
                if (item->isSeparator() || item->menu() || item->shortcut() != pressed)
                    continue;
                QPointer<QAction> guard(item);
                const bool enabled = ValidateMenuItem(*item, mWindow);
                if (guard)
                    guard->setEnabled(enabled);
            }
        }
    }

    QPointer<QMenuBar> mBar;
    QPointer<QWidget> mWindow;
};

QMenu* AddMainMenu(QMenuBar& bar, QWidget& window, const char* titleKey, int tag,
                   const std::vector<MainMenuItemSpec>& items)
{
    QMenu* menu = bar.addMenu(MainMenuText(titleKey));
    menu->menuAction()->setData(tag);
    QPointer<QWidget> target(&window);
    for (const MainMenuItemSpec& spec : items) {
        if (!spec.mTextKey) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(MainMenuText(spec.mTextKey));
        item->setData(spec.mTag);
        SetMenuItemAction(*item, spec.mAction);
        item->setShortcut(spec.mShortcut);
        item->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(item, &QAction::triggered, item, [item, target] {
            if (target)
                PerformMenuItem(*item, target);
        });
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, target] {
        if (target)
            UpdateMenu(*menu, target);
    });
    return menu;
}

void PlaceMenuBar(QWidget& window, QMenuBar& bar)
{
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window)) {
        mainWindow->setMenuBar(&bar);
        return;
    }
    QLayout* layout = window.layout();
    if (!layout) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        layout = column;
    }
    layout->setMenuBar(&bar);
}

} // namespace

QMenuBar* OMMainMenuBar::InstallFor(QWidget* window)
{
    if (!window)
        return nullptr;
    window = window->window();
    if (QMenuBar* existing = FindIn(window))
        return existing;

    auto* bar = new QMenuBar(window);
    bar->setObjectName(QString::fromLatin1(kMainMenuBarName));
    // No desktop menu bar is shared: the window shows its own.
    bar->setNativeMenuBar(false);

    const QKeySequence none;
    AddMainMenu(
        *bar, *window, "kMenuFile", kFileMenuTag,
        {
            {"kMenuNew", 0, OMOrvaneApplication::kNewDocumentAction,
             QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"kMenuOpen", 0, OMOrvaneApplication::kOpenDocumentAction,
             QKeySequence(Qt::CTRL | Qt::Key_O)},
            {nullptr, 0, nullptr, none},
            {"kMenuClose", 0, kCloseAction.c_str(), QKeySequence(Qt::CTRL | Qt::Key_W)},
            {"kMenuSave", 5, "saveDocument:", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"kMenuSaveAs", 6, "saveDocumentAs:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"kMenuRevert", 7, "revertDocumentToSaved:", none},
            {nullptr, 0, nullptr, none},
            {"kMenuSaveAsPDF", 0, "saveAsPDF:", none},
            {"kMenuPrint", 9, "printDocument:", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {nullptr, 0, nullptr, none},
            {"kMenuQuit", 0, kTerminateAction.c_str(), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        });
    AddMainMenu(*bar, *window, "kMenuEdit", 0,
                {
                    {"kMenuUndo", 11, "undo:", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                    {"kMenuRedo", 28, "redo:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                    {nullptr, 0, nullptr, none},
                    {"kMenuCut", 12, "cut:", QKeySequence(Qt::CTRL | Qt::Key_X)},
                    {"kMenuCopy", 13, "copy:", QKeySequence(Qt::CTRL | Qt::Key_C)},
                    {"kMenuPaste", 14, "paste:", QKeySequence(Qt::CTRL | Qt::Key_V)},
                    {"kMenuClear", 15, "delete:", none},
                    {"kMenuSelectAll", 16, "selectAll:", QKeySequence(Qt::CTRL | Qt::Key_A)},
                });
    AddMainMenu(*bar, *window, "kMenuView", 0,
                {
                    {"kMenuPageView", 7102, "processCommandFactoryCommand:", none},
                    {"kMenuSpeedView", 50308, "processCommandFactoryCommand:", none},
                    {"kMenuNormalView", 50309, "processCommandFactoryCommand:", none},
                });
    // Fonts and the front script's elements.
    AddFormatMenu(*bar, *window);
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
    AddMainMenu(*bar, *window, "kMenuHelp", 0,
                {
                    {"kMenuAbout", 0, OMOrvaneApplication::kAboutAction, none},
                });
    new MainMenuWatcher(*bar, *window);
    PlaceMenuBar(*window, *bar);

    if (!GetMainMenu() || window->isActiveWindow())
        SetMainMenu(bar);
    return bar;
}

QMenuBar* OMMainMenuBar::FindIn(const QWidget* window)
{
    if (!window)
        return nullptr;
    return window->findChild<QMenuBar*>(QString::fromLatin1(kMainMenuBarName),
                                        Qt::FindDirectChildrenOnly);
}
