/*
 * Checks that an offscreen graphics object hands back the very QPainter it was built on, whether
 * it comes straight from the factory or through an OVOffscreenGraphics handle and its copies, and
 * that OVGraphics refuses bitmaps of unusable size. The tests that use handles or CreateOffscreen
 * run in a fixture that installs the platform before each test and removes it after; the factory
 * test builds its factory itself and needs no platform.
 */
#include "OMOffscreenGraphicsFactory.h"

#include "OMCorePlatform.h"
#include "OMGraphicsImp.h"
#include "OMOffscreenGraphicsImp.h"
#include "OVGraphics.h"
#include "OVOffscreenGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

class OMOffscreenGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override { OMCorePlatform::Install(); }
    void TearDown() override { OMCorePlatform::Remove(); }
};

TEST(OMOffscreenGraphicsFactory, HolderKeepsThePainterWithoutOwningIt)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image so that it is destroyed first; a QPainter must not outlive its
    // paint device.
    QPainter painter(&image);
    OMOffscreenGraphicsFactory factory;

    std::unique_ptr<OVOffscreenGraphicsImp> holder(factory.NewOffscreenGraphics(&painter));
    auto* desktop = dynamic_cast<OMOffscreenGraphicsImp*>(holder.get());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->GetPainter(), &painter);
    EXPECT_EQ(holder->GetContext(), &painter);

    // Destroying the holder must neither end nor delete the painter, which belongs to this scope.
    holder.reset();
    EXPECT_TRUE(painter.isActive());
}

TEST_F(OMOffscreenGraphicsTest, CopiesHandBackOnePainter)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);

    const OVOffscreenGraphics graphics(&painter);
    const OVOffscreenGraphics copy = graphics;

    EXPECT_EQ(graphics.GetContext(), &painter);
    EXPECT_EQ(copy.GetContext(), &painter);
}

// The page drawing hands the painter of an offscreen graphics on.
TEST_F(OMOffscreenGraphicsTest, CarriesTheContextOfAnOffscreenGraphics)
{
    const std::unique_ptr<OVGraphics> bitmap = OVGraphics::CreateOffscreen({0, 0, 40, 30});
    ASSERT_NE(bitmap, nullptr);
    QPainter* painter = static_cast<OMGraphicsImp*>(bitmap->GetImp())->GetContext();
    ASSERT_NE(painter, nullptr);

    const OVOffscreenGraphics graphics(painter);
    EXPECT_EQ(graphics.GetContext(), painter);
}

TEST_F(OMOffscreenGraphicsTest, AbsurdBitmapSizesGiveNoGraphics)
{
    // Two sizes are far too large, as 1000000 squared already overflows a 32-bit int; the other
    // two have one side of zero.
    const OVGenericRect<int> absurd[] = {
        {0, 0, INT_MAX, INT_MAX},
        {0, 0, 1000000, 1000000},
        {0, 0, 0, 10},
        {0, 0, 10, 0},
    };
    for (const OVGenericRect<int>& rect : absurd)
        EXPECT_EQ(OVGraphics::CreateOffscreen(rect), nullptr)
            << rect.mWidth << " by " << rect.mHeight;
}

} // namespace
