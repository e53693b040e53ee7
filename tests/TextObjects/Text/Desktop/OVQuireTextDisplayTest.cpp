/*
 * Checks how an OVQuireText draws, lays out, scrolls and measures itself against a paint surface,
 * and how it stores and finds embedded items. Most drawing and geometry tests begin with Attach,
 * which gives the text an image surface, whose painter becomes the engine's device context, and a
 * wrap rectangle of the same width. Vertical positions are mostly expressed as multiples of a line
 * height measured at run time, so they do not depend on the font. Some tests go past the text
 * class through GetQuireRef and compare the engine's own device, areas or item records. An
 * embedded item takes two characters, which shifts the offsets behind it.
 */
#include "OVQuireText.h"

#include "OMGraphicsImp.h"
#include "OMPaintSurface.h"
#include "OVGraphics.h"
#include "OVQuireUndo.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"
#include "QuireConversions.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireEmbedCallback.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireImageSurface.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "QuireScrolling.h"
#include "QuireSelection.h"
#include "QuireTextTestSupport.h"
#include "QuireTransform.h"
#include "StUndoGroup.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

namespace {

// "Line 0\r", "Line 1\r" ...
std::string DisplayLines(int count)
{
    // Each line ends with a return, so a text made from this has one more, empty line at its end.
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "Line " + std::to_string(i) + "\r";
    return lines;
}

// The offset where line n of DisplayLines starts.
std::int32_t LineStart(int n)
{
    return static_cast<std::int32_t>(DisplayLines(n).size());
}

// A reference with a size of its own, to see how the text measures items.
class SizedRef : public OVEmbeddedRef
{
public:
    // The 7 is what GetValue1 gives back once the item is in a text, which shows that the item's
    // data came through the insertion.
    SizedRef(std::int32_t type, int width, int height)
        : OVEmbeddedRef(type, 7, 0), mWidth(width), mHeight(height)
    {}
    OVGenericDimension<int> GetSize(OVGraphics&) override { return {mWidth, mHeight}; }

private:
    int mWidth;
    int mHeight;
};

// The surface of a view that has closed: detached, its bounds kept.
class ClosedViewSurface : public QuireImageSurface
{
public:
    explicit ClosedViewSurface(const OVGenericRect<int>& bounds) : QuireImageSurface(bounds)
    {
        // The base constructor has run by now, so the bounds are in place before the window is
        // cleared.
        mWindow = nullptr;
    }
};

// Counts its draws through the hook that follows each one.
class DrawCountingText : public OVQuireText
{
public:
    DrawCountingText() : OVQuireText(nullptr, nullptr) {}
    // Counts even when the text has no surface, so the locking test can do without one.
    void DidDraw() override { ++mDraws; }
    int mDraws = 0;
};

class OVQuireTextDisplayTest : public QuireTextTest
{
protected:
    // Shows the text in a new image surface, wide enough that its lines do
    // not wrap unless a test narrows the wrap rectangle.
    QuireImageSurface* Attach(OVQuireText& text,
                              const OVGenericRect<int>& bounds = {0, 0, 400, 300},
                              const OVGenericPoint<int>& origin = {})
    {
        QuireImageSurface* imp = nullptr;
        // The surface goes into the fixture's list first, so that the raw pointer handed back
        // stays valid after this call.
        mSurfaces.push_back(QuireImageSurface::Make(bounds, &imp, origin));
        text.SetPaintSurface(mSurfaces.back(), 0);
        // The wrap area starts at 0 whatever the origin of the bounds, and is far taller than the
        // surface so that long texts have room.
        text.SetWrapRect({0, 0, bounds.mWidth, 100000});
        return imp;
    }

    // Taken from the first line. Multiplying it is valid for these tests because their lines share
    // one style.
    static int LineHeight(const OVQuireText& text)
    {
        return text.GetLineRect(false, false, 0).mHeight;
    }

    // Inserts without undo and with a fixed size of 20 by 10, for tests that care about where an
    // item is and not how it is measured.
    static void InsertItem(OVQuireText& text, std::int32_t type, std::int32_t offset)
    {
        SizedRef ref(type, 20, 10);
        text.InsertEmbeddedRef(ref, offset, false);
    }

    // Copies the engine's record of the item at an offset. The search moves its position on to the
    // item it finds, so an item further along fails the check inside; with no item at all the
    // record returned is zeroed.
    static quire_embed_record RecordAt(const OVQuireText& text, std::int32_t offset)
    {
        std::int32_t at = offset;
        quire_memory_ref item = quire_find_next_embed(text.GetQuireRef(), &at, 0, 0);
        EXPECT_EQ(at, offset);
        quire_embed_record record{};
        if (item) {
            // The record is copied out while the memory is locked, as the pointer may not be used
            // once it is unlocked.
            record = *static_cast<quire_embed_record*>(quire_lock_memory(item));
            quire_unlock_memory(item);
        }
        return record;
    }

    // Holds the surfaces for the whole test. The text is a local of the test body, so it is
    // destroyed before them.
    std::vector<OVPaintSurface> mSurfaces;
};

// ---- Drawing ----

TEST_F(OVQuireTextDisplayTest, RefreshDrawsTheTextIntoItsSurface)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    QuireImageSurface* surface = Attach(text);
    // A bare caret, so that no selection highlight is counted as dark pixels.
    text.SetSelection(OVRangeSpec(0), false);

    text.Refresh();

    const OVGenericRect<int> line = text.GetLineRect(false, false, 0);
    // The gap of two pixels in the checks that follow leaves room for glyph edges that reach
    // slightly past the line's rectangle.
    EXPECT_GT(surface->DarkPixels(line), 40);
    // Nothing right of the words or below the line.
    EXPECT_EQ(surface->DarkPixels({line.mX + line.mWidth + 2, 0, 300, 300}), 0);
    EXPECT_EQ(surface->DarkPixels({0, line.mY + line.mHeight + 2, 400, 200}), 0);
}

