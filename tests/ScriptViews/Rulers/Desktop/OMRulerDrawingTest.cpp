/*
 * Checks, pixel by pixel, how the ruler view paints its scale, inch numbers, tab marks, tab glyphs
 * and indent markers, at rest and during a drag. A test gives the bench's client its zoom, page,
 * indents and tab stops, sets the view up with tabs on or off, and grabs a picture, whose pixels
 * it then reads in ruler coordinates. The picture is a snapshot, so after a change or a mouse call
 * the test must grab again before it reads. The last test leaves the view without a ruler and
 * draws it directly.
 */
#include "RulerTestClient.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

const QRgb kRulerWhite = qRgb(255, 255, 255);
const QRgb kRulerBlack = qRgb(0, 0, 0);
const QRgb kRulerPaleGray = qRgb(0xDD, 0xDD, 0xDD);
const QRgb kRulerMediumGray = qRgb(0x88, 0x88, 0x88);

// Grab fills mImage and mOrigin together, and At and IsDark read both, so they answer for the
// latest grab alone.
class RulerDrawingTest : public ::testing::Test
{
protected:
    // The view drawn, as an image; x in ruler pixels from here on.
    QImage Grab(int width = 600)
    {
        mBench.View().setGeometry(0, 0, width, OMRulerView::kRulerHeight);
        // RGB32 pixels read back fully opaque, as qRgb makes them, so colours can be compared
        // exactly.
        mImage = mBench.View().grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A view has no ruler until it is set up; the origin is then 0 and ruler and view pixels
        // agree.
        mOrigin = mBench.View().GetRuler() ? mBench.Ruler().GetOrigin().mX : 0;
        return mImage;
    }
    // The sum must stay inside the grabbed width: with an origin of 36 and a width of 600, ruler x
    // ends at 563.
    QRgb At(int rulerX, int y) const { return mImage.pixel(rulerX + mOrigin, y); }
    // The threshold lets in the soft edges of drawn digits but keeps out medium grey, whose level
    // is 0x88 = 136.
    bool IsDark(int rulerX, int y) const { return qGray(At(rulerX, y)) < 100; }

    RulerTestBench mBench;
    QImage mImage;
    int mOrigin = 0;
};

TEST_F(RulerDrawingTest, TheScaleMarksEveryEighthAndNumbersEveryInchAtActualSize)
{
    mBench.Client().SetIndents(0, 0, 468);
    mBench.SetUp(false);
    Grab();
    ASSERT_EQ(mOrigin, 36);
    // The marker area is white, the half inch at each end medium grey
    // with three pale lines on its inner edge.
    EXPECT_EQ(At(100, 16), kRulerWhite);
    EXPECT_EQ(At(20, 16), kRulerMediumGray);
    EXPECT_EQ(At(450, 16), kRulerMediumGray);
    // Each trio is centred on an edge of the white area: 36 is half an inch of 72 pixels, and 432
    // is the right indent less the same, 468 - 36.
    for (const int x : {35, 36, 37, 431, 432, 433})
        EXPECT_EQ(At(x, 16), kRulerPaleGray) << x;
    // An eighth of an inch is 9 pixels. Marks 5 to 47 stand at 45 to 423, clear of the pale lines
    // at both ends.
    for (int i = 5; i < 48; ++i) {
        const int x = 9 * i;
        if (x == 432)
            continue;
        // Mark 12 gives 12 % 8 = 4 and stands at 108, an inch and a half: a half-inch mark reaches
        // down to row 12, while the other eighths fill rows 10 and 11 only.
        if (i % 8 == 4) {
            EXPECT_EQ(At(x, 8), kRulerBlack) << x;
            EXPECT_EQ(At(x, 12), kRulerBlack) << x;
            EXPECT_NE(At(x, 13), kRulerBlack) << x;
            EXPECT_EQ(At(x, 22), kRulerPaleGray) << x;
        } else if (i % 8 != 0) {
            EXPECT_EQ(At(x, 10), kRulerBlack) << x;
            EXPECT_EQ(At(x, 11), kRulerBlack) << x;
            EXPECT_NE(At(x, 9), kRulerBlack) << x;
            EXPECT_NE(At(x, 12), kRulerBlack) << x;
        }
        // Nothing between the marks, away from the numbers.
        if (i % 8 != 0 && i % 8 != 7) {
            EXPECT_EQ(At(x + 4, 10), kRulerWhite) << x + 4;
        }
    }
    // The inch numbers, in ink, centred on their inch.
    for (const int inch : {1, 2, 3, 4, 5}) {
        bool inked = false;
        for (int x = 72 * inch - 4; x <= 72 * inch + 4; ++x)
            for (int y = 5; y < 20; ++y)
                inked = inked || IsDark(x, y);
        EXPECT_TRUE(inked) << inch;
        EXPECT_FALSE(IsDark(72 * inch + 30, 16)) << inch;
    }
}

