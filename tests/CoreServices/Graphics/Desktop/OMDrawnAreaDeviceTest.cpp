/*
 * Paints on a device that keeps track of where drawing lands, then compares the rectangle it hands
 * over with two limits: one it must contain and one it must stay within. Painter transforms, clips
 * and the device's own edges all shape the expected rectangle. TakeDrawnArea also resets the
 * record, so a second call without new drawing gives an empty rectangle. The remaining tests cover
 * drawing that leaves no mark and the size and resolution given at construction.
 */
#include "OMDrawnAreaDevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// What a painter draws on the device must fall inside the area it reports,
// where the painter's transform puts it and its clip lets it through: a view
// paints only that area again, and anything drawn outside it would stay
// unseen. The area is a bounds with a small margin, not the whole device.
TEST(OMDrawnAreaDevice, ReportsWhereEachKindOfDrawingLands)
{
    struct Case
    {
        const char* mName;
        std::function<void(QPainter&)> mDraw;
        // Inside the reported area, and the area inside the bounds.
        QRect mCovered;
        // Together the two rectangles allow a loose answer but not a wrong one: too small an area
        // fails mCovered, too large a one fails mBounds.
        QRect mBounds;
    };
    QFont font;
    // A size in pixels keeps the glyphs the same whatever resolution the device reports, so
    // metrics taken without the device still apply.
    font.setPixelSize(20);
    const QFontMetrics metrics(font);
    // This rectangle is relative to the start of the baseline, so its top is negative; translating
    // it by the point given to drawText places it on the device.
    const QRect glyphs = metrics.boundingRect(QStringLiteral("Wolf"));
    const std::vector<Case> cases{
        {"a filled rect", [](QPainter& p) { p.fillRect(QRect(10, 20, 30, 5), Qt::black); },
         QRect(10, 20, 30, 5), QRect(7, 17, 36, 11)},
        {"a translated rect",
         [](QPainter& p) {
             p.translate(100, 50);
             p.fillRect(QRect(0, 0, 10, 10), Qt::black);
         },
         QRect(100, 50, 10, 10), QRect(97, 47, 16, 16)},
        {"a scaled rect",
         [](QPainter& p) {
             // The scale applies to position and size alike: 5, 5, 10, 10 becomes 10, 10, 20, 20.
             p.scale(2, 2);
             p.fillRect(QRect(5, 5, 10, 10), Qt::black);
         },
         QRect(10, 10, 20, 20), QRect(5, 5, 30, 30)},
        {"a clipped rect",
         [](QPainter& p) {
             // Only 10 to 20 of the rect's 10 to 60 passes the clip on either axis. The bounds are
             // the clip itself, so the margin may not reach past it.
             p.setClipRect(QRect(0, 0, 20, 20));
             p.fillRect(QRect(10, 10, 50, 50), Qt::black);
         },
         QRect(10, 10, 10, 10), QRect(0, 0, 20, 20)},
        {"a wide line",
         [](QPainter& p) {
             // Half the pen lies on either side of y 50, giving 47 to 53. Qt's default square cap
             // also adds 3 at the ends, so the ink runs from x 17 to 123, within the bounds of 14
             // to 126.
             p.setPen(QPen(Qt::black, 6));
             p.drawLine(20, 50, 120, 50);
         },
         QRect(20, 47, 100, 6), QRect(14, 43, 112, 14)},
        {"an image",
         [](QPainter& p) { p.drawImage(QPoint(40, 30), QImage(8, 6, QImage::Format_RGB32)); },
         QRect(40, 30, 8, 6), QRect(38, 28, 12, 10)},
        {"a pixmap", [](QPainter& p) { p.drawPixmap(QPoint(60, 70), QPixmap(5, 5)); },
         QRect(60, 70, 5, 5), QRect(58, 68, 9, 9)},
        {"text",
         [&](QPainter& p) {
             p.setFont(font);
             p.drawText(QPoint(50, 100), QStringLiteral("Wolf"));
         },
         glyphs.translated(50, 100),
         glyphs.translated(50, 100).adjusted(-metrics.ascent() - 2, -metrics.ascent() - 2,
                                             metrics.ascent() + 2, metrics.ascent() + 2)},
        {"text past the device's edge",
         [&](QPainter& p) {
             p.setFont(font);
             // The device is 200 wide, so of text starting at x 190 only 10 columns can be
             // reported. The height checked is the part from just below the ascent line down to
             // the baseline at 150.
             p.drawText(QPoint(190, 150), QStringLiteral("Wolf"));
         },
         QRect(190, 150 - metrics.ascent() + 2, 10, metrics.ascent() - 2), QRect(0, 0, 200, 160)},
    };
    for (const Case& c : cases) {
        OMDrawnAreaDevice device(QSize(200, 160), 96, 96);
        {
            // The inner block ends the painting before the area is taken.
            QPainter painter(&device);
            c.mDraw(painter);
        }
        const QRect area = device.TakeDrawnArea();
        EXPECT_TRUE(area.contains(c.mCovered)) << c.mName << ": " << area.x() << "," << area.y()
                                               << " " << area.width() << "x" << area.height();
        EXPECT_TRUE(c.mBounds.contains(area)) << c.mName << ": " << area.x() << "," << area.y()
                                              << " " << area.width() << "x" << area.height();
        EXPECT_TRUE(device.TakeDrawnArea().isEmpty()) << c.mName << ": taken once";
    }
}

TEST(OMDrawnAreaDevice, DrawingOutsideTheDeviceOrItsClipMarksNothing)
{
    const std::vector<std::function<void(QPainter&)>> draws{
        [](QPainter& p) { p.fillRect(QRect(300, 300, 10, 10), Qt::black); },
        [](QPainter& p) { p.fillRect(QRect(-50, -50, 20, 20), Qt::black); },
        [](QPainter& p) {
            p.setClipRect(QRect(0, 0, 10, 10));
            p.fillRect(QRect(50, 50, 20, 20), Qt::black);
        },
        [](QPainter& p) {
            // An empty clip rect lets nothing through; it is not the same as having no clip.
            p.setClipRect(QRect());
            p.fillRect(QRect(50, 50, 20, 20), Qt::black);
        },
    };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        OMDrawnAreaDevice device(QSize(200, 160), 96, 96);
        // Declared after the device, the painter is destroyed before it, as Qt requires. The area
        // is taken here while the painter is still active.
        QPainter painter(&device);
        draws[i](painter);
        EXPECT_TRUE(device.TakeDrawnArea().isEmpty()) << "drawing " << i;
    }
}

// Text is laid out for the resolution the device stands in for.
TEST(OMDrawnAreaDevice, HasTheSizeAndResolutionItWasGiven)
{
    // Different horizontal and vertical values would reveal a swapped pair.
    const OMDrawnAreaDevice device(QSize(320, 240), 120, 144);
    EXPECT_EQ(device.width(), 320);
    EXPECT_EQ(device.height(), 240);
    EXPECT_EQ(device.logicalDpiX(), 120);
    EXPECT_EQ(device.logicalDpiY(), 144);
    EXPECT_EQ(device.devicePixelRatio(), 1.0);
}

} // namespace