TEST_F(OVQuireTextDisplayTest, DrawUsesTheGraphicsContextForTheCallOnly)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    QuireImageSurface* surface = Attach(text);
    QImage other(400, 300, QImage::Format_ARGB32_Premultiplied);
    other.fill(Qt::white);
    QPainter painter(&other);
    {
        // Draw gets a context on another image. The text's own surface must stay blank, and the
        // engine's device must point to that surface's painter again afterwards.
        OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 400, 300)));
        text.Draw(graphics);
    }
    EXPECT_GT(QuireImageSurface::DarkPixels(other, {0, 0, 400, 300}), 40);
    EXPECT_EQ(surface->DarkPixels({0, 0, 400, 300}), 0);
    quire_device device{};
    quire_get_device(text.GetQuireRef(), &device);
    EXPECT_EQ(device.context, &surface->Painter());

    // A normal refresh after Draw shows that the restored context can really be drawn to.
    text.Refresh();
    EXPECT_GT(surface->DarkPixels({0, 0, 400, 300}), 40);
}

TEST_F(OVQuireTextDisplayTest, UnlockRefreshesOnlyAtLevelZeroWithADisplay)
{
    DrawCountingText text;
    // The text starts at level 0 and an extra Unlock does not take it below that: after three of
    // them, two Locks still need two Unlocks before anything is drawn.
    text.Unlock(true);
    EXPECT_EQ(text.mDraws, 0) << "no display, no refresh";

    CountingDisplay display;
    text.SetDisplay(&display);
    text.Unlock(true);
    EXPECT_EQ(text.mDraws, 1) << "level 0 with a display refreshes";
    EXPECT_GT(display.mPrepared, 0);
    // Every drawing opened on the display has to be finished as well.
    EXPECT_EQ(display.mFinished, display.mPrepared);

    // Passing false leaves out the refresh, so the count is still 1 when it is next read.
    text.Unlock(false);
    text.Lock();
    text.Lock();
    text.Unlock(true);
    EXPECT_EQ(text.mDraws, 1) << "still locked";
    text.Unlock(true);
    EXPECT_EQ(text.mDraws, 2);
    // The display is declared after the text and is destroyed first, so the text must let go of it
    // here.
    text.SetDisplay(nullptr);
}

TEST_F(OVQuireTextDisplayTest, InvalidateAsksTheViewToRedrawTheWholeSurface)
{
    std::vector<OVGenericRect<int>> asked;
    // The invalidator is shared by all surfaces. The recorder replaces it for this test and holds
    // a reference to the local list, so it must not stay installed.
    OVPaintSurface::SetViewInvalidator(
        [&asked](OVNativeView, const OVGenericRect<int>& rect) { asked.push_back(rect); });
    {
        OVQuireText text(nullptr, nullptr);
        QuireImageSurface* imp = nullptr;
        // Bounds away from 0,0 show that the view is asked to redraw the surface's own rectangle
        // and not just one of its size.
        OVPaintSurface surface = QuireImageSurface::Make({5, 6, 300, 200}, &imp, {}, true);
        text.SetPaintSurface(surface, 0);
        CountingDisplay display;
        text.SetDisplay(&display);

        text.Invalidate();
        EXPECT_EQ(display.mPrepared, 1);
        text.Lock();
        text.InvalidateView();
        EXPECT_EQ(display.mPrepared, 1) << "a locked text opens no drawing";
        text.Unlock(false);
        // One request from Invalidate and one from InvalidateView. The lock held back the drawing
        // but not the request to the view.
        EXPECT_EQ(asked, (std::vector<OVGenericRect<int>>{{5, 6, 300, 200}, {5, 6, 300, 200}}));
        text.SetDisplay(nullptr);
    }
    // Restores the real invalidator after the text and surface are gone. The checks above use
    // EXPECT and not ASSERT, so a failed one does not skip this.
    OVPaintSurface::SetViewInvalidator(&OMPaintSurface::InvalidateView);
}

TEST_F(OVQuireTextDisplayTest, TheTextHeightIsTheBottomOfItsLaidOutLines)
{
    // No surface is attached here; the text can be laid out and measured without one.
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one\rtwo\rthree");
    const int height = LineHeight(text);
    ASSERT_GT(height, 0);
    EXPECT_EQ(text.CalcTextHeight(), 3 * height);
    // A text that ends with a return has an empty last line.
    SetText(text, DisplayLines(7));
    // Seven returns give seven lines and the empty one behind the last return, so eight line
    // heights.
    EXPECT_EQ(text.MeasureLayoutExtent(), 8 * height);
    EXPECT_EQ(quire_get_attributes(text.GetQuireRef()) & 0x20u, 0u);
}

// ---- Paint surface ----

TEST_F(OVQuireTextDisplayTest, TheSameSurfaceIsOnlySetAgainWhenForced)
{
    OVQuireText text(nullptr, nullptr);
    QuireImageSurface* imp = Attach(text);
    quire_device device{};
    quire_get_device(text.GetQuireRef(), &device);
    ASSERT_EQ(device.context, &imp->Painter());

    // Something else took the device's context meanwhile.
    quire_set_device_context(text.GetQuireRef(), nullptr);
    text.SetPaintSurface(text.GetPaintSurface(), 0);
    quire_get_device(text.GetQuireRef(), &device);
    EXPECT_EQ(device.context, nullptr);
    text.SetPaintSurface(text.GetPaintSurface(), 1);
    quire_get_device(text.GetQuireRef(), &device);
    EXPECT_EQ(device.context, &imp->Painter());
}

