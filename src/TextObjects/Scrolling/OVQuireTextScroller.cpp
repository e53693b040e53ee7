/*
 * Moves the visible part of a text's document to a selection, caret, range, rectangle or position,
 * and tells observers of the change. The scroll position and the permission bits are kept by the
 * engine's document and read from it when needed. Moves that draw hold an OVDrawPrepper around the
 * engine call; the caret moves first scroll without drawing and then repair the screen themselves.
 * The public moves differ in whether they post a text event, a position notification, both or
 * neither, so callers cannot swap them freely.
 */
#include "OVQuireTextScroller.h"

#include "OVDrawPrepper.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVTextEvent.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "QuireConversions.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "QuireQueries.h"
#include "QuireScrolling.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireTextBlock.h"

#include <algorithm>

namespace {

// Both bits forbid something when set, so the getters and setters below invert them.
constexpr std::uint32_t kNoScrolling = 0x80000;
constexpr std::uint32_t kNoAutoScrolling = 0x100000;

// A text's address as void* can depend on which base it is seen through. Registering and posting
// both go through OVTextInterface, so the sender compares equal.
const void* Sender(OVQuireText* text)
{
    return static_cast<const void*>(static_cast<OVTextInterface*>(text));
}

} // namespace

OVQuireTextScroller::OVQuireTextScroller(OVQuireText* text) : mText(text)
{
    OVNotificationCenter::Instance()->AddObserver(this, kCheckMaxScrollNotification, Sender(text));
}

OVQuireTextScroller::~OVQuireTextScroller()
{
    // FindInstance can answer null, in which case there is nothing to leave.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
}

void OVQuireTextScroller::ScrollToSelection()
{
    OVDrawPrepper prepper(mText->GetDisplay(), !mText->IsLocked());
    const std::int32_t start = mText->GetSelection().mStart;
    quire_scroll_to_offset(mText->GetQuireRef(), start, 0, 0, false,
                           mText->GetDrawMode(OVQuireText::kDrawBits));
}

// Moves the document without drawing and hands back the position it had, so that the caller can
// work out what to repaint. With automatic scrolling off it returns false and leaves the argument
// untouched.
bool OVQuireTextScroller::ScrollCaretIn(OVGenericPoint<int>& before)
{
    if (!CanAutoScroll())
        return false;
    quire_document_ref document = mText->GetQuireRef();
    const std::int32_t b = CaretFollowOffset();
    // Has to be read before the engine call, which changes it.
    before = GetScrollPosition();
    OVTextLocker locker(mText, false);
    return quire_scroll_to_offset(document, b, 0, 1, false, OVQuireText::kDrawNone);
}

// The general form: after a move the whole text is refreshed, with no attempt to reuse the pixels
// shown.
void OVQuireTextScroller::ScrollToCaret()
{
    OVGenericPoint<int> before;
    if (!ScrollCaretIn(before))
        return;
    mText->AutoScrollToPoint(before);
    PostScrollPositionChanged();
    mText->Refresh();
}

void OVQuireTextScroller::ScrollToTypedCaret()
{
    OVGenericPoint<int> before;
    if (!ScrollCaretIn(before))
        return;
    // A key that wraps at the view's foot moves the view by a line: the
    // pixels shown move with it and only the strip it uncovers is drawn.
    // Only where both positions fall on whole screen pixels does every line
    // move by the same number of them.
    const OVGenericPoint<int> after = GetScrollPosition();
    // At least 1, and 64 bits wide so that the products below do not overflow for a tall text.
    const std::int64_t scale = std::max(mText->GetScale(), 1);
    // At actual size every position is whole; at half of it only even ones are, since 7 would fall
    // on pixel 3.5.
    const auto whole = [scale](std::int32_t v) { return v * scale % kQuireActualSizeScale == 0; };
    bool moved = false;
    if (after.mX == before.mX && whole(before.mY) && whole(after.mY)) {
        // The division is exact because both positions passed the test. At actual size, going from
        // 100 to 112 gives -12.
        const auto dy = static_cast<int>((before.mY - after.mY) * scale / kQuireActualSizeScale);
        moved = mText->GetPaintSurface().MoveShownPixels(before, after, dy);
    }
    PostScrollPositionChanged();
    // A sideways move, a fractional position or a surface that could not shift its pixels falls
    // back to a full redraw.
    if (!moved)
        mText->Refresh();
}

