/*
 * Checks how a list of context menu items becomes a Qt menu, where that menu opens and which item
 * comes back as the answer. BuildMenu and GetMenuPosition are called directly, while the PopUp
 * forms go through StMenuChoice, which stands in for the user by installing a menu runner and
 * recording what it was given. DescribeMenu and FindAction turn a built menu into text and pick an
 * action from it. The runner, the main bundle path and the menu factory are static state shared by
 * the whole program, so the tests that set one also put it back.
 */
#include "OMContextMenuImp.h"
#include "OMCBundle.h"
#include "OMContextMenuFactory.h"
#include "OMContextMenuItem.h"
#include "OVContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<OVContextMenuItem> Item(const std::string& title, int id, bool enabled = true)
{
    return std::make_shared<OVContextMenuItem>(title, id, enabled, false, "command");
}

std::shared_ptr<OVContextMenuItem> Separator()
{
    return std::make_shared<OVContextMenuItem>("-", 0, true, false, "seperator");
}

// The menu as one line: titles, "-" for separators, "[...]" for a submenu.
QString DescribeMenu(const QMenu& menu)
{
    // Separators are tested before submenus and titles, so an action marked as a separator shows
    // as "-" whatever text it carries. A submenu is described by the same function: Colour holding
    // Red and Blue gives "Colour[Red|Blue]".
    QStringList parts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            parts << QStringLiteral("-");
        else if (action->menu())
            parts << action->text() + QStringLiteral("[") + DescribeMenu(*action->menu()) +
                         QStringLiteral("]");
        else
            parts << action->text();
    }
    return parts.join(QLatin1Char('|'));
}

// Looks depth first and in menu order, so an action inside an earlier submenu wins over a later
// one with the same text. The comparison uses the action's own text, in which a shown "&" is
// doubled: "Copy & Paste" would have to be asked for as "Copy && Paste".
QAction* FindAction(const QMenu& menu, const QString& title)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == title)
            return action;
        if (action->menu()) {
            if (QAction* found = FindAction(*action->menu(), title))
                return found;
        }
    }
    return nullptr;
}

// Answers for the user: chooses the action with the title (none for an
// empty title) and keeps where the menu was asked to appear.
class StMenuChoice
{
public:
    // The runner keeps a pointer to this object and is held statically, so one choice at a time
    // can be in force: a second one replaces the first, and the end of either clears the runner.
    explicit StMenuChoice(const QString& title)
    {
        OMContextMenuImp::SetMenuRunner([this, title](QMenu& menu, const QPoint& position) {
            ++mShown;
            mPosition = position;
            // The height depends on the style and font of the machine, so it is measured here for
            // tests that work out an upward position from it.
            mHeight = menu.sizeHint().height();
            mMenu = DescribeMenu(menu);
            return title.isEmpty() ? nullptr : FindAction(menu, title);
        });
    }
    // Without this a later pop-up would call a runner whose captured object no longer exists.
    ~StMenuChoice() { OMContextMenuImp::SetMenuRunner({}); }

    int mShown = 0;
    QPoint mPosition;
    int mHeight = 0;
    QString mMenu;
};

TEST(OMContextMenuImpTest, BuildsOneActionPerItem)
{
    // The id follows from the index as -2 - index, giving -2, -3 and -4 here. The byte 0x8E in the
    // third title has to come out as é, as it would from Mac Roman text; taken as UTF-8 it would
    // be invalid.
    OVContextMenuItems items =
        OVContextMenu::BuildItems({"Cut", "Copy & Paste", "Caf\x8E"}, {false, true, false});
    // A null entry is skipped without leaving a gap: three built items, the null and "Disabled"
    // make five entries but four actions.
    items.insert(items.begin() + 1, nullptr);
    items.push_back(
        std::make_shared<OVContextMenuItem>("Disabled", 17, false, false, std::string()));
    const std::unique_ptr<QMenu> menu = OMContextMenuImp::BuildMenu(items);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);

    EXPECT_EQ(actions[0]->text(), QStringLiteral("Cut"));
    EXPECT_EQ(actions[0]->data().toInt(), -2);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[0]->isChecked());

    // A single "&" is shown, not taken as a mnemonic.
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Copy && Paste"));
    // Qt derives the icon text by removing mnemonics, so the doubled "&" comes back as the single
    // one the user sees.
    EXPECT_EQ(actions[1]->iconText(), QStringLiteral("Copy & Paste"));
    EXPECT_EQ(actions[1]->data().toInt(), -3);
    EXPECT_TRUE(actions[1]->isChecked());

    EXPECT_EQ(actions[2]->text(), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(actions[3]->data().toInt(), 17);
    EXPECT_FALSE(actions[3]->isEnabled());
}