TEST_F(OVQuireTextDisplayTest, NewBoundsBecomeTheVisAreaWithTheirScrollParameters)
{
    OVQuireText text(nullptr, nullptr);
    struct Case
    {
        OVGenericRect<int> bounds;
        // The last scroll parameter, a third of the view's height: 300 / 3 = 100 and 240 / 3 = 80.
        std::int16_t extra;
    };
    for (const Case& c : {Case{{0, 0, 400, 300}, 100}, Case{{10, 20, 500, 240}, 80}}) {
        // Both cases use the same text, so the second also shows that new bounds replace earlier
        // ones.
        Attach(text, c.bounds);
        quire_rect vis{};
        quire_get_area_bounds(text.GetQuireRef(), nullptr, &vis);
        EXPECT_EQ(FromQuireRect(vis), c.bounds);
        EXPECT_EQ(text.GetViewBounds(), c.bounds);
        std::int16_t params[4] = {};
        quire_get_scroll_params(text.GetQuireRef(), &params[0], &params[1], &params[2], &params[3]);
        EXPECT_EQ(params[0], 32);
        EXPECT_EQ(params[1], 32);
        EXPECT_EQ(params[2], 0);
        EXPECT_EQ(params[3], c.extra);
    }
}

// A detached surface (a closed view's, put back after a draw) never gives
// the engine its bounds: the next view's surface of the same size still
// becomes the vis area, not what the one before it left.
TEST_F(OVQuireTextDisplayTest, ASurfaceAfterADetachedOneOfItsSizeBecomesTheVisArea)
{
    OVQuireText text(nullptr, nullptr);
    const OVGenericRect<int> full{0, 0, 400, 300};
    Attach(text, {0, 0, 100, 30});
    // If the text took these bounds as already applied, the next surface would look unchanged and
    // the engine would keep the 100 by 30 area.
    text.SetPaintSurface(OVPaintSurface(new ClosedViewSurface(full)), 0);
    Attach(text, full);
    quire_rect vis{};
    quire_get_area_bounds(text.GetQuireRef(), nullptr, &vis);
    EXPECT_EQ(FromQuireRect(vis), full);
}

TEST_F(OVQuireTextDisplayTest, TheSurfaceOriginIsTheScrollPosition)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, DisplayLines(100));
    // This first surface, with its origin at 0, is there to measure the line height from which the
    // next origin is built.
    Attach(text);
    const int height = LineHeight(text);
    Attach(text, {0, 0, 400, 300}, {0, 10 * height});
    EXPECT_EQ(text.GetScrollPosition(), (OVGenericPoint<int>{0, 10 * height}));
    // A point just inside the view's top left corner falls on the eleventh line, which starts at
    // offset 70.
    EXPECT_EQ(text.GetOffsetAtViewPoint({1, 1}), LineStart(10));
}

TEST_F(OVQuireTextDisplayTest, ADetachedSurfaceLeavesTheEnginesDefaultDeviceAlone)
{
    // Remembered before any text exists in this test, to show that neither detaching nor
    // destroying a text changes it.
    const void* defaultContext = GetQuireGlobals()->default_device.context;
    {
        OVQuireText text(nullptr, nullptr);
        SetText(text, "Hello");
        Attach(text);
        text.DetachPaintSurface();
        quire_device device{};
        quire_get_device(text.GetQuireRef(), &device);
        EXPECT_EQ(device.context, defaultContext);
        // The context falls back to the default one but the clip region does not: the text has its
        // own, so what it does to that region leaves the default device's untouched.
        EXPECT_NE(device.clip_region, GetQuireGlobals()->default_device.clip_region);
        EXPECT_FALSE(text.GetPaintSurface().IsAttached());
        EXPECT_EQ(text.GetViewBounds(), (OVGenericRect<int>{}));
    }
    // The default device still works for the texts that come after.
    OVQuireText next(nullptr, nullptr);
    SetText(next, "Again");
    next.Refresh();
    EXPECT_EQ(GetQuireGlobals()->default_device.context, defaultContext);
}

TEST_F(OVQuireTextDisplayTest, PointsAreConvertedThroughTheSurface)
{
    OVQuireText text(nullptr, nullptr);
    Attach(text);
    // The image surface places itself at 100,200 on the screen and at 10,20 in its window, so each
    // conversion adds or subtracts those amounts.
    EXPECT_EQ(text.LocalToScreen({1, 2}), (OVGenericPoint<int>{101, 202}));
    EXPECT_EQ(text.ScreenToLocal({101, 202}), (OVGenericPoint<int>{1, 2}));
    EXPECT_EQ(text.LocalToWindow({1, 2}), (OVGenericPoint<int>{11, 22}));
    EXPECT_EQ(text.WindowToLocal({11, 22}), (OVGenericPoint<int>{1, 2}));
}

// ---- Wrap rectangle ----

TEST_F(OVQuireTextDisplayTest, MovingTheWrapRectKeepsTheSelectionAndMovesTheLines)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world\rNext");
    text.SetWrapRect({0, 0, 200, 300});
    text.SetSelection(OVRangeSpec(3, 7), false);
    const OVGenericRect<int> line = text.GetLineRect(false, false, 0);
    // Only the position changes, so the lines must move by the same 40 and 10 without wrapping
    // differently.
    OVGenericRect<int> moved = text.GetWrapRect();
    moved.mX += 40;
    moved.mY += 10;

    text.SetWrapRect(moved);

    EXPECT_EQ(text.GetWrapRect(), moved);
    EXPECT_EQ(text.GetSelection(), (OVGenericRange<int>{3, 7}));
    EXPECT_EQ(text.GetLineRect(false, false, 0).mX, line.mX + 40);
    EXPECT_EQ(text.GetLineRect(false, false, 0).mY, line.mY + 10);
}