// The offset that ScrollCaretIn brings into view: the selection's active end, or its neighbour one
// step towards the anchor where that one shows the selected text better. With no selection both
// ends are equal and the active end is returned as it is.
std::int32_t OVQuireTextScroller::CaretFollowOffset() const
{
    quire_document_ref document = mText->GetQuireRef();
    const std::int32_t b = mText->GetOffset(kActiveEndPosition);
    const std::int32_t c = mText->GetOffset(kAnchorPosition);
    if (c < b && b > 0) {
        const std::int32_t lineStart = mText->GetLineRange(b).mStart;
        // A range ending at a soft line break shows its end on the line
        // before, so that is the line to bring into view.
        if (lineStart == b)
            return mText->GetCharAt(b - 1) == '\r' ? b : b - 1;
        // Both offsets are on one line here. An end lying wholly left of 0 gives way to the
        // character before it.
        if (lineStart == mText->GetLineRange(b - 1).mStart) {
            quire_rect caret{};
            quire_get_offset_rect(document, b, &caret);
            if (caret.right < 0)
                return b - 1;
        }
    } else if (b < c && b + 1 <= mText->GetTextLength() &&
               mText->GetLineRange(b).mStart == mText->GetLineRange(b + 1).mStart) {
        // The mirror case, with the active end before the anchor: when it lies right of the
        // visible area, the next offset on the same line is used.
        quire_rect caret{};
        quire_get_offset_rect(document, b, &caret);
        quire_rect vis{};
        quire_get_area_bounds(document, nullptr, &vis);
        if (vis.right < caret.left)
            return b + 1;
    }
    return b;
}

bool OVQuireTextScroller::CanScroll() const
{
    return !(quire_get_extended_attributes(mText->GetQuireRef()) & kNoScrolling);
}

void OVQuireTextScroller::SetCanScroll(bool canScroll)
{
    SetExtendedBit(kNoScrolling, !canScroll);
}

bool OVQuireTextScroller::CanAutoScroll() const
{
    return !(quire_get_extended_attributes(mText->GetQuireRef()) & kNoAutoScrolling);
}

void OVQuireTextScroller::SetCanAutoScroll(bool canAutoScroll)
{
    SetExtendedBit(kNoAutoScrolling, !canAutoScroll);
}

// Brings the start of the range into view. kScrollWithMargins leaves the move to the engine, with
// a third of the view as margins; kScrollIfHidden moves only when the caret is not wholly visible;
// kScrollTopToTarget puts the caret an eighth below the view's top; any other mode puts it at the
// top itself.
void OVQuireTextScroller::ScrollRangeIntoView(int mode, const OVRangeSpec& range)
{
    quire_document_ref document = mText->GetQuireRef();
    const std::int32_t n = mText->GetRange(range).mStart;
    OVGenericRect<int> view = ScaleRectToDocument(document, mText->GetViewBounds());
    // The lines at the offset are built before its rectangle is asked for below.
    quire_build_lines_at(document, n, false);
    OVDrawPrepper prepper(mText->GetDisplay(), !mText->IsLocked());
    const std::int16_t drawMode = mText->GetDrawMode(OVQuireText::kDrawBits);
    if (mode == kScrollWithMargins) {
        // Without view bounds the margins would be 0, so the document's visible area stands in.
        if (view.mWidth == 0 && view.mHeight == 0) {
            quire_rect vis{};
            quire_get_area_bounds(document, nullptr, &vis);
            view = FromQuireRect(vis);
        }
        quire_scroll_to_offset(document, n, view.mWidth / 3, view.mHeight / 3, false, drawMode);
        PostScrollPositionChanged();
        return;
    }
    quire_rect caretRect{};
    quire_get_offset_rect(document, n, &caretRect);
    const OVGenericRect<int> caret = FromQuireRect(caretRect);
    const bool horizontallyInside =
        caret.mX >= view.mX && caret.mX + caret.mWidth <= view.mX + view.mWidth;
    const bool inside = horizontallyInside && caret.mY >= view.mY &&
                        caret.mY + caret.mHeight <= view.mY + view.mHeight;
    if (mode == kScrollIfHidden && inside)
        return;
    OVGenericRect<int> target = view;
    // An eighth is taken off the top and the bottom, so a revealed caret does not stick to an
    // edge: a view from 0 to 800 gives a target from 100 to 700.
    target.mY += view.mHeight / 8;
    target.mHeight -= 2 * (view.mHeight / 8);
    // The sides are narrowed by a quarter only for a caret outside them; otherwise the full width
    // stays and dx comes out 0.
    if (!horizontallyInside) {
        target.mX += view.mWidth / 4;
        target.mWidth -= 2 * (view.mWidth / 4);
    }
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    // The shortest move into the target: with a target ending at 700, a caret from 850 to 870
    // gives dy = -170.
    if (mode == kScrollIfHidden) {
        if (caret.mX < target.mX)
            dx = target.mX - caret.mX;
        else if (caret.mX + caret.mWidth > target.mX + target.mWidth)
            dx = target.mX + target.mWidth - (caret.mX + caret.mWidth);
        if (caret.mY < target.mY)
            dy = target.mY - caret.mY;
        else if (caret.mY + caret.mHeight > target.mY + target.mHeight)
            dy = target.mY + target.mHeight - (caret.mY + caret.mHeight);
    } else if (mode == kScrollTopToTarget) {
        dy = target.mY - caret.mY;
    } else {
        dy = view.mY - caret.mY;
    }
    quire_scroll(document, dx, dy, drawMode);
    PostScrollPositionChanged();
}

