/*
 * Checks that filling a menu replaces its earlier contents with one action for each font family Qt
 * reports, carrying the caller's tag as its data.
 */
#include "OMFontMenu.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

TEST(OMFontMenuTest, RefillsWithEveryFamily)
{
    QMenu menu;
    QAction* old = menu.addAction(QStringLiteral("Old Font"));
    old->setData(1);
    menu.addSeparator();

    FillFontMenu(menu, kFontMenuItemTag);
    const QStringList families = QFontDatabase::families();
    const QList<QAction*> actions = menu.actions();
    // A separator is an action too, so an equal count also shows that the old one is gone.
    ASSERT_EQ(actions.size(), families.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(families[i].toStdString());
        EXPECT_EQ(actions[i]->iconText(), families[i]);
        EXPECT_EQ(actions[i]->data().toInt(), 50001);
        EXPECT_TRUE(actions[i]->shortcut().isEmpty());
    }

    // A second fill leaves nothing of the first.
    FillFontMenu(menu, 7);
    ASSERT_EQ(menu.actions().size(), families.size());
    for (QAction* action : menu.actions())
        EXPECT_EQ(action->data().toInt(), 7);
}

} // namespace
