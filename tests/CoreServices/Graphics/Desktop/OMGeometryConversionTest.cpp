/*
 * Checks conversion between Qt's floating-point rectangles and points and the integer ones used
 * here, and the scaling of pixels to points by the primary screen's ratio.
 */
#include "OMGeometryConversion.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

// Width and height are cut by themselves, not worked out from the cut edges: 10.9 and 100.99 give
// 10 and 100, though the right edge is at 111.89. Values beyond int stop at its limits and NaN
// becomes 0, where a plain cast would be undefined.
TEST(OMGeometryConversionTest, RectanglesAreCutTowardZero)
{
    struct Case
    {
        QRectF mRect;
        OVGenericRect<int> mExpected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {QRectF(10.9, 20.5, 100.99, 50.01), {10, 20, 100, 50}},
        {QRectF(-10.9, -0.5, 3.0, 0.999), {-10, 0, 3, 0}},
        {QRectF(0, 0, 0, 0), {0, 0, 0, 0}},
        {QRectF(1e12, -1e12, 5, 5), {INT_MAX, INT_MIN, 5, 5}},
        {QRectF(nan, 1, 2, 3), {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mRect.x() << " " << c.mRect.y());
        EXPECT_EQ(RectFromQRectF(c.mRect), c.mExpected);
    }
}

TEST(OMGeometryConversionTest, IntegersComeBackUnchanged)
{
    const OVGenericRect<int> rect(-30, 40, 500, 600);
    const QRectF qt = QRectFFromRect(rect);
    EXPECT_EQ(qt, QRectF(-30, 40, 500, 600));
    EXPECT_EQ(RectFromQRectF(qt), rect);

    const OVGenericPoint<int> point(7, -9);
    EXPECT_EQ(PointToQPointF(point), QPointF(7, -9));
    EXPECT_EQ(QPointFToPoint(PointToQPointF(point)), point);
    EXPECT_EQ(QPointFToPoint(QPointF(2.99, -2.99)), OVGenericPoint<int>(2, -2));
}

TEST(OMGeometryConversionTest, PixelsToPointsDividesByThePixelRatio)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        GTEST_SKIP() << "no screen";
    const double ratio = screen->devicePixelRatio();
    double x = 300.0;
    double y = -150.0;
    // Both coordinates are changed in place. At a ratio of 2, 300 becomes 150 and -150 becomes
    // -75.
    PixelsToPoints(x, y);
    EXPECT_DOUBLE_EQ(x, 300.0 / ratio);
    EXPECT_DOUBLE_EQ(y, -150.0 / ratio);
}

} // namespace