// The amounts are scroll verbs for the engine, not distances, and no event is posted from here.
void OVQuireTextScroller::ScrollByUnits(std::int32_t h, std::int32_t v)
{
    OVDrawPrepper prepper(mText->GetDisplay(), !mText->IsLocked());
    quire_scroll_by_verbs(mText->GetQuireRef(), static_cast<std::int16_t>(h),
                          static_cast<std::int16_t>(v), mText->GetDrawMode(OVQuireText::kDrawBits));
}

void OVQuireTextScroller::ScrollBy(std::int32_t dx, std::int32_t dy)
{
    {
        // The inner scope ends the prepper before the event goes out, so its receivers do not run
        // inside the drawing setup.
        OVDrawPrepper prepper(mText->GetDisplay(), !mText->IsLocked());
        quire_scroll(mText->GetQuireRef(), dx, dy, mText->GetDrawMode(OVQuireText::kDrawBits));
    }
    mText->PostTextEvent(OVTextEvent::kScrolled, 0);
}

// Keeps the line at the range's end visible and clear of the rectangle, which acts as an obstacle
// and is not itself scrolled to. Only the vertical position changes.
void OVQuireTextScroller::ScrollRectIntoView(const OVGenericRect<int>& rect,
                                             const OVRangeSpec& range)
{
    quire_document_ref document = mText->GetQuireRef();
    const OVGenericRect<int> view = ScaleRectToDocument(document, mText->GetViewBounds());
    const std::int32_t end = mText->GetRange(range).mEnd;
    quire_build_lines_at(document, end, false);
    const OVGenericRect<int> line =
        ScaleRectToDocument(document, mText->GetLineRect(true, true, end));
    const auto bottom = [](const OVGenericRect<int>& r) { return r.mY + r.mHeight; };
    const bool lineInside = line.mY >= view.mY && bottom(line) <= bottom(view) &&
                            line.mX >= view.mX && line.mX + line.mWidth <= view.mX + view.mWidth;
    // The comparisons are strict, so a line that just touches the rectangle is not covered by it.
    const bool overlaps = rect.mY < bottom(line) && line.mY < bottom(rect) &&
                          rect.mX < line.mX + line.mWidth && line.mX < rect.mX + rect.mWidth;
    if (lineInside && !overlaps)
        return;
    // The free heights over and under the rectangle; the larger one takes the line, and a tie goes
    // to the lower one.
    const std::int32_t above = std::max(rect.mY - view.mY, 0);
    const std::int32_t below = std::max(bottom(view) - bottom(rect), 0);
    std::int32_t dy = 0;
    if (below < above) {
        // A line already in the band stays put. With the view from 0 to 600 and the rectangle from
        // 360 to 500, the band is 0 to 300; a line at 420 gets dy = 60 - 420 = -360 and lands at
        // 60.
        if (!(line.mY > view.mY && line.mY < rect.mY - above / 6))
            dy = view.mY + above / 6 - line.mY;
    } else if (!(line.mY > bottom(rect) && line.mY < bottom(view) - below / 6)) {
        dy = bottom(rect) + below / 6 - line.mY;
    }
    if (dy != 0) {
        const OVGenericRect<int> screen = ScaleRectToScreen(document, {0, 0, 0, dy});
        OVDrawPrepper prepper(mText->GetDisplay(), !mText->IsLocked());
        quire_scroll(document, 0, screen.mHeight, mText->GetDrawMode(OVQuireText::kDrawBits));
    }
    mText->PostTextEvent(OVTextEvent::kScrolled, 0);
}

OVGenericPoint<int> OVQuireTextScroller::GetScrollPosition() const
{
    quire_point position{};
    quire_get_scroll_position(mText->GetQuireRef(), &position);
    return {position.h, position.v};
}