TEST_F(OVQuireTextDisplayTest, ResizingTheWrapRectWrapsTheTextAgain)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    text.SetWrapRect({0, 0, 400, 300});
    const int height = LineHeight(text);
    // Offset 8 lies in "world". At a width of 400 it is on the first line; at 50 the word moves to
    // the second, one line height down, and widening brings it back.
    EXPECT_EQ(text.GetLineRect(false, false, 8).mY, 0);
    text.SetWrapRect({0, 0, 50, 300});
    EXPECT_EQ(text.GetWrapRect().mWidth, 50);
    EXPECT_EQ(text.GetLineRect(false, false, 8).mY, height);
    text.SetWrapRect({0, 0, 400, 300});
    EXPECT_EQ(text.GetLineRect(false, false, 8).mY, 0);
}

TEST_F(OVQuireTextDisplayTest, TheWrapRectFollowsTheView)
{
    struct Case
    {
        const char* name;
        bool wrapInView;
        bool centre;
        OVGenericRect<int> wrap;
        OVGenericRect<int> expected;
    };
    // Centring places the area at (400 - 200) / 2 = 100. An area 500 wide would get -50 by that
    // sum, so it goes to 0 and its start stays visible.
    const Case cases[] = {
        {"wider than the view goes back to 0", false, true, {50, 0, 500, 100}, {0, 0, 500, 100}},
        {"narrower is centred", false, true, {0, 0, 200, 100}, {100, 0, 200, 100}},
        {"as wide stays at 0", false, true, {0, 0, 400, 100}, {0, 0, 400, 100}},
        {"untouched without the flags", false, false, {30, 0, 200, 100}, {30, 0, 200, 100}},
        {"the view's bounds", true, false, {30, 0, 200, 100}, {0, 0, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVQuireText text(nullptr, nullptr);
        // The flags and the wrap rectangle must be in place before SetPaintSurface, which brings
        // the view bounds they are applied to.
        text.GetQuireData().mWrapTextInVisRect = c.wrapInView;
        text.GetQuireData().mCenterWrapInVisRect = c.centre;
        text.SetWrapRect(c.wrap);
        QuireImageSurface* imp = nullptr;
        OVPaintSurface surface = QuireImageSurface::Make({0, 0, 400, 300}, &imp);
        text.SetPaintSurface(surface, 0);
        // The engine keeps the area's bottom at the text's.
        EXPECT_EQ(text.GetWrapRect().mX, c.expected.mX);
        EXPECT_EQ(text.GetWrapRect().mY, c.expected.mY);
        EXPECT_EQ(text.GetWrapRect().mWidth, c.expected.mWidth);
    }
}

TEST_F(OVQuireTextDisplayTest, SetVisRectReplacesTheVisArea)
{
    OVQuireText text(nullptr, nullptr);
    // No surface is involved: the rectangle goes straight to the engine's area.
    text.SetVisRect({3, 4, 50, 60});
    quire_rect vis{};
    quire_get_area_bounds(text.GetQuireRef(), nullptr, &vis);
    EXPECT_EQ(FromQuireRect(vis), (OVGenericRect<int>{3, 4, 50, 60}));
}

// ---- Scrolling ----

TEST_F(OVQuireTextDisplayTest, ScrollingMovesTheSurfaceOriginAndTellsTheViews)
{
    RecordingTextListener listener;
    OVQuireText text(nullptr, &listener);
    SetText(text, DisplayLines(200));
    Attach(text);
    // Laid out as a view's drawing would have, so that there is room to
    // scroll.
    text.LayOutTo(text.GetTextLength());
    // The cast settles which address is given as the sender. A pointer to a base class can differ
    // from one to the whole object, so the type matters where senders are compared by address.
    NotificationRecorder recorder({kScrollPositionChangedNotification},
                                  static_cast<OVTextInterface*>(&text));

    // A negative amount moves towards the end of the text, so the scroll position grows. The
    // surface origin has to follow, and each scroll is announced once.
    text.ScrollByUnits(0, -1);
    const OVGenericPoint<int> afterUnits = text.GetScrollPosition();
    EXPECT_GT(afterUnits.mY, 0);
    EXPECT_EQ(text.GetPaintSurface().GetOrigin(), afterUnits);
    EXPECT_EQ(recorder.mNames.size(), 1u);

    text.ScrollBy(0, -50);
    EXPECT_EQ(text.GetScrollPosition().mY, afterUnits.mY + 50);
    EXPECT_EQ(text.GetPaintSurface().GetOrigin(), text.GetScrollPosition());
    EXPECT_EQ(recorder.mNames.size(), 2u);

    text.PostTextEvent(0, 1);
    // An ASSERT, because calling back() on an empty list is undefined.
    ASSERT_FALSE(listener.mFlags.empty());
    EXPECT_NE(listener.mFlags.back() & OVTextEvent::kScrolled, 0);
}

TEST_F(OVQuireTextDisplayTest, ScrollToSelectionBringsItsStartIntoView)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, DisplayLines(200));
    Attach(text);
    const std::int32_t far = LineStart(150);
    // Sets the selection directly in the engine, leaving the view at the top, so the scrolling
    // seen afterwards comes from ScrollToSelection.
    quire_set_selection(text.GetQuireRef(), far, far + 3, 0, false);

    text.ScrollToSelection();

    const OVGenericPoint<int> position = text.GetScrollPosition();
    EXPECT_GT(position.mY, 0);
    EXPECT_EQ(text.GetPaintSurface().GetOrigin(), position);
    // The caret is asked for in view coordinates, so being visible means lying between 0 and the
    // surface's height of 300.
    const OVGenericRect<int> caret = text.GetCaretRect(true, false, far);
    EXPECT_GE(caret.mY, 0);
    EXPECT_LE(caret.mY + caret.mHeight, 300);
}

