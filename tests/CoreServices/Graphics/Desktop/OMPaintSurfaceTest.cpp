/*
 * Checks the paint surface that has no window, view or context behind it, first directly, then
 * bound to an OVPaintSurface handle, then as what a default handle behaves like once the platform
 * is installed. The last test swaps in a surface over a real widget and follows Invalidate through
 * the Qt event loop to the paint event it causes.
 */
#include "OMPaintSurface.h"

#include "OMCorePlatform.h"
#include "OVPaintSurface.h"

#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Point = OVGenericPoint<int>;
using Rect = OVGenericRect<int>;

TEST(OMPaintSurface, HasNothingBehindIt)
{
    const OMPaintSurface surface;

    EXPECT_FALSE(surface.IsAttached());
    EXPECT_EQ(surface.GetContext(), nullptr);
    EXPECT_EQ(surface.GetWindow(), nullptr);
    EXPECT_EQ(surface.GetView(), nullptr);
    EXPECT_EQ(surface.GetWindowFrame(), Rect());
    EXPECT_EQ(surface.GetScale(), 1.0);
}

TEST(OMPaintSurface, ConvertsToTheScreenAsIsAndElseToZero)
{
    const OMPaintSurface surface;

    // Local to screen is the identity, while the other three conversions drop their input, so even
    // -3, 12000 comes back as 0, 0.
    for (const Point point : {Point(5, 7), Point(-3, 12000), Point()}) {
        EXPECT_EQ(surface.LocalToScreen(point), point);
        EXPECT_EQ(surface.ScreenToLocal(point), Point());
        EXPECT_EQ(surface.LocalToWindow(point), Point());
        EXPECT_EQ(surface.WindowToLocal(point), Point());
    }
}

// A text that is given this surface finds no context to draw into and maps
// every screen or window point to the origin.
TEST(OMPaintSurface, BoundToAHandleReportsNoContext)
{
    const OVPaintSurface surface(new OMPaintSurface);

    EXPECT_EQ(surface.GetContext(), nullptr);
    EXPECT_EQ(surface.ScreenToLocal({40, 50}), Point());
    EXPECT_EQ(surface.WindowToLocal({40, 50}), Point());
    EXPECT_EQ(surface.LocalToScreen({40, 50}), Point(40, 50));
}

class OMPaintSurfacePlatformTest : public ::testing::Test
{
protected:
    void SetUp() override { OMCorePlatform::Install(); }
    void TearDown() override { OMCorePlatform::Remove(); }
};

TEST_F(OMPaintSurfacePlatformTest, DefaultHandleIsDetached)
{
    const OVPaintSurface surface;

    EXPECT_FALSE(surface.IsAttached());
    EXPECT_EQ(surface.GetContext(), nullptr);
    EXPECT_EQ(surface.GetView(), nullptr);
    EXPECT_EQ(surface.LocalToScreen({5, 7}), Point(5, 7));
    EXPECT_EQ(surface.ScreenToLocal({5, 7}), Point());
    // With no view to repaint, the request has to pass without effect.
    EXPECT_NO_THROW(surface.Invalidate({0, 0, 10, 10}));
}

// Keeps the area of each paint it is asked for.
class PaintRecorder : public QWidget
{
public:
    // A union of regions, because Qt may deliver one repaint as several paint events.
    QRegion mPainted;

protected:
    void paintEvent(QPaintEvent* event) override { mPainted += event->region(); }
};

// A surface over a real widget, as a view's surface is.
class WidgetSurface : public OVPaintSurfaceImp
{
public:
    explicit WidgetSurface(QWidget* widget)
        : OVPaintSurfaceImp(widget->window(), widget, {0, 0, widget->width(), widget->height()}, {},
                            1.5)
    {}

    // The conversions are identities, so none of them can shift the rectangle under test.
    Point LocalToScreen(const Point& p) const override { return p; }
    Point ScreenToLocal(const Point& p) const override { return p; }
    Point LocalToWindow(const Point& p) const override { return p; }
    Point WindowToLocal(const Point& p) const override { return p; }
    Rect GetWindowFrame() const override { return {}; }
};

TEST_F(OMPaintSurfacePlatformTest, InvalidateRepaintsTheViewRectUnscaled)
{
    PaintRecorder view;
    view.resize(200, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Exposure does not prove that the first paint has run, so wait for it before clearing the
    // record; otherwise that full paint could be taken for the effect of Invalidate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.mPainted.isEmpty(); }));
    view.mPainted = QRegion();

    const OVPaintSurface surface(new WidgetSurface(&view));
    surface.Invalidate({10, 20, 30, 40});

    // The repaint arrives through the event loop, so the test has to let events run until
    // something is recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.mPainted.isEmpty(); }));
    // Were the 1.5 passed by WidgetSurface applied to the rectangle, it would start at 15, 30 and
    // miss the corner at 10, 20.
    EXPECT_TRUE(view.mPainted.contains(QRect(10, 20, 30, 40)));
    // The rectangle spans x 10 to 39 and y 20 to 59, so this point shows that the whole view was
    // not repainted.
    EXPECT_FALSE(view.mPainted.contains(QPoint(100, 100)));
}

} // namespace
