/*
 * Checks how a list of menu items becomes a QMenu, and that a menu with nothing to choose answers
 * command 0. The first test builds the menu without popping it up, so the actions can be inspected
 * and no test waits for a user.
 */
#include "OMContextMenuImp.h"
#include "OMContextMenuFactory.h"
#include "OVContextMenu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

TEST(OMContextMenuImpTest, BuildsOneActionPerItem)
{
    OVContextMenuItems items =
        OVContextMenu::BuildItems({"Cut", "Copy && Paste", "Caf\x8E"}, {false, true, false});
    // A null item yields no action: five entries go in and four actions come out.
    items.insert(items.begin() + 1, nullptr);
    items.push_back(
        std::make_shared<OVContextMenuItem>("Disabled", 17, false, false, std::string()));
    const std::unique_ptr<QMenu> menu = OMContextMenuImp::BuildMenu(items);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);

    EXPECT_EQ(actions[0]->iconText(), QStringLiteral("Cut"));
    // The generated commands run -2, -3 and the null entry takes no number.
    EXPECT_EQ(actions[0]->data().toInt(), -2);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[0]->isChecked());

    // Both ampersands must survive, not be taken as Qt's mnemonic marker.
    EXPECT_EQ(actions[1]->iconText(), QStringLiteral("Copy && Paste"));
    EXPECT_EQ(actions[1]->data().toInt(), -3);
    EXPECT_TRUE(actions[1]->isCheckable());
    EXPECT_TRUE(actions[1]->isChecked());

    EXPECT_EQ(actions[2]->text(), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(actions[3]->data().toInt(), 17);
    EXPECT_FALSE(actions[3]->isEnabled());
}

TEST(OMContextMenuImpTest, NothingToChooseAnswersNoChoiceWithoutShowing)
{
    OMContextMenuImp imp;
    EXPECT_EQ(imp.PopUp(3, {10, 10}, false), 0);
    EXPECT_EQ(imp.PopUpUntitled(0, {10, 10}, false), 0);
    EXPECT_EQ(imp.PopUp({10, 10}, {}, false).GetCommandId(), 0);
    // A list holding just a null item counts as empty.
    EXPECT_EQ(imp.PopUp(4, {10, 10}, {nullptr}, false).GetCommandId(), 0);
}

TEST(OMContextMenuImpTest, FactoryMakesQtMenus)
{
    OMContextMenuFactory factory;
    const std::unique_ptr<OVContextMenuImp> imp = factory.Create();
    EXPECT_NE(dynamic_cast<OMContextMenuImp*>(imp.get()), nullptr);
}

} // namespace