// ---- Pages ----

TEST_F(OVQuireTextDisplayTest, AnEmptyTextHasOnePage)
{
    OVQuireText text(nullptr, nullptr);
    // An empty text still counts as one page, with index 0 and label 1. Laying out through a page
    // that does not exist returns false.
    EXPECT_EQ(text.GetPageCount(true), 1);
    EXPECT_EQ(text.GetPageOfOffset(0, true), 0);
    EXPECT_EQ(text.GetPageLabel(0, true), "1");
    EXPECT_TRUE(text.LayOutThroughPage(0));
    EXPECT_FALSE(text.LayOutThroughPage(1));
}

TEST_F(OVQuireTextDisplayTest, PagesCountFromZeroAndTheirLabelsFromOne)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, DisplayLines(60));
    const quire_rect page{0, 0, 100, 400};
    quire_shape shape = quire_new_shape(GetQuireGlobals()->memory_globals, &page);
    quire_set_areas(text.GetQuireRef(), nullptr, shape, nullptr);
    // The shape is disposed of at once, so the text must not rely on this handle after the areas
    // are set.
    quire_dispose_shape(shape);
    quire_doc_info info{};
    quire_get_doc_info(text.GetQuireRef(), &info);
    // The bits are added to the flags just read, so the document's other settings stay as they
    // were.
    info.flags |= 1 | 4;
    quire_set_doc_info(text.GetQuireRef(), &info, true, 0);

    const std::int32_t count = text.GetPageCount(true);
    // At least three pages, so that the loop meets a first, a middle and a last one.
    ASSERT_GE(count, 3);
    for (std::int32_t page = 0; page < count; ++page) {
        const OVGenericRange<int> range = text.GetPageRange(page);
        EXPECT_EQ(text.GetPageOfOffset(range.mStart, false), page);
        EXPECT_EQ(text.GetPageLabelForIndex(page, false), std::to_string(page + 1));
        EXPECT_EQ(text.GetPageLabel(range.mStart, false), std::to_string(page + 1));
        EXPECT_EQ(text.GetPageFromLabel(std::to_string(page + 1)), page);
        if (page > 0) {
            // The character before a page's start belongs to the previous page, so page ranges
            // follow each other without a gap.
            EXPECT_EQ(text.GetPageOfOffset(range.mStart - 1, false), page - 1);
        }
    }
    // The offset behind the last character counts as part of the last page and not as a page of
    // its own.
    EXPECT_EQ(text.GetPageOfOffset(text.GetTextLength(), false), count - 1);
    EXPECT_TRUE(text.LayOutThroughPage(count - 1));
    EXPECT_FALSE(text.LayOutThroughPage(count));
}

TEST_F(OVQuireTextDisplayTest, ALabelThatIsNoNumberNamesNoPage)
{
    OVQuireText text(nullptr, nullptr);
    // The label is just turned into an index; whether such a page exists is not checked, as this
    // empty text has a single page. The last number below is too large for 64 bits and must give
    // -1 and not a wrapped value.
    EXPECT_EQ(text.GetPageFromLabel("12"), 11);
    EXPECT_EQ(text.GetPageFromLabel("x"), -1);
    EXPECT_EQ(text.GetPageFromLabel("99999999999999999999"), -1);
}

// ---- DisplayLines and rectangles ----

TEST_F(OVQuireTextDisplayTest, LineCaretAndCharacterRectsFollowTheLayout)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world\rSecond line\rThird");
    Attach(text);
    const int height = LineHeight(text);
    ASSERT_GT(height, 0);
    EXPECT_EQ(text.GetLineRect(false, false, 0).mY, 0);
    // The first paragraph with its return takes 12 characters, so offset 15 is on the second line.
    EXPECT_EQ(text.GetLineRect(false, false, 15).mY, height);

    const OVGenericRect<int> character = text.GetCharRect(3);
    EXPECT_GT(character.mX, 0);
    EXPECT_GT(character.mWidth, 0);
    EXPECT_EQ(character.mHeight, height);
    const OVGenericRect<int> caret = text.GetCaretRect(false, false, 3);
    // The caret is one pixel wide at the left edge of the character that follows it.
    EXPECT_EQ(caret, (OVGenericRect<int>{character.mX, 0, 1, height}));
    EXPECT_EQ(text.GetCaretRectInView(3), text.GetCaretRect(true, true, 3));

    // Within a line the bounds end at the left edge of the character after the range. The range
    // from 2 to 15 crosses a return and so covers two lines.
    EXPECT_EQ(text.GetRangeBounds(OVRangeSpec(0, 5), false, false),
              (OVGenericRect<int>{0, 0, text.GetCharRect(5).mX, height}));
    EXPECT_EQ(text.GetRangeBounds(OVRangeSpec(2, 15), false, false).mHeight, 2 * height);
}

TEST_F(OVQuireTextDisplayTest, RectsInViewLeaveOutTheScrollAndScaledOnesTheScale)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, DisplayLines(100));
    Attach(text);
    const int height = LineHeight(text);
    const std::int32_t offset = LineStart(30);
    const OVGenericRect<int> line = text.GetLineRect(false, false, offset);
    text.ScrollBy(0, -10 * height);
    // With the first argument true the scroll is taken off: ten lines down, the line's top is ten
    // line heights less.
    EXPECT_EQ(text.GetLineRect(true, false, offset).mY, line.mY - 10 * height);
    EXPECT_EQ(text.GetCaretRect(true, false, offset).mY, line.mY - 10 * height);
    // Back to the start, so that the scaled values below differ by the scale alone.
    text.ScrollBy(0, 10 * height);

    // The ratio is packed as 2 in the upper 16 bits over 1 in the lower, which doubles the line's
    // position and height. UnscaleRect has to undo this exactly.
    const quire_scaling doubled{0, 0, (2 << 16) | 1};
    quire_set_scaling(text.GetQuireRef(), &doubled, 0);
    const OVGenericRect<int> scaled = text.GetLineRect(false, true, offset);
    EXPECT_EQ(scaled.mY, 2 * line.mY);
    EXPECT_EQ(scaled.mHeight, 2 * line.mHeight);
    EXPECT_EQ(text.UnscaleRect(scaled), line);
}

