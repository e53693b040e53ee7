/*
 * Checks the top-level widget behind a window: text fields placed in it lose their context menu,
 * showing it again brings it to the front, and centring uses the primary screen.
 */
#include "OMWindowController.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(OMWindowControllerTest, FieldsOfferNoContextMenu)
{
    OMWindowController controller;
    auto* layout = new QVBoxLayout(&controller);
    // Has no parent until addWidget hands it to the controller, so the policy must be set on
    // arrival.
    auto* field = new QLineEdit;
    layout->addWidget(field);
    EXPECT_EQ(field->contextMenuPolicy(), Qt::PreventContextMenu);
}

TEST(OMWindowControllerTest, ShowWindowBringsItForwardOnlyWhenItIsNotActive)
{
    OMWindowController first;
    OMWindowController second;
    first.ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    second.ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    // Makes sure the next ShowWindow starts from a visible but inactive window.
    EXPECT_FALSE(first.isActiveWindow());

    first.ShowWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&first));
    // Again on the active window: it stays active and visible.
    first.ShowWindow();
    EXPECT_TRUE(first.isActiveWindow());
    EXPECT_TRUE(first.isVisible());
}

TEST(OMWindowControllerTest, CentresOnThePrimaryScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        GTEST_SKIP() << "no screen";
    OMWindowController controller;
    controller.resize(200, 100);
    controller.CentreOnScreen();
    const QPoint centre = screen->availableGeometry().center();
    // QRect::center rounds to whole pixels, so sizes of different parity can differ by one.
    EXPECT_LE(std::abs(controller.frameGeometry().center().x() - centre.x()), 1);
    EXPECT_LE(std::abs(controller.frameGeometry().center().y() - centre.y()), 1);
}

} // namespace