TEST_F(RulerDrawingTest, AtOneAndAHalfTimesTheMarksKeepInStepWithTheInches)
{
    mBench.Client().mScale = 1500;
    // The page grows with the zoom, 36 to 54 and 468 to 702, while the indents below keep their
    // unscaled values.
    mBench.Client().mPage = OVGenericRect<int>(54, 0, 702, 1050);
    mBench.Client().SetIndents(0, 0, 468);
    mBench.SetUp(false);
    Grab(800);
    // Mark i at i * 13.5 pixels: the half inch past 1 in at 162, not 156.
    for (const int x : {162, 270, 378})
        EXPECT_EQ(At(x, 10), kRulerBlack) << x;
    // Where marks 12, 20 and 28 would fall if the step of 13.5 were cut to 13 pixels: 12 x 13 =
    // 156. Mark 27 belongs at 364.5, so it must not be rounded down to 364 either.
    for (const int x : {156, 260, 364})
        EXPECT_NE(At(x, 10), kRulerBlack) << x;
    // The 2 stands over 216 = 2 x 108.
    bool inked = false;
    for (int x = 212; x <= 220; ++x)
        for (int y = 5; y < 20; ++y)
            inked = inked || IsDark(x, y);
    EXPECT_TRUE(inked);
}

// The background and the scale are drawn once and copied until the zoom,
// the width or the scroll moves them; the markers and the default tab marks
// follow the paragraph at every paint. Each picture is what a new view
// draws.
TEST_F(RulerDrawingTest, TheCopiedScaleIsDrawnAgainOnlyWhenItsGeometryChanges)
{
    struct Row
    {
        const char* what;
        std::function<void(RulerTestClient&)> change;
        int width;
        // How many times the fixed scale may be drawn for the change: 1 if the geometry moves, 0
        // if the copy still serves.
        std::int64_t scalesDrawn;
    };
    const OVGenericRect<int> page = mBench.Client().mPage;
    const Row rows[] = {
        {"zoom",
         [](RulerTestClient& client) {
             client.mScale = 1500;
             client.mPage = OVGenericRect<int>(54, 0, 702, 1050);
         },
         800, 1},
        {"width", [](RulerTestClient&) {}, 700, 1},
        {"scroll", [](RulerTestClient& client) { client.mScroll = 20; }, 600, 1},
        {"indents", [](RulerTestClient& client) { client.SetIndents(72, 36, 400); }, 600, 0},
        {"tabs", [](RulerTestClient& client) { client.mStops = {OVTabstop(144, 1, 1)}; }, 600, 0},
    };
    mBench.SetUp(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RulerTestClient& client = mBench.Client();
        // Every row starts from the same state, whatever the row before it changed.
        client.mScale = 1000;
        client.mPage = page;
        client.mScroll = 0;
        client.mStops.clear();
        client.SetIndents(0, 0, 468);
        mBench.Ruler().Update();
        Grab(600);
        // Read after a grab, so that a redraw caused by the reset is not counted against the row.
        const std::int64_t drawn = OVRuler::FixedScalesDrawn();
        Grab(600);
        EXPECT_EQ(OVRuler::FixedScalesDrawn(), drawn);
        row.change(client);
        mBench.Ruler().Update();
        const QImage changed = Grab(row.width);
        // The count is static, shared by all rulers, so it must be read before the fresh view
        // below draws a scale of its own.
        EXPECT_EQ(OVRuler::FixedScalesDrawn() - drawn, row.scalesDrawn);
        OMRulerView fresh(nullptr);
        fresh.setGeometry(0, 0, row.width, OMRulerView::kRulerHeight);
        fresh.SetupWithClient(&client, true);
        const QImage expected = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(changed == expected);
    }
}