TEST_F(OVQuireTextDisplayTest, OffsetsUnderViewPointsFollowTheScroll)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, DisplayLines(100));
    Attach(text);
    const int height = LineHeight(text);
    const OVGenericRect<int> fourth = text.GetCharRect(4);
    // One pixel in from the left edge is nearer to the start of the character than to its end, so
    // the offset is 4 and not 5.
    EXPECT_EQ(text.GetOffsetAtViewPoint({fourth.mX + 1, 2}), 4);
    text.ScrollBy(0, -height);
    // The same point is now over the second line, which starts at 7, so the offset is 7 + 4 = 11.
    EXPECT_EQ(text.GetOffsetAtViewPoint({fourth.mX + 1, 2}), LineStart(1) + 4);
}

TEST_F(OVQuireTextDisplayTest, TheReferenceOffsetIsAVisibleSelectionOrTheViewMiddle)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, DisplayLines(100));
    Attach(text);
    const int height = LineHeight(text);
    quire_set_selection(text.GetQuireRef(), 20, 22, 0, false);
    EXPECT_EQ(text.GetReferenceOffset(), 20);

    text.ScrollBy(0, -40 * height);
    const std::int32_t middle = text.GetOffsetAtViewPoint({0, 150});
    EXPECT_EQ(text.GetReferenceOffset(), middle);
    EXPECT_EQ(text.GetLineRange(middle).mStart, middle);
    EXPECT_GT(middle, LineStart(40));
    EXPECT_EQ(text.GetFocusOffset(), middle);

    // A selection that starts above the view but reaches into it counts.
    quire_set_selection(text.GetQuireRef(), LineStart(30), LineStart(45), 0, false);
    EXPECT_EQ(text.GetFocusOffset(), LineStart(30));
}

TEST_F(OVQuireTextDisplayTest, TheLinesAtTheViewEdgesAreNumberedFromOne)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, DisplayLines(100));
    Attach(text);
    const int height = LineHeight(text);
    const int shown = 300 / height;
    EXPECT_EQ(text.GetLineAtViewTop(), 1);
    EXPECT_EQ(text.GetLineAtViewBottom(), shown + (300 % height ? 1 : 0));
    text.ScrollBy(0, -5 * height);
    EXPECT_EQ(text.GetLineAtViewTop(), 6);
}

// Line numbers are not cut to 16 bits.
TEST_F(OVQuireTextDisplayTest, TheLineAtTheViewTopOfAVeryLongTextIsExact)
{
    OVQuireText text(nullptr, nullptr);
    std::string many;
    for (int i = 0; i < 40000; ++i)
        many += "x\r";
    SetText(text, many);
    Attach(text);
    const int height = LineHeight(text);
    text.SetScrollPosition({0, 35000 * height});
    ASSERT_EQ(text.GetScrollPosition().mY, 35000 * height);
    EXPECT_EQ(text.GetLineAtViewTop(), 35001);
    // Adding height - 1 before dividing rounds up, which counts a partly visible last line.
    EXPECT_EQ(text.GetLineAtViewBottom(), 35000 + (300 + height - 1) / height);
}

// ---- Embedded objects ----

TEST_F(OVQuireTextDisplayTest, TheEmbeddedRefAtAnOffsetIsEmptyWhereNoItemIs)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    InsertItem(text, OVEmbeddedRef::kDualDialogue, 5);

    const OVEmbeddedRef item = text.GetEmbeddedRefAt(5);
    EXPECT_EQ(item.GetType(), OVEmbeddedRef::kDualDialogue);
    EXPECT_NE(item.GetHandle(), nullptr);
    // The item takes offsets 5 and 6 and is found from either; 7 is ordinary text again. Where no
    // item is, the reference has type 0 and a null handle, also at the end of the text.
    EXPECT_EQ(text.GetEmbeddedRefAt(6).GetType(), OVEmbeddedRef::kDualDialogue);
    for (const std::int32_t offset : {0, 7, text.GetTextLength()}) {
        const OVEmbeddedRef none = text.GetEmbeddedRefAt(offset);
        EXPECT_EQ(none.GetType(), 0) << offset;
        EXPECT_EQ(none.GetHandle(), nullptr) << offset;
    }
}

TEST_F(OVQuireTextDisplayTest, AnInsertedItemIsMeasuredThroughItsReference)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    SizedRef ref(OVEmbeddedRef::kHeaderField, 30, 20);
    text.InsertEmbeddedRef(ref, 5, false);

    // Eleven characters and two for the item. The record's width and height come from GetSize of
    // the reference.
    EXPECT_EQ(text.GetTextLength(), 13);
    const quire_embed_record record = RecordAt(text, 5);
    EXPECT_EQ(record.width, 30);
    EXPECT_EQ(record.height, 20);
    EXPECT_EQ(record.descent, 4);
    // The engine sees one type for the program's items; which kind of item it is, such as a header
    // field, is read through the reference.
    EXPECT_EQ(quire_embed_type(&record), OVEmbeddedRef::kQuireEmbedType);
    EXPECT_EQ(text.GetEmbeddedRefAt(5).GetValue1(), 7);
}