TEST(OMContextMenuImpTest, SeparatorsAreTidied)
{
    // An item counts as a separator when its title is "-" or empty or its id is 0, even with the
    // kind "command". Separators at either end are dropped and a run becomes one, so a list of
    // nothing but separators gives an empty menu.
    const struct
    {
        const char* mName;
        OVContextMenuItems mItems;
        const char* mMenu;
    } cases[] = {
        {"doubled and trailing",
         {Item("Cut", 12), Separator(), Separator(), Item("Paste", 14), Separator()},
         "Cut|-|Paste"},
        {"leading", {Separator(), Item("Cut", 12), Separator(), Item("Copy", 13)}, "Cut|-|Copy"},
        {"title - with an id", {Item("Cut", 12), Item("-", 40), Item("Copy", 13)}, "Cut|-|Copy"},
        {"empty title", {Item("Cut", 12), Item("", 41), Item("Copy", 13)}, "Cut|-|Copy"},
        {"id 0", {Item("Cut", 12), Item("None", 0), Item("Copy", 13)}, "Cut|-|Copy"},
        {"only separators", {Separator(), Separator(), Separator()}, ""},
        {"run of three",
         {Item("A", 1), Separator(), Separator(), Separator(), Item("B", 2)},
         "A|-|B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(DescribeMenu(*OMContextMenuImp::BuildMenu(c.mItems)), QString::fromUtf8(c.mMenu));
    }
}

TEST(OMContextMenuImpTest, PlatformItemsBringSubmenusAndBundleImages)
{
    QTemporaryDir bundle;
    ASSERT_TRUE(bundle.isValid());
    QImage flag(8, 8, QImage::Format_RGB32);
    flag.fill(Qt::red);
    // The item names its image as "RedFlag" without an extension, while the file in the bundle
    // folder is RedFlag.png.
    ASSERT_TRUE(flag.save(bundle.filePath(QStringLiteral("RedFlag.png")), "PNG"));
    OMCBundle::SetMainBundlePath(bundle.path().toStdString());

    auto colours = std::make_shared<OMContextMenuItem>("Colour", 90, true, false, "", "command");
    // The separators at both ends of the submenu check that tidying reaches nested lists too, as
    // the expected text has none inside the brackets.
    colours->SetSubItems(
        {Separator(),
         std::make_shared<OMContextMenuItem>(" Red", 91, true, true, "RedFlag", "color"),
         std::make_shared<OMContextMenuItem>(" Blue", 92, true, false, "MissingFlag", "color"),
         Separator()});
    const std::unique_ptr<QMenu> menu =
        OMContextMenuImp::BuildMenu({Item("Cut", 12), colours, Item("Paste", 14)});
    // Cleared before the first assertion on the menu, because a failing ASSERT returns at once and
    // would leave the shared path pointing to a folder that is about to be removed.
    OMCBundle::SetMainBundlePath(std::string());

    EXPECT_EQ(DescribeMenu(*menu), QStringLiteral("Cut|Colour[ Red| Blue]|Paste"));
    const QAction* red = FindAction(*menu, QStringLiteral(" Red"));
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->icon().isNull());
    EXPECT_TRUE(red->isChecked());
    EXPECT_EQ(red->data().toInt(), 91);
    const QAction* blue = FindAction(*menu, QStringLiteral(" Blue"));
    ASSERT_NE(blue, nullptr);
    // A missing image file costs the item its icon, not its place in the menu.
    EXPECT_TRUE(blue->icon().isNull());
}