// The announced form of SetScrollPosition, which moves and draws but posts nothing.
void OVQuireTextScroller::ScrollTo(const OVGenericPoint<int>& point)
{
    SetScrollPosition(point);
    mText->PostTextEvent(OVTextEvent::kScrolled, 0);
    PostScrollPositionChanged();
}

void OVQuireTextScroller::SetScrollPosition(const OVGenericPoint<int>& point)
{
    OVDrawPrepper prepper(mText->GetDisplay(), !mText->IsLocked());
    ScrollDocumentTo(mText->GetQuireRef(), point, mText->GetDrawMode(OVQuireText::kDrawBits));
}

OVGenericPoint<int> OVQuireTextScroller::GetScrollMax() const
{
    std::int32_t h = 0;
    std::int32_t v = 0;
    StLockedDocument d(mText->GetQuireRef());
    quire_get_max_scroll(d.Get(), &h, &v);
    return {h, v};
}

std::int32_t OVQuireTextScroller::GetVerticalScrollStep() const
{
    std::int16_t h = 0;
    std::int16_t v = 0;
    quire_get_scroll_params(mText->GetQuireRef(), &h, &v, nullptr, nullptr);
    return v;
}

std::int32_t OVQuireTextScroller::GetHorizontalScrollStep() const
{
    std::int16_t h = 0;
    std::int16_t v = 0;
    quire_get_scroll_params(mText->GetQuireRef(), &h, &v, nullptr, nullptr);
    return h;
}

void OVQuireTextScroller::Notify(const OVNotification& notification)
{
    // Other names are ignored even if the observer is registered for more later.
    if (notification.GetName() != kCheckMaxScrollNotification)
        return;
    // Reading the limits draws nothing and moves nothing, so the caret is
    // left alone: hiding and showing it would lay out the caret's lines in
    // the middle of an edit (a Return hears this notice several times).
    std::int16_t h = 0;
    std::int16_t v = 0;
    // Only the return value matters; the two limits are filled in and dropped.
    if (quire_get_scroll_values(mText->GetQuireRef(), nullptr, nullptr, &h, &v))
        PostScrollPositionChanged();
}

void OVQuireTextScroller::ScrollDocumentTo(quire_document_ref document,
                                           const OVGenericPoint<int>& point, std::int16_t drawMode)
{
    // Negative coordinates are raised to 0 before anything is built or compared.
    const OVGenericPoint<int> target{std::max(point.mX, 0), std::max(point.mY, 0)};
    {
        // The lines down to the view's bottom at the target are built first,
        // so that the scroll maximum allows the target. The engine's own
        // scroll-bar setter takes 16-bit fractions of the maximum, which
        // cannot name a position in a tall text.
        StLockedDocument d(document);
        quire_rect vis{};
        quire_get_shape_bounds(d->vis_area, &vis);
        // A target of 5000 in a view 700 high needs lines down to 5700. The sum is 64 bits wide so
        // that a target near the 32-bit limit cannot wrap.
        const std::int64_t reach = std::int64_t{target.mY} + (vis.bottom - vis.top);
        auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(d->text_blocks));
        try {
            const std::int32_t count = quire_get_memory_count(d->text_blocks);
            for (std::int32_t i = 0; i < count; ++i) {
                quire_build_block_lines(d.Get(), blocks + i, nullptr, true);
                // Read after the build, which can change the block's bounds; later blocks are left
                // unbuilt.
                if (blocks[i].bounds.bottom >= reach)
                    break;
            }
        } catch (...) {
            // The block memory must be unlocked on this path too, before the exception goes on.
            quire_unlock_memory(d->text_blocks);
            throw;
        }
        quire_unlock_memory(d->text_blocks);
    }
    quire_point now{};
    quire_get_scroll_position(document, &now);
    // The engine takes the current position minus the target: going from 300 to 500 passes -200.
    const std::int32_t dh = now.h - target.mX;
    const std::int32_t dv = now.v - target.mY;
    if (dh != 0 || dv != 0)
        quire_scroll(document, dh, dv, drawMode);
}

// Reads, changes and writes back the whole word so that the other attributes survive: clearing
// 0x80000 in 0x180000 leaves 0x100000.
void OVQuireTextScroller::SetExtendedBit(std::uint32_t bit, bool set)
{
    quire_document_ref document = mText->GetQuireRef();
    const std::uint32_t attributes = quire_get_extended_attributes(document);
    quire_set_extended_attributes(document, set ? attributes | bit : attributes & ~bit);
}

// Names the text, not this scroller, as the sender, so observers of that text receive it.
void OVQuireTextScroller::PostScrollPositionChanged()
{
    OVNotificationCenter::Instance()->Post(kScrollPositionChangedNotification, Sender(mText));
}