TEST_F(OVQuireTextDisplayTest, AnInsertedItemReplacesTheSelection)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    text.SetSelection(OVRangeSpec(0, 5), false);
    InsertItem(text, OVEmbeddedRef::kHeaderField, 0);
    // The five selected characters go and the item's two come in: 11 - 5 + 2 = 8.
    EXPECT_EQ(text.GetTextLength(), 8);
    EXPECT_EQ(Text(text).substr(2), " world");
    EXPECT_EQ(text.GetEmbeddedRefAt(0).GetType(), OVEmbeddedRef::kHeaderField);
}

TEST_F(OVQuireTextDisplayTest, AnInsertedItemIsUndoneAsAnInsertionOfTwoCharacters)
{
    OVUndoMgr undoManager;
    OVQuireText text(&undoManager, nullptr);
    SetText(text, "Hello world");
    {
        StUndoGroup group(&text, OVQuireText::kUndoReplace);
        SizedRef ref(OVEmbeddedRef::kHeaderField, 30, 20);
        text.InsertEmbeddedRef(ref, 5, true);
    }
    ASSERT_EQ(undoManager.GetUndoCount(), 1);
    auto* step = dynamic_cast<OVQuireUndo*>(undoManager.GetUndoTop());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetKind(), OVQuireText::kUndoReplace);
    EXPECT_EQ(step->GetAtomCount(), 1u);
    // Undone on the step itself and not through the manager, so the step stays there and the count
    // of 1 still holds for the last check.
    const std::unique_ptr<OVUndoObject> redo = step->Undo();
    EXPECT_EQ(Text(text), "Hello world");

    {
        StUndoGroup group(&text, OVQuireText::kUndoReplace);
        SizedRef ref(OVEmbeddedRef::kHeaderField, 30, 20);
        text.InsertEmbeddedRef(ref, 5, false);
    }
    EXPECT_EQ(undoManager.GetUndoCount(), 1) << "without undo nothing is recorded";
}

TEST_F(OVQuireTextDisplayTest, FindNextEmbedSkipsItemsOfOtherTypes)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "a b c d e");
    // Inserted from back to front, so that an insertion does not shift the places still to be
    // filled. The first item ends up at 8 + 2 + 2 = 12 and the second at 4 + 2 = 6.
    InsertItem(text, OVEmbeddedRef::kHeaderField, 8);
    InsertItem(text, OVEmbeddedRef::kDualDialogue, 4);
    InsertItem(text, OVEmbeddedRef::kHeaderField, 0);
    // Items now at 0, 6 and 12.
    std::int32_t offset = 0;
    // The offset goes in as the place to start from and comes out as the place of the item found.
    // When nothing is found it is left at the end of the text.
    EXPECT_EQ(text.FindNextEmbed(offset, OVEmbeddedRef::kDualDialogue, 0).GetType(),
              OVEmbeddedRef::kDualDialogue);
    EXPECT_EQ(offset, 6);
    offset = 1;
    EXPECT_EQ(text.FindNextEmbed(offset, OVEmbeddedRef::kHeaderField, 0).GetType(),
              OVEmbeddedRef::kHeaderField);
    EXPECT_EQ(offset, 12);
    offset = 7;
    EXPECT_EQ(text.FindNextEmbed(offset, OVEmbeddedRef::kDualDialogue, 0).GetHandle(), nullptr);
    EXPECT_EQ(offset, text.GetTextLength());
}

TEST_F(OVQuireTextDisplayTest, FindEmbeddedRefOfTypeSearchesEitherWay)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "a b c d e");
    InsertItem(text, OVEmbeddedRef::kHeaderField, 8);
    InsertItem(text, OVEmbeddedRef::kDualDialogue, 4);
    InsertItem(text, OVEmbeddedRef::kHeaderField, 0);
    // Items at 0 (field), 6 (dual dialogue) and 12 (field).
    struct Case
    {
        bool backwards;
        std::int32_t from;
        std::int32_t type;
        std::int32_t found;
    };
    // Backwards, an item that starts at the given offset does not count: from 12 the field at 0 is
    // found and not the one at 12. A failed search sets the offset to -1, unlike FindNextEmbed.
    const Case cases[] = {
        {false, 0, OVEmbeddedRef::kDualDialogue, 6},  {false, 1, OVEmbeddedRef::kHeaderField, 12},
        {false, 7, OVEmbeddedRef::kDualDialogue, -1}, {true, 15, OVEmbeddedRef::kHeaderField, 12},
        {true, 12, OVEmbeddedRef::kHeaderField, 0},   {true, 6, OVEmbeddedRef::kDualDialogue, -1},
        {true, 0, OVEmbeddedRef::kHeaderField, -1},
    };
    for (const Case& c : cases) {
        std::int32_t offset = c.from;
        const OVEmbeddedRef ref = text.FindEmbeddedRefOfType(c.backwards, offset, c.type);
        EXPECT_EQ(offset, c.found) << c.backwards << " from " << c.from;
        EXPECT_EQ(ref.GetType(), c.found < 0 ? 0 : c.type) << c.backwards << " from " << c.from;
    }
}

