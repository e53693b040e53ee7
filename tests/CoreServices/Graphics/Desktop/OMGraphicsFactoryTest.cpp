/*
 * Checks the factory that supplies screen geometry, graphics implementations and paint surfaces,
 * comparing its screens with those Qt lists. Two tests use a factory of their own; the last
 * installs the platform, reaches the factory through OVGraphicsFactory::Instance and measures text
 * offscreen, then checks that removal leaves no instance behind.
 */
#include "OMGraphicsFactory.h"

#include "OMCorePlatform.h"
#include "OMGraphicsImp.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVPaintSurfaceImp.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Rect = OVGenericRect<int>;

Rect ToRect(const QRect& rect)
{
    return Rect(rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

TEST(OMGraphicsFactoryTest, ScreensAreQtsScreensInItsOrder)
{
    OMGraphicsFactory factory;
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(factory.GetScreenCount(), screens.size());
    // At least one screen is needed because screens[0] is read below.
    ASSERT_GE(factory.GetScreenCount(), 1);
    for (int index = 0; index < factory.GetScreenCount(); ++index) {
        EXPECT_EQ(factory.GetScreenFrame(index), ToRect(screens[index]->geometry()));
        EXPECT_EQ(factory.GetScreenVisibleFrame(index),
                  ToRect(screens[index]->availableGeometry()));
    }
    // Indexes just before the first screen and just past the last give an empty rectangle.
    EXPECT_EQ(factory.GetScreenVisibleFrame(-1), Rect());
    EXPECT_EQ(factory.GetScreenVisibleFrame(factory.GetScreenCount()), Rect());

    const QRect first = screens[0]->geometry();
    const Rect desktop = factory.GetDesktopBounds(true);
    // QRect::right() is the last column inside, so a screen at 0 that is 1920 wide has 1919 there
    // and needs the 1. The desktop may be wider when other screens extend it.
    EXPECT_GE(desktop.mWidth, first.right() + 1);
    EXPECT_EQ(factory.GetDesktopBounds(false).mHeight - desktop.mHeight, 22);
}

TEST(OMGraphicsFactoryTest, ItMakesPainterGraphicsWithoutAContextAndDetachedSurfaces)
{
    OMGraphicsFactory factory;
    const std::unique_ptr<OVGraphicsImp> imp(factory.CreateGraphicsImp());
    const auto* painterImp = dynamic_cast<OMGraphicsImp*>(imp.get());
    ASSERT_NE(painterImp, nullptr);
    // A new implementation has no painter yet, so its context is null and its bounds are empty.
    EXPECT_EQ(painterImp->GetContext(), nullptr);
    EXPECT_EQ(painterImp->GetBounds(), QRectF());

    const std::unique_ptr<OVPaintSurfaceImp> surface(factory.CreatePaintSurfaceImp());
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->IsAttached());
    EXPECT_EQ(surface->GetContext(), nullptr);
}

TEST(OMGraphicsFactoryTest, ThePlatformInstallsItSoThatOffscreenGraphicsMeasureText)
{
    // Installing registers the shipped fonts from here.
    qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
    OMCorePlatform::Install();
    ASSERT_NE(dynamic_cast<OMGraphicsFactory*>(OVGraphicsFactory::Instance()), nullptr);
    const std::unique_ptr<OVGraphics> graphics = OVGraphics::CreateOffscreen();
    ASSERT_NE(graphics, nullptr);
    const OVFontSpec spec("Courier Orvane", 12, 0, kColorBlack, kColorWhite, 0, 0);
    // Ten characters of 7.2 points make exactly 72.
    EXPECT_EQ(graphics->MeasureText("MMMMMMMMMM", spec).mWidth, 72);
    // The window of a screen is that screen.
    const Rect visible = OVGraphics::GetScreenVisibleFrame(0);
    // A small rectangle 10 units inside the visible frame must yield that whole frame, not its own
    // bounds.
    EXPECT_EQ(OVGraphics::GetScreenRectForRect(Rect(visible.mX + 10, visible.mY + 10, 50, 50)),
              visible);
    OMCorePlatform::Remove();
    EXPECT_EQ(OVGraphicsFactory::Instance(), nullptr);
}