TEST_F(RulerDrawingTest, DefaultTabMarksFollowTheLastTabOnlyWithTabsEnabled)
{
    mBench.Client().mPage = OVGenericRect<int>(36, 0, 576, 700);
    mBench.Client().SetIndents(108, 0, 540);
    for (const bool tabs : {true, false}) {
        mBench.SetUp(tabs);
        Grab(700);
        for (int k = 4; k <= 14; ++k) {
            const int x = 36 * k;
            // Compared with the flag, one line checks both ways: the marks from 144 to 504 are
            // there with tabs on and gone with tabs off.
            EXPECT_EQ(At(x, 22) == kRulerMediumGray, tabs) << x << (tabs ? " tabs" : " no tabs");
        }
        // Not before the left indent, not at the right indent.
        EXPECT_NE(At(72, 22), kRulerMediumGray);
        EXPECT_NE(At(540, 22), kRulerMediumGray);
    }
    // A tab at 3 in: the marks start after it.
    mBench.Client().mStops = {OVTabstop(216, 1, 1)};
    mBench.SetUp(true);
    Grab(700);
    // Marks are 36 pixels apart: 180 lies before the tab at 216 and loses its mark, 252 is the
    // first one after it.
    EXPECT_NE(At(180, 22), kRulerMediumGray);
    EXPECT_EQ(At(252, 22), kRulerMediumGray);
}

TEST_F(RulerDrawingTest, TabGlyphsShowTheirKind)
{
    // Left, centre, right and decimal tabs at 1, 2, 3 and 4 inches; each
    // glyph's stem runs down from row 15, its feet on rows 20 and 21.
    mBench.Client().mStops = {OVTabstop(72, 1, 1), OVTabstop(144, 2, 1), OVTabstop(216, 3, 1),
                              OVTabstop(288, 4, 1)};
    mBench.SetUp(true);
    Grab();
    // A left tab's foot points right and a right tab's points left; a decimal tab has the centre
    // tab's two feet and a dot beside the stem.
    struct Case
    {
        int mX;
        bool mLeftFoot, mRightFoot, mDot;
    };
    const Case cases[] = {
        {72, false, true, false},
        {144, true, true, false},
        {216, true, false, false},
        {288, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.mX, 17), kRulerBlack) << c.mX;
        EXPECT_EQ(At(c.mX - 3, 20) == kRulerBlack, c.mLeftFoot) << c.mX;
        EXPECT_EQ(At(c.mX + 4, 20) == kRulerBlack, c.mRightFoot) << c.mX;
        EXPECT_EQ(At(c.mX + 4, 17) == kRulerBlack, c.mDot) << c.mX;
    }
}

TEST_F(RulerDrawingTest, ADraggedTabRestsInPaleGreyWhileItsCopyFollowsInBlack)
{
    mBench.Client().mStops = {OVTabstop(144, 1, 1)};
    mBench.SetUp(true);
    mBench.Ruler().MouseDown(mBench.At(144, 16));
    mBench.Ruler().MouseDragged(mBench.At(288, 16));
    // Grabbed before the release, while the resting tab and its moving copy are both drawn.
    Grab();
    EXPECT_EQ(At(144, 17), kRulerPaleGray);
    EXPECT_EQ(At(288, 17), kRulerBlack);
    mBench.Ruler().MouseUp(mBench.At(288, 16));
    Grab();
    EXPECT_NE(At(144, 17), kRulerPaleGray);
    EXPECT_EQ(At(288, 17), kRulerBlack);
}

TEST_F(RulerDrawingTest, ADraggedMarkerIsOutlinedMediumGreyBehindItsBlackCopy)
{
    mBench.Client().SetIndents(72, 0, 432);
    mBench.SetUp(true);
    // The bottom row of the right marker's shape spans its nine pixels.
    Grab();
    // The shape reaches 4 pixels to each side, so its left end is 432 - 4 = 428, and 360 - 4 = 356
    // for the copy. Black here before the drag shows that the grey below comes from the drag.
    EXPECT_EQ(At(428, 19), kRulerBlack);
    mBench.Ruler().MouseDown(mBench.At(432, 14));
    mBench.Ruler().MouseDragged(mBench.At(360, 14));
    Grab();
    EXPECT_EQ(At(428, 19), kRulerMediumGray);
    EXPECT_EQ(At(356, 19), kRulerBlack);
    mBench.Ruler().MouseUp(mBench.At(360, 14));
}

TEST_F(RulerDrawingTest, AViewNeverSetUpDrawsNothingAndIgnoresTheMouse)
{
    OMRulerView& view = mBench.View();
    ASSERT_EQ(view.GetRuler(), nullptr);
    QImage canvas(view.size(), QImage::Format_RGB32);
    canvas.fill(qRgb(255, 0, 0));
    // DrawChildren alone leaves out the widget's background, which would otherwise paint over the
    // red and hide whether the view drew anything.
    view.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int x = 0; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y)
            ASSERT_EQ(canvas.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(100, 17), QPointF(100, 17), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers at once, so the checks after the loop see the result of all three
        // events.
        QApplication::sendEvent(&view, &event);
    }
    EXPECT_EQ(view.GetRuler(), nullptr);
    EXPECT_TRUE(mBench.Client().mSetStops.empty());
}

} // namespace