// An item of the program's engine type whose data does not read (an older
// file's picture, kept as it came) is an item of no type: searches step
// over it, and asking for it does not throw.
TEST_F(OVQuireTextDisplayTest, AnItemWhoseDataDoesNotReadIsOfNoType)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "a b c d e");
    InsertItem(text, OVEmbeddedRef::kDualDialogue, 8);
    // The literal is split because a hex escape takes as many digits as follow; written in one
    // piece, the 2 would become part of the first escape and leave two bytes instead of three.
    const std::string packed("\x01"
                             "2\x03",
                             3);
    quire_memory_ref odd =
        quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, packed.data(),
                            static_cast<std::int32_t>(packed.size()), 0, 0x150000, 0, false);
    // Inserted through the engine itself, since InsertEmbeddedRef takes a reference and this data
    // does not make a readable one. Its two characters push the block from 8 to 10.
    quire_insert_embed(text.GetQuireRef(), odd, 2, 0, QuireEmbedCallback, 0, 0);
    // The odd item at 2, the block at 10.
    EXPECT_EQ(text.GetEmbeddedRefAt(2).GetType(), 0);
    for (const bool backwards : {false, true}) {
        // Starts at the end when searching backwards and at 0 otherwise, so the forward search has
        // to pass the odd item before it reaches the block.
        std::int32_t offset = backwards ? text.GetTextLength() : 0;
        EXPECT_EQ(
            text.FindEmbeddedRefOfType(backwards, offset, OVEmbeddedRef::kDualDialogue).GetType(),
            OVEmbeddedRef::kDualDialogue);
        EXPECT_EQ(offset, 10);
    }
    std::int32_t offset = 0;
    EXPECT_EQ(text.FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kHeaderField).GetType(), 0);
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(OVEmbeddedRef::OfItem(odd).GetType(), 0);
}

TEST_F(OVQuireTextDisplayTest, FindEmbeddedRefInRangeTakesTheFirstOrLastOfTheType)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "a b c d e f");
    InsertItem(text, OVEmbeddedRef::kHeaderField, 8);
    InsertItem(text, OVEmbeddedRef::kDualDialogue, 4);
    InsertItem(text, OVEmbeddedRef::kHeaderField, 0);
    // Items at 0 (field), 6 (dual dialogue) and 12 (field); text of 17.
    struct Case
    {
        bool last;
        OVGenericRange<int> range;
        std::int32_t type;
        std::int32_t expected;
    };
    // The range's end is not included: 7 to 12 misses the field at 12. An end beyond the text is
    // accepted, and a range that starts at the text's end finds nothing. An expected type of 0
    // means no item.
    const Case cases[] = {
        {false, {0, 17}, OVEmbeddedRef::kHeaderField, OVEmbeddedRef::kHeaderField},
        {false, {1, 17}, OVEmbeddedRef::kDualDialogue, OVEmbeddedRef::kDualDialogue},
        {true, {0, 17}, OVEmbeddedRef::kDualDialogue, OVEmbeddedRef::kDualDialogue},
        {true, {0, 40}, OVEmbeddedRef::kHeaderField, OVEmbeddedRef::kHeaderField},
        {false, {7, 12}, OVEmbeddedRef::kHeaderField, 0},
        {false, {17, 20}, OVEmbeddedRef::kHeaderField, 0},
    };
    for (const Case& c : cases) {
        const OVEmbeddedRef ref = text.FindEmbeddedRefInRange(c.last, OVRangeSpec(c.range), c.type);
        EXPECT_EQ(ref.GetType(), c.expected)
            << c.last << " " << c.range.mStart << "-" << c.range.mEnd;
    }
}

TEST_F(OVQuireTextDisplayTest, TheEmbeddedRefAtAPointIsTheItemUnderIt)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    Attach(text);
    SizedRef ref(OVEmbeddedRef::kDualDialogue, 30, 20);
    text.InsertEmbeddedRef(ref, 5, false);
    const OVGenericRect<int> item = text.GetCharRect(5);
    // Two pixels inside the item's left and bottom edges. The second point is at the same height
    // but over the first letter, so it must find nothing.
    const OVEmbeddedRef under =
        text.GetEmbeddedRefAtPoint({item.mX + 2, item.mY + item.mHeight - 2});
    EXPECT_EQ(under.GetType(), OVEmbeddedRef::kDualDialogue);
    EXPECT_NE(under.GetHandle(), nullptr);
    EXPECT_EQ(text.GetEmbeddedRefAtPoint({1, item.mY + item.mHeight - 2}).GetHandle(), nullptr);
}

// ---- Sentences ----

TEST_F(OVQuireTextDisplayTest, ASentenceRunsToItsEndingWithTheBlanksAfterIt)
{
    struct Case
    {
        const char* text;
        std::int32_t position;
        const char* sentence;
        int start;
    };
    // Blanks and a return after the ending belong to the sentence before them, so offsets 3 and 13
    // give "Go. " and "Why?\r". A full stop with no blank after it, as in 3.5, ends nothing, and
    // several marks in a row count as one ending. A return ends a sentence without any mark, and
    // the offset at the end of the text, 18, gives the last sentence.
    const Case cases[] = {
        {"Go. Now! Why?\rNext", 5, "Now! ", 4},
        {"Go. Now! Why?\rNext", 10, "Why?\r", 9},
        {"Go. Now! Why?\rNext", 0, "Go. ", 0},
        {"Go. Now! Why?\rNext", 3, "Go. ", 0},
        {"Go. Now! Why?\rNext", 4, "Now! ", 4},
        {"Go. Now! Why?\rNext", 13, "Why?\r", 9},
        {"Go. Now! Why?\rNext", 18, "Next", 14},
        {"It is 3.5 m. Done", 8, "It is 3.5 m. ", 0},
        {"Wait?! Yes", 2, "Wait?! ", 0},
        {"Stop.  \rNew", 1, "Stop.  \r", 0},
        {"One\rtwo", 1, "One\r", 0},
        {"", 0, "", 0},
    };
    OVQuireText text(nullptr, nullptr);
    for (const Case& c : cases) {
        SetText(text, c.text);
        const OVSentence sentence = text.GetSentenceAt(c.position);
        EXPECT_EQ(sentence.GetText(), c.sentence) << c.text << " at " << c.position;
        EXPECT_EQ(sentence.GetOffset(), c.start) << c.text << " at " << c.position;
    }
}

} // namespace