TEST(OMContextMenuImpTest, AnswersACopyOfTheChosenItem)
{
    OMContextMenuImp imp;
    StMenuChoice choice(QStringLiteral("Paste"));
    const OVContextMenuItem chosen =
        imp.PopUpItems({10, 10}, {Item("Cut", 12), Separator(), Item("Paste", 14)}, false);
    EXPECT_EQ(choice.mShown, 1);
    EXPECT_EQ(choice.mMenu, QStringLiteral("Cut|-|Paste"));
    EXPECT_EQ(chosen.GetTitle(), "Paste");
    EXPECT_EQ(chosen.GetCommandId(), 14);
    EXPECT_EQ(chosen.GetKind(), "command");
}

TEST(OMContextMenuImpTest, DismissingAnswersAnEnabledItemWithId0)
{
    OMContextMenuImp imp;
    // An empty title makes the runner return null, which is how a menu closed without a choice
    // looks to the caller.
    StMenuChoice choice{QString()};
    for (int titleId : {0, 5}) {
        const OVContextMenuItem chosen = imp.PopUpItems(titleId, {10, 10}, {Item("Cut", 12)}, true);
        EXPECT_EQ(chosen.GetCommandId(), 0);
        EXPECT_TRUE(chosen.GetTitle().empty());
        // The answer for a dismissed menu is not a plain default-constructed item, since that one
        // is disabled. Callers can tell "no choice" by the id 0, not by the enabled state.
        EXPECT_TRUE(chosen.IsEnabled());
        EXPECT_FALSE(chosen.IsChecked());
        EXPECT_TRUE(chosen.GetKind().empty());
    }
    EXPECT_EQ(choice.mShown, 2);
}

TEST(OMContextMenuImpTest, TheChosenIdIsSearchedDepthFirst)
{
    auto sub = std::make_shared<OMContextMenuItem>("More", 50, true, false, "", "command");
    sub->SetSubItems({Item("Inner", 7)});
    // In search order the ids are 1, 50, 7 (Inner), 7 (Outer). The answer is looked up by id and
    // not by the action chosen, so ids must be unique across submenus for the right item to come
    // back.
    const OVContextMenuItems items = {Item("First", 1), sub, Item("Outer", 7)};
    OMContextMenuImp imp;
    {
        StMenuChoice choice(QStringLiteral("Outer"));
        // Both carry id 7: the one in the earlier submenu answers.
        EXPECT_EQ(imp.PopUpItems({1, 1}, items, false).GetTitle(), "Inner");
    }
    {
        StMenuChoice choice(QStringLiteral("Inner"));
        EXPECT_EQ(imp.PopUpItems({1, 1}, items, false).GetTitle(), "Inner");
    }
}

TEST(OMContextMenuImpTest, ASubmenuMatchWithoutTitleIsPassedOver)
{
    // The submenu's item with id 8 has no title: it shows as a separator and
    // the search goes on to the top-level item.
    auto sub = std::make_shared<OMContextMenuItem>("More", 50, true, false, "", "command");
    sub->SetSubItems({Item("Inner", 3), Item("", 8), Item("Last", 4)});
    const OVContextMenuItems items = {sub, Item("Eight", 8)};
    OMContextMenuImp imp;
    StMenuChoice choice(QStringLiteral("Eight"));
    const OVContextMenuItem chosen = imp.PopUpItems({1, 1}, items, false);
    // The ids are met in the order 50, 3, 8, 4, 8. Stopping at the first 8 would answer an item
    // with an empty title, which looks like no choice.
    EXPECT_EQ(chosen.GetTitle(), "Eight");
    EXPECT_EQ(choice.mMenu, QStringLiteral("More[Inner|-|Last]|Eight"));
}

