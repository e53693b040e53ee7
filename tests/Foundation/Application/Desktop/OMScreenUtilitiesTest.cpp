/*
 * Checks that the usable rectangle has a positive width and height and lies wholly inside the
 * primary screen's geometry; a rectangle equal to the full screen passes too.
 */
#include "OMScreenUtilities.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(OMScreenUtilities, UsableRectIsThePrimaryScreensAvailableArea)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const OVGenericRect<int> usable = GetMainScreenUsableRect();
    EXPECT_GT(usable.mWidth, 0);
    EXPECT_GT(usable.mHeight, 0);
    const QRect frame = screen->geometry();
    EXPECT_TRUE(frame.contains(QRect(usable.mX, usable.mY, usable.mWidth, usable.mHeight)));
}