TEST(OMContextMenuImpTest, NothingToChooseAnswersNoChoiceWithoutShowing)
{
    OMContextMenuImp imp;
    StMenuChoice choice(QStringLiteral("Cut"));
    // The plain forms are given no items, so they answer 0 with or without a title id.
    EXPECT_EQ(imp.PopUp(3, {10, 10}, false), 0);
    EXPECT_EQ(imp.PopUpUntitled(0, {10, 10}, false), 0);
    EXPECT_EQ(imp.PopUpItems({10, 10}, {}, false).GetCommandId(), 0);
    // This list is not empty, but the null is skipped and the lone separator is tidied away, so
    // the built menu has no actions and the runner is not called.
    EXPECT_EQ(imp.PopUpItems(4, {10, 10}, {nullptr, Separator()}, false).GetCommandId(), 0);
    EXPECT_EQ(choice.mShown, 0);
}

TEST(OMContextMenuImpTest, MenuOpensUpwardWhenItDoesNotFitBelow)
{
    // The menu moves up by its own height once its lower edge reaches the content height: 319 + 80
    // = 399 is below 400 and stays, 320 + 80 = 400 moves to 320 - 80 = 240. With mReachesBottom
    // set it moves up even when there is room, so 100 becomes 20.
    const struct
    {
        const char* mName;
        QPoint mLocation;
        int mMenuHeight;
        int mContentHeight;
        bool mReachesBottom;
        QPoint mPosition;
    } cases[] = {
        {"room below", {30, 100}, 80, 400, false, {30, 100}},
        {"just room", {30, 319}, 80, 400, false, {30, 319}},
        {"exactly the height", {30, 320}, 80, 400, false, {30, 240}},
        {"near the bottom", {30, 390}, 80, 400, false, {30, 310}},
        {"window at the screen bottom", {30, 100}, 80, 400, true, {30, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(OMContextMenuImp::GetMenuPosition(c.mLocation, c.mMenuHeight, c.mContentHeight,
                                                    c.mReachesBottom),
                  c.mPosition);
    }
}

TEST(OMContextMenuImpTest, OpensUpwardNearTheBottomOfTheActiveWindow)
{
    QWidget window;
    window.resize(300, 200);
    window.move(50, 50);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The frame must end above the screen's bottom edge, or the first menu could open upward for
    // that reason and not for lack of room in the window.
    ASSERT_LT(window.frameGeometry().bottom(), window.screen()->geometry().bottom());

    OMContextMenuImp imp;
    const OVContextMenuItems items = {Item("Cut", 12), Item("Copy", 13), Item("Paste", 14)};
    StMenuChoice choice{QString()};
    // Locations are given in the active window's own coordinates and reach the runner as global
    // ones. This one needs a menu lower than 190 pixels to open downward, as the window is 200
    // high.
    imp.PopUpItems({20, 10}, items, false);
    EXPECT_EQ(choice.mPosition, window.mapToGlobal(QPoint(20, 10)));
    imp.PopUpItems({20, 190}, items, false);
    // With a height above 10 the second menu is sure to pass the window's lower edge, since 190 +
    // 11 is already more than 200.
    ASSERT_GT(choice.mHeight, 10);
    EXPECT_EQ(choice.mPosition, window.mapToGlobal(QPoint(20, 190 - choice.mHeight)));
}

TEST(OMContextMenuImpTest, ShowsThroughTheInstalledFactory)
{
    OVContextMenuFactory::SetInstance(new OMContextMenuFactory);
    {
        // The inner block ends the menu and the runner before the factory that made the menu is
        // deleted.
        OVContextMenu menu;
        StMenuChoice choice(QStringLiteral("Two"));
        EXPECT_EQ(
            menu.PopUp({5, 5}, OVContextMenu::BuildItems({"One", "Two"}), true).GetCommandId(),
            OVContextMenu::GetItemId(1));
    }
    OVContextMenuFactory::DeleteInstance();
}

} // namespace
