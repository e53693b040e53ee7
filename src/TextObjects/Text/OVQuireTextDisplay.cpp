#include "OVQuireText.h"

#include "LinePlaces.h"
#include "OVAbstractParagraphDataMgr.h"
#include "OVDrawPrepMgr.h"
#include "OVDrawPrepper.h"
#include "OVGraphics.h"
#include "OVNotificationCenter.h"
#include "OVQuireTextScroller.h"
#include "OVRangeSpec.h"
#include "OVTextEvent.h"
#include "OVTextNotifications.h"
#include "QuireAttributes.h"
#include "QuireBoundaries.h"
#include "QuireConversions.h"
#include "QuireDeletion.h"
#include "QuireDeviceGlue.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireEmbedCallback.h"
#include "QuireEmbedPlacement.h"
#include "QuireEmbeds.h"
#include "QuireEngine.h"
#include "QuireEngineMemory.h"
#include "QuireGeometry.h"
#include "QuireInsertion.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuireNumbering.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuireQueries.h"
#include "QuireScrolling.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"
#include "QuireTransform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A full redraw erases each line before drawing it, and the gaps between.
constexpr std::int16_t kDrawErase = kQuireDrawErase;
constexpr std::uint32_t kCalcHeightAttribute = 0x20;
// A program item carries no flags besides its type, so that the engine makes
// room for it by its own size; its descent is given as 21 % of its height,
// 16.16, until the reference's own replaces it.
constexpr std::uint32_t kProgramItemFlags = 0;
constexpr std::int32_t kProgramItemDescent = 0x150000;
constexpr std::int16_t kScrollUnit = 32;
// The bytes an embedded item takes in the text.
constexpr std::int32_t kEmbeddedItemLength = 2;
// Passes over the blocks a whole layout makes at most: each lays out what
// the one before left marked.
constexpr int kLayOutAllPasses = 8;

OVEmbeddedRef EmptyRef()
{
    return OVEmbeddedRef(0, 0, 0);
}

// Only items of the program's own engine type carry a program object; any
// other item reads as none, and so does one whose data does not read.
OVEmbeddedRef RefOfItem(quire_memory_ref item)
{
    if (!item)
        return EmptyRef();
    const auto* record = static_cast<const quire_embed_record*>(quire_lock_memory(item));
    const bool ours = quire_embed_type(record) == OVEmbeddedRef::kQuireEmbedType;
    quire_unlock_memory(item);
    return ours ? OVEmbeddedRef::OfItem(item) : EmptyRef();
}

quire_rect UnionRect(const quire_rect& a, const quire_rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
            std::max(a.right, b.right)};
}

// One laid-out line of a block: its first piece's start (in the block) and
// corner, its bounds and, when asked for, its page.
struct LaidOutLine
{
    std::int32_t start = 0;
    quire_point corner{};
    quire_rect rect{};
    std::int32_t page = 0;
};

// The page of a line: the page under its first piece's corner. A search of
// the pages, so asked only of the lines whose page is wanted.
std::int32_t PageOfLine(quire_document* d, const LaidOutLine& line)
{
    return quire_page_of_point(d, &line.corner, nullptr, nullptr, nullptr, nullptr, false);
}

// The lines of a built block, in order; their pages only when asked.
std::vector<LaidOutLine> LinesOf(quire_document* d, const quire_text_block& block, bool pages)
{
    std::vector<LaidOutLine> lines;
    if (!block.lines)
        return lines;
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
    const std::int32_t count = quire_get_memory_count(block.lines);
    for (std::int32_t i = 0; i < count && pieces[i].flags != kQuirePieceTerminator; ++i) {
        const quire_line_piece& piece = pieces[i];
        if (lines.empty() || (piece.flags & kQuirePieceLineStart)) {
            lines.push_back({piece.start, {piece.rect.top, piece.rect.left}, piece.rect, 0});
            if (pages)
                lines.back().page = PageOfLine(d, lines.back());
        } else {
            lines.back().rect = UnionRect(lines.back().rect, piece.rect);
        }
    }
    quire_unlock_memory(block.lines);
    return lines;
}

// The line holding the offset, its block's lines built first when asked;
// an offset at a block's end belongs to the block's last line. Its page is
// looked up only when asked for.
LaidOutLine LineAt(quire_document_ref document, std::int32_t offset, bool build, bool page)
{
    StLockedDocument d(document);
    offset = std::clamp(offset, 0, d->text_size);
    std::int32_t index = 0;
    const quire_text_block block = *quire_find_text_block(d.Get(), offset, &index, build, build);
    quire_unlock_memory(d->text_blocks);
    // Only the pieces of the offset's line are walked.
    LaidOutLine found{};
    bool any = false;
    if (block.lines) {
        const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
        const std::int32_t count = quire_get_memory_count(block.lines);
        const std::int32_t line = quire_line_start_piece(pieces, count, offset - block.start);
        if (line >= 0) {
            const quire_line_piece& start = pieces[line];
            found = {start.start, {start.rect.top, start.rect.left}, start.rect, 0};
            any = true;
            for (std::int32_t i = line + 1; i < count && pieces[i].flags != kQuirePieceTerminator &&
                                            !(pieces[i].flags & kQuirePieceLineStart);
                 ++i)
                found.rect = UnionRect(found.rect, pieces[i].rect);
        }
        quire_unlock_memory(block.lines);
    }
    if (any && page)
        found.page = PageOfLine(d.Get(), found);
    return found;
}

// The bounds of the line holding the offset, as the engine finds them,
// read from its block's pieces when the block is built: the engine's own
// search brackets every look-up with the drawing device, which a built
// block does not need.
OVGenericRange<int> BuiltLineRange(quire_document_ref document, std::int32_t offset)
{
    {
        StLockedDocument d(document);
        offset = std::clamp(offset, 0, d->text_size);
        std::int32_t index = 0;
        const quire_text_block block =
            *quire_find_text_block(d.Get(), offset, &index, false, false);
        quire_unlock_memory(d->text_blocks);
        // A block with work left is built by the engine's own search.
        if (!(block.flags & kQuireBlockNeedsWork) && (block.flags & kQuireBlockBuilt) &&
            block.lines) {
            const auto* pieces =
                static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
            std::int32_t line = 0;
            std::int32_t next = 0;
            quire_piece_line_bounds(pieces, quire_get_memory_count(block.lines),
                                    offset - block.start, &line, &next);
            quire_unlock_memory(block.lines);
            return {block.start + line, block.start + next};
        }
    }
    std::int32_t start = 0;
    std::int32_t end = 0;
    quire_find_line_bounds(document, offset, &start, &end);
    return {start, end};
}

// Every line is broken again at the next build, not only those an edit
// touched: the engine's whole-text invalidation keeps lines it finds in
// place, which is wrong once the areas' widths change.
void InvalidateAllLines(quire_document_ref document)
{
    quire_invalidate_range(document, 0, quire_get_text_size(document));
}

// A block of the locked document, its lines built first when asked.
quire_text_block BlockAt(quire_document* d, std::int32_t index, bool build)
{
    if (build)
        return quire_built_block(d, index);
    const quire_text_block block =
        static_cast<quire_text_block*>(quire_lock_memory(d->text_blocks))[index];
    quire_unlock_memory(d->text_blocks);
    return block;
}

// The last page a block's lines reach.
std::int32_t LastPageOfBlock(quire_document* d, std::int32_t index, bool build)
{
    const quire_text_block block = BlockAt(d, index, build);
    std::int32_t page = 0;
    for (const LaidOutLine& line : LinesOf(d, block, true))
        page = std::max(page, line.page);
    return page;
}

// The number (from 1, as the engine numbers lines) of the line under a
// window point.
std::int32_t LineAtWindowPoint(quire_document_ref document, const quire_point& point)
{
    const std::int32_t offset = quire_point_to_offset(document, &point, nullptr);
    const bool numbering = quire_get_attributes(document) & kQuireNumbering;
    if (!numbering)
        quire_set_attributes(document, quire_get_attributes(document) | kQuireNumbering);
    const std::int32_t line = quire_line_number_at(document, offset, false);
    // Only the switch goes back: counting may set other bits.
    if (!numbering)
        quire_set_attributes(document, quire_get_attributes(document) & ~kQuireNumbering);
    return line;
}

bool IsSentenceEnd(char c)
{
    return c == '.' || c == '!' || c == '?';
}

// Whether a sentence ends after the ending character at the index: a blank,
// a return or the end of the text must follow it, so that "3.5" or "?!"
// go on.
bool EndsSentenceAt(const OVQuireText& text, std::int32_t index, std::int32_t length)
{
    if (!IsSentenceEnd(text.GetCharAt(index)))
        return false;
    if (index + 1 >= length)
        return true;
    const char next = text.GetCharAt(index + 1);
    return next == ' ' || next == '\r';
}

// Where the sentence that ends after the ending character at the index
// stops: after the blanks that follow it and a return right after them.
std::int32_t SentenceStopAfter(const OVQuireText& text, std::int32_t index, std::int32_t length)
{
    std::int32_t stop = index + 1;
    while (stop < length && text.GetCharAt(stop) == ' ')
        ++stop;
    if (stop < length && text.GetCharAt(stop) == '\r')
        ++stop;
    return stop;
}

// The text RefreshArea draws and what the draw covers; any other text, and
// every text at other times, draws its whole view. Drawing happens on the
// thread of the views only.
struct DrawArea
{
    const OVQuireText* text;
    OVGenericRect<int> area;
};
std::optional<DrawArea> gDrawArea;

} // namespace

// ---- Drawing ----

void OVQuireText::Draw(OVGraphics& graphics)
{
    OVDrawPrepper prepper(mDisplay, true);
    quire_document_ref document = GetQuireRef();
    // The graphics' context stands in for the device's only while drawing:
    // a view's painter does not outlive its paint event.
    void* context = GetQuireGraphicsContext(graphics);
    void* previous = context ? quire_set_device_context(document, context) : nullptr;
    try {
        if (gDrawArea && gDrawArea->text == this) {
            const quire_rect within = ToQuireRect(gDrawArea->area);
            quire_display_within(document, &within, kDrawErase);
        } else {
            quire_display_area(document, nullptr, nullptr, nullptr, nullptr, kDrawErase);
        }
        // Still on the graphics' context: what is drawn over the text lands
        // in the same picture.
        DidDraw();
    } catch (...) {
        if (context)
            quire_set_device_context(document, previous);
        throw;
    }
    if (context)
        quire_set_device_context(document, previous);
}

void OVQuireText::Refresh()
{
    OVDrawPrepper prepper(mDisplay, true);
    OVGraphics graphics = GetGraphics();
    Draw(graphics);
}

void OVQuireText::RefreshArea(const OVGenericRect<int>& area)
{
    const std::optional<DrawArea> outer = std::exchange(gDrawArea, DrawArea{this, area});
    try {
        Refresh();
    } catch (...) {
        gDrawArea = outer;
        throw;
    }
    gDrawArea = outer;
}

OVGenericRect<int> OVQuireText::GetDrawArea() const
{
    return gDrawArea && gDrawArea->text == this ? gDrawArea->area : GetViewBounds();
}

void OVQuireText::DrawAfterLockedWrites()
{
    if (IsLocked())
        return;
    OVDrawPrepper prepper(mDisplay, true);
    SetSelectionRange(OVRangeSpec(GetSelection()), false);
    StLockedDocument d(GetQuireRef());
    quire_redraw_text(d.Get(), 0, d->text_size, GetDrawMode(kDrawBits));
}

void OVQuireText::DrawAfterLockedWritesFrom(std::int32_t from)
{
    if (IsLocked())
        return;
    OVDrawPrepper prepper(mDisplay, true);
    SetSelectionRange(OVRangeSpec(GetSelection()), false);
    StLockedDocument d(GetQuireRef());
    const std::int16_t mode = GetDrawMode(kDrawBits);
    quire_redraw_text(d.Get(), std::clamp(from, 0, d->text_size), d->text_size, mode);
    // The writes drew nothing: pages they added or took away are drawn or
    // cleared here, as an edit that draws does.
    quire_check_page_count(d.Get(), mode);
}

void OVQuireText::DrawAfterLockedInsertFrom(std::int32_t from, std::int32_t at, std::int32_t length,
                                            const std::vector<ShownLine>& shown)
{
    if (IsLocked())
        return;
    // The first line after the insertion and those after it that stand
    // lower by the same height on the same page, as whole rows of pixels.
    const std::vector<ShownLine> now = ShownLinesFrom(*this, from);
    const OVGenericRect<int> view = GetViewBounds();
    const std::int32_t foot = view.mY + view.mHeight;
    const auto counterpart = [&](const ShownLine& line) -> const ShownLine* {
        const auto found = std::lower_bound(now.begin(), now.end(), line.mStart + length,
                                            [](const ShownLine& candidate, std::int32_t start) {
                                                return candidate.mStart < start;
                                            });
        return found != now.end() && found->mStart == line.mStart + length ? &*found : nullptr;
    };
    const auto first = std::find_if(shown.begin(), shown.end(),
                                    [at](const ShownLine& line) { return line.mStart > at; });
    const ShownLine* firstNow = first != shown.end() ? counterpart(*first) : nullptr;
    if (!firstNow || firstNow->mTop <= first->mTop || firstNow->mViewTop <= first->mViewTop ||
        first->mViewTop < view.mY || firstNow->mViewTop >= foot) {
        DrawAfterLockedWritesFrom(from);
        return;
    }
    const std::int32_t dy = firstNow->mTop - first->mTop;
    const std::int32_t viewDy = firstNow->mViewTop - first->mViewTop;
    const auto movedAlike = [&](const ShownLine& line) {
        const ShownLine* moved = counterpart(line);
        return moved && moved->mTop - line.mTop == dy && moved->mBottom - line.mBottom == dy &&
               moved->mLeft == line.mLeft && moved->mViewTop - line.mViewTop == viewDy &&
               moved->mViewBottom - line.mViewBottom == viewDy;
    };
    const auto stands = [&](const ShownLine& line) {
        const ShownLine* moved = counterpart(line);
        return moved && moved->mTop == line.mTop && moved->mBottom == line.mBottom &&
               moved->mLeft == line.mLeft;
    };
    std::optional<std::size_t> last;
    std::int32_t pageBottom = foot;
    // Further down, runs of lines that each moved alike on a page of their
    // own (the lines a Return pushes over a page break push those of the
    // next page down too): the rows of pixels [top, bottom) that would move
    // by dy.
    struct Rows
    {
        std::int32_t top;
        std::int32_t bottom;
        std::int32_t dy;
    };
    std::vector<Rows> lower;
    {
        StLockedDocument d(GetQuireRef());
        quire_point pageOffset{};
        const auto pageOf = [&](const ShownLine& line, quire_point* offset) {
            const quire_point corner{line.mTop, line.mLeft};
            return quire_page_of_point(d.Get(), &corner, offset, nullptr, nullptr, nullptr, false);
        };
        auto line = first;
        while (line != shown.end() && movedAlike(*line))
            ++line;
        // Lines stand in page order: the first and the last on one page
        // before and after, and so all between.
        const std::int32_t page = pageOf(*first, &pageOffset);
        if (line != first && pageOf(*firstNow, nullptr) == page) {
            for (--line; line != first && (pageOf(*line, nullptr) != page ||
                                           pageOf(*counterpart(*line), nullptr) != page);
                 --line) {
            }
            last = static_cast<std::size_t>(line - shown.begin());
        }
        if (last) {
            for (std::size_t i = *last + 1; i < shown.size() && shown[i].mViewTop < foot;) {
                const ShownLine* moved = counterpart(shown[i]);
                const std::int32_t runPage = moved ? pageOf(shown[i], nullptr) : -1;
                if (!moved || moved->mViewTop <= shown[i].mViewTop ||
                    pageOf(*moved, nullptr) != runPage) {
                    ++i;
                    continue;
                }
                const std::int32_t runDy = moved->mTop - shown[i].mTop;
                const std::int32_t runViewDy = moved->mViewTop - shown[i].mViewTop;
                std::size_t end = i + 1;
                std::size_t runLast = i;
                for (; end < shown.size() && shown[end].mViewTop < foot; ++end) {
                    const ShownLine& next = shown[end];
                    const ShownLine* nextMoved = counterpart(next);
                    if (!nextMoved || nextMoved->mTop - next.mTop != runDy ||
                        nextMoved->mBottom - next.mBottom != runDy ||
                        nextMoved->mLeft != next.mLeft ||
                        nextMoved->mViewTop - next.mViewTop != runViewDy ||
                        nextMoved->mViewBottom - next.mViewBottom != runViewDy)
                        break;
                    if (pageOf(next, nullptr) == runPage && pageOf(*nextMoved, nullptr) == runPage)
                        runLast = end;
                }
                const bool alike = moved->mBottom - shown[i].mBottom == runDy &&
                                   moved->mLeft == shown[i].mLeft &&
                                   moved->mViewBottom - shown[i].mViewBottom == runViewDy;
                const std::int32_t bottom = std::min(shown[runLast].mViewBottom, foot - runViewDy);
                if (alike && bottom > shown[i].mViewTop)
                    lower.push_back({shown[i].mViewTop, bottom, runViewDy});
                i = alike ? runLast + 1 : i + 1;
            }
        }
        quire_rect pageRect{};
        quire_get_record(d->page_area, 0, &pageRect);
        quire_offset_rect(&pageRect, pageOffset.h - d->display_offset.h,
                          pageOffset.v - d->display_offset.v);
        if (d->scaling.factor) {
            const quire_point shift{-d->display_offset.v, -d->display_offset.h};
            quire_scale_rect(&d->scaling, &shift, &pageRect);
        }
        pageBottom = std::min(pageRect.bottom, foot);
    }
    if (!last) {
        DrawAfterLockedWritesFrom(from);
        return;
    }
    // Moved lines that reach the view's foot leave nothing below them to
    // paint; else what follows them stands where it stood, on later pages:
    // the page break is the one it was, and below the moved lines only a
    // mark that follows the last of them may have moved. The lines shown
    // reach past the view's foot, or the text's end.
    const ShownLine& lastMoved = shown[*last];
    const std::int32_t below = lastMoved.mViewBottom + viewDy;
    // Whether lines below the moved ones, in view, did not all stand.
    bool paintsBelow = false;
    if (below < foot) {
        const bool whole = !shown.empty() && (shown.back().mViewTop >= foot ||
                                              shown.back().mStart + length >= GetTextLength() - 1);
        if (!whole) {
            DrawAfterLockedWritesFrom(from);
            return;
        }
        paintsBelow = !std::all_of(shown.begin() + static_cast<std::ptrdiff_t>(*last) + 1,
                                   shown.end(), stands);
    }
    if (paintsBelow) {
        // Lines went over a page break. The lowest run of lines that moved
        // alike on their page, down to the foot, moves as pixels; what lies
        // above it from the Return's paragraph down is painted, as one strip
        // across the page break, so that each page there is decorated once.
        const Rows* rows = lower.empty() ? nullptr : &lower.back();
        const std::int32_t top = std::max(shown.front().mViewTop, view.mY);
        if (!rows || rows->bottom + rows->dy < foot ||
            !mPaintSurface.MoveShownRows(rows->top, rows->bottom, rows->dy)) {
            DrawAfterLockedWritesFrom(from);
            return;
        }
        mPaintSurface.Invalidate(
            OVGenericRect<int>(view.mX, top, view.mWidth, rows->top + rows->dy - top));
        OVDrawPrepper prepper(mDisplay, true);
        SetSelectionRange(OVRangeSpec(GetSelection()), false);
        StLockedDocument d(GetQuireRef());
        quire_check_page_count(d.Get(), GetDrawMode(kDrawBits));
        return;
    }
    const std::int32_t rowsEnd = std::min(lastMoved.mViewBottom, foot - viewDy);
    if (rowsEnd <= first->mViewTop ||
        !mPaintSurface.MoveShownRows(first->mViewTop, rowsEnd, viewDy)) {
        DrawAfterLockedWritesFrom(from);
        return;
    }
    {
        OVDrawPrepper prepper(mDisplay, true);
        SetSelectionRange(OVRangeSpec(GetSelection()), false);
        StLockedDocument d(GetQuireRef());
        const std::int16_t mode = GetDrawMode(kDrawBits);
        quire_redraw_text(d.Get(), std::clamp(from, 0, d->text_size),
                          std::clamp(firstNow->mStart, 0, d->text_size), mode);
        quire_check_page_count(d.Get(), mode);
    }
    const std::int32_t markEnd = std::min(pageBottom, below + viewDy);
    if (below < markEnd)
        mPaintSurface.Invalidate(OVGenericRect<int>(view.mX, below, view.mWidth, markEnd - below));
}

void OVQuireText::Invalidate()
{
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    mPaintSurface.Invalidate(mPaintSurface.GetBounds());
}

void OVQuireText::InvalidateView()
{
    Invalidate();
    // The text draws through one pane; another pane of it shows the same
    // characters and must not keep their old look.
    PostNotification(kTextLookChangedNotification);
}

void OVQuireText::InvalidateRange(const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    quire_invalidate_range(GetQuireRef(), r.mStart, r.mEnd);
}

std::int32_t OVQuireText::CalcTextHeight()
{
    quire_document_ref document = GetQuireRef();
    const bool wasSet = quire_get_attributes(document) & kCalcHeightAttribute;
    const auto restore = [&] {
        // Only the switch goes back: building the lines sets bits of its own.
        if (!wasSet)
            quire_set_attributes(document, quire_get_attributes(document) & ~kCalcHeightAttribute);
    };
    quire_set_attributes(document, quire_get_attributes(document) | kCalcHeightAttribute);
    std::int32_t bottom = 0;
    try {
        InvalidateAllLines(document);
        StLockedDocument d(document);
        bottom = BlockAt(d.Get(), quire_get_memory_count(d->text_blocks) - 1, true).bounds.bottom;
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return bottom;
}

std::int32_t OVQuireText::MeasureLayoutExtent()
{
    return CalcTextHeight();
}

// ---- Paint surface and wrap rectangle ----

OVPaintSurface OVQuireText::GetPaintSurface() const
{
    return mPaintSurface;
}

void OVQuireText::SetPaintSurface(const OVPaintSurface& surface, std::int32_t force)
{
    if (surface == mPaintSurface && !force)
        return;
    // The surface left keeps the place the text showed in it, whatever road
    // scrolled it there, so that binding it again shows that place.
    if (mPaintSurface.IsAttached())
        mPaintSurface.SetOrigin(GetScrollPosition());
    quire_document_ref document = GetQuireRef();
    quire_scaling scaling{};
    quire_get_scaling(document, &scaling);
    if (surface.IsAttached()) {
        const quire_device device = QuireDeviceFromSurface(surface);
        quire_set_device(document, &device);
        // Measured against the engine's own vis area, not the surface held
        // before: a detached one (a closed view's, put back after a draw)
        // never gave the engine its bounds.
        const OVGenericRect<int> bounds = surface.GetBounds();
        quire_rect vis{};
        quire_get_area_bounds(document, nullptr, &vis);
        if (bounds != FromQuireRect(vis)) {
            SetVisRect(bounds);
            quire_set_scroll_params(document, kScrollUnit, kScrollUnit, 0,
                                    static_cast<std::int16_t>(bounds.mHeight / 3));
        }
        if (surface.GetOrigin() != GetScrollPosition())
            OVQuireTextScroller::ScrollDocumentTo(document, surface.GetOrigin(), kDrawNone);
        mPaintSurface = surface;
        UpdateWrapRect();
    } else {
        // A device of the document's own on the default device's context:
        // the engine's default device stays the globals'.
        quire_globals* globals = quire_get_globals(document);
        quire_device device{};
        quire_init_device(globals, globals->default_device.context, 0, &device);
        device.resolution[0] = globals->default_device.resolution[0];
        device.resolution[1] = globals->default_device.resolution[1];
        quire_set_device(document, &device);
        mPaintSurface = surface;
    }
    quire_set_scaling(document, &scaling, kDrawNone);
}

void OVQuireText::DetachPaintSurface()
{
    SetPaintSurface(OVPaintSurface(), 0);
}

OVGenericRect<int> OVQuireText::GetViewBounds() const
{
    return mPaintSurface.GetBounds();
}

OVGenericPoint<int> OVQuireText::LocalToScreen(const OVGenericPoint<int>& point) const
{
    return mPaintSurface.LocalToScreen(point);
}

OVGenericPoint<int> OVQuireText::ScreenToLocal(const OVGenericPoint<int>& point) const
{
    return mPaintSurface.ScreenToLocal(point);
}

OVGenericPoint<int> OVQuireText::LocalToWindow(const OVGenericPoint<int>& point) const
{
    return mPaintSurface.LocalToWindow(point);
}

OVGenericPoint<int> OVQuireText::WindowToLocal(const OVGenericPoint<int>& point) const
{
    return mPaintSurface.WindowToLocal(point);
}

OVGenericRect<int> OVQuireText::GetWrapRect() const
{
    quire_rect page{};
    quire_get_area_bounds(GetQuireRef(), &page, nullptr);
    return FromQuireRect(page);
}

void OVQuireText::SetWrapRect(const OVGenericRect<int>& rect)
{
    const OVGenericRect<int> current = GetWrapRect();
    if (rect == current)
        return;
    quire_document_ref document = GetQuireRef();
    if (rect.mWidth != current.mWidth || rect.mHeight != current.mHeight) {
        const quire_rect r = ToQuireRect(rect);
        quire_shape page = quire_new_shape(quire_get_globals(document)->memory_globals, &r);
        quire_set_areas(document, nullptr, page, nullptr);
        quire_dispose_shape(page);
        InvalidateAllLines(document);
        return;
    }
    quire_offset_areas(document, rect.mX - current.mX, rect.mY - current.mY, true, false, false);
    // Selecting again makes the engine place the caret and highlight on the
    // moved areas.
    const OVGenericRange<int> selection = GetSelection();
    const bool moving = mMovingWrapRect;
    mMovingWrapRect = true;
    try {
        Lock();
        SetSelectionRange(OVRangeSpec(selection.mStart), false);
        Unlock(false);
        SetSelectionRange(OVRangeSpec(selection), false);
    } catch (...) {
        mMovingWrapRect = moving;
        throw;
    }
    mMovingWrapRect = moving;
}

void OVQuireText::SetVisRect(const OVGenericRect<int>& rect)
{
    quire_document_ref document = GetQuireRef();
    const quire_rect r = ToQuireRect(rect);
    quire_shape vis = quire_new_shape(quire_get_globals(document)->memory_globals, &r);
    quire_set_areas(document, vis, nullptr, nullptr);
    quire_dispose_shape(vis);
}

void OVQuireText::UpdateWrapRect()
{
    if (mMovingWrapRect)
        return;
    if (mData.mWrapTextInVisRect)
        SetWrapRect(mPaintSurface.GetBounds());
    if (mData.mCenterWrapInVisRect) {
        const std::int32_t scale = std::max(GetScale(), 1);
        const std::int32_t width = mPaintSurface.GetBounds().mWidth * kQuireActualSizeScale / scale;
        OVGenericRect<int> wrap = GetWrapRect();
        if (wrap.mWidth < width)
            wrap.mX = (width - wrap.mWidth) / 2;
        else
            wrap.mX = 0;
        SetWrapRect(wrap);
    }
}

// ---- Scrolling ----

void OVQuireText::ScrollToSelection()
{
    mScroller->ScrollToSelection();
    mPaintSurface.SetOrigin(GetScrollPosition());
}

void OVQuireText::ScrollToCaret()
{
    mScroller->ScrollToCaret();
}

void OVQuireText::ScrollToTypedCaret()
{
    mScroller->ScrollToTypedCaret();
}

bool OVQuireText::CanScroll() const
{
    return mScroller->CanScroll();
}

void OVQuireText::SetCanScroll(bool canScroll)
{
    mScroller->SetCanScroll(canScroll);
}

bool OVQuireText::CanAutoScroll() const
{
    return mScroller->CanAutoScroll();
}

void OVQuireText::SetCanAutoScroll(bool canAutoScroll)
{
    mScroller->SetCanAutoScroll(canAutoScroll);
}

void OVQuireText::ScrollRangeIntoView(int mode, const OVRangeSpec& range)
{
    mScroller->ScrollRangeIntoView(mode, range);
}

void OVQuireText::ScrollByUnits(std::int32_t h, std::int32_t v)
{
    mScroller->ScrollByUnits(h, v);
    mPaintSurface.SetOrigin(GetScrollPosition());
    PostTextEvent(OVTextEvent::kScrolled, 0);
    PostNotification(kScrollPositionChangedNotification);
}

void OVQuireText::ScrollBy(std::int32_t dx, std::int32_t dy)
{
    mScroller->ScrollBy(dx, dy);
    mPaintSurface.SetOrigin(GetScrollPosition());
    PostNotification(kScrollPositionChangedNotification);
}

void OVQuireText::ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range)
{
    mScroller->ScrollRectIntoView(rect, range);
}

OVGenericPoint<int> OVQuireText::GetScrollPosition() const
{
    return mScroller->GetScrollPosition();
}

void OVQuireText::ScrollTo(const OVGenericPoint<int>& point)
{
    mScroller->ScrollTo(point);
}

void OVQuireText::SetScrollPosition(const OVGenericPoint<int>& point)
{
    mScroller->SetScrollPosition(point);
}

OVGenericPoint<int> OVQuireText::GetScrollMax() const
{
    return mScroller->GetScrollMax();
}

std::int32_t OVQuireText::GetVerticalScrollStep() const
{
    return mScroller->GetVerticalScrollStep();
}

std::int32_t OVQuireText::GetHorizontalScrollStep() const
{
    return mScroller->GetHorizontalScrollStep();
}

void OVQuireText::AutoScrollToPoint(const OVGenericPoint<int>&) {}

// ---- Pages and lines ----

std::int32_t OVQuireText::GetPageOfOffset(const OVTextPosition& position, bool layOut)
{
    return LineAt(GetQuireRef(), GetOffset(position), layOut, true).page;
}

std::int32_t OVQuireText::GetPageCount(bool layOutAll)
{
    quire_document_ref document = GetQuireRef();
    if (layOutAll) {
        quire_build_lines_at(document, GetTextLength(), false);
        // The rules, placing a block, may mark one before it again; the
        // blocks after that one stand only once it is placed.
        for (int pass = 0; pass < kLayOutAllPasses; ++pass)
            if (quire_continue_layout(document, INT64_MAX))
                break;
    }
    StLockedDocument d(document);
    return LastPageOfBlock(d.Get(), quire_get_memory_count(d->text_blocks) - 1, layOutAll) + 1;
}

void OVQuireText::LayOutTo(const OVTextPosition& position)
{
    quire_build_lines_at(GetQuireRef(), GetOffset(position), false);
}

bool OVQuireText::ContinueLayout(std::int64_t lines)
{
    return quire_continue_layout(GetQuireRef(), lines);
}

bool OVQuireText::LayOutThroughPage(std::int32_t page)
{
    StLockedDocument d(GetQuireRef());
    return FirstBlockReachingPage(d.Get(), page) < quire_get_memory_count(d->text_blocks);
}

std::int32_t OVQuireText::GetPageFromLabel(const std::string& label)
{
    errno = 0;
    const long value = std::strtol(label.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN + 1L)
        return -1;
    return static_cast<std::int32_t>(value) - 1;
}

std::string OVQuireText::GetPageLabel(const OVTextPosition& position, bool layOut)
{
    return std::to_string(GetPageOfOffset(position, layOut) + 1);
}

std::string OVQuireText::GetPageLabelForIndex(std::int32_t page, bool)
{
    return std::to_string(page + 1);
}

OVGenericRect<int> OVQuireText::GetLineRect(bool inView, bool scaled,
                                            const OVTextPosition& position) const
{
    quire_document_ref document = GetQuireRef();
    OVGenericRect<int> rect =
        FromQuireRect(LineAt(document, GetOffset(position), true, false).rect);
    if (rect.mHeight == 0)
        rect.mHeight = 1;
    if (inView) {
        const OVGenericPoint<int> scroll = GetScrollPosition();
        rect.mX -= scroll.mX;
        rect.mY -= scroll.mY;
    }
    return scaled ? ScaleRectToScreen(document, rect) : rect;
}

int OVQuireText::SumLineHeights(const OVGenericRange<int>& range) const
{
    quire_document_ref document = GetQuireRef();
    const std::int32_t documentEnd = GetDocumentRange().mEnd;
    int sum = 0;
    for (std::int32_t i = range.mStart; i <= range.mEnd;) {
        const OVGenericRect<int> rect = FromQuireRect(LineAt(document, i, true, false).rect);
        sum += rect.mHeight == 0 ? 1 : rect.mHeight;
        // The step of the line range specification: past the line's return,
        // or past the text's end on a last line without one.
        // Inside the text a paragraph holds its offset; only at the end can
        // it be empty.
        std::int32_t next = 0;
        const OVGenericRange<int> paragraph =
            i < documentEnd ? OVGenericRange<int>(i, i + 1) : GetParagraphRange(i);
        if (paragraph.mEnd <= paragraph.mStart) {
            next = paragraph.mEnd + 1;
        } else {
            // The end of the text belongs to the last line.
            const std::int32_t position = i > 0 && i == documentEnd ? i - 1 : i;
            const OVGenericRange<int> line = BuiltLineRange(document, position);
            if (line.mEnd <= line.mStart)
                next = line.mEnd + 1;
            else if (line.mEnd != documentEnd || GetCharAt(line.mEnd - 1) == '\r')
                next = line.mEnd;
            else
                next = line.mEnd + 1;
        }
        i = std::max(next, i + 1);
    }
    return sum;
}

bool OVQuireText::IsLaidOut(const OVGenericRange<int>& range) const
{
    return quire_is_range_laid_out(GetQuireRef(), range.mStart, range.mEnd);
}

OVGenericRect<int> OVQuireText::GetCaretRect(bool inView, bool scaled,
                                             const OVTextPosition& position) const
{
    quire_rect r{};
    quire_get_char_rect(GetQuireRef(), GetOffset(position), inView, scaled, &r);
    // The caret is the character's leading edge.
    r.right = r.left + 1;
    return FromQuireRect(r);
}

OVGenericRect<int> OVQuireText::GetCaretRectInView(const OVTextPosition& position) const
{
    return GetCaretRect(true, true, position);
}

OVGenericRect<int> OVQuireText::GetCharRect(const OVTextPosition& position) const
{
    quire_rect r{};
    quire_get_char_rect(GetQuireRef(), GetOffset(position), false, true, &r);
    return FromQuireRect(r);
}

int OVQuireText::GetBaselineAboveLineBottom(const OVTextPosition& position) const
{
    quire_rect r{};
    return quire_get_char_rect(GetQuireRef(), GetOffset(position), false, false, &r);
}

OVGenericRect<int> OVQuireText::GetRangeBounds(const OVRangeSpec& range, bool inView,
                                               bool scaled) const
{
    quire_document_ref document = GetQuireRef();
    const OVGenericRange<int> r = GetRange(range);
    const quire_text_range pair{r.mStart, std::max(r.mStart, r.mEnd)};
    quire_memory_ref list = quire_new_memory_from_bytes(quire_get_globals(document)->memory_globals,
                                                        &pair, sizeof pair, 1);
    quire_rect bounds{};
    try {
        quire_get_range_bounds(document, list, inView, scaled, &bounds);
    } catch (...) {
        quire_dispose_memory(list);
        throw;
    }
    quire_dispose_memory(list);
    return FromQuireRect(bounds);
}

OVGenericRect<int> OVQuireText::UnscaleRect(const OVGenericRect<int>& rect) const
{
    return ScaleRectToDocument(GetQuireRef(), rect);
}

std::int32_t OVQuireText::GetOffsetAtViewPoint(const OVGenericPoint<int>& point) const
{
    const quire_point at = ToQuirePoint(point);
    return quire_point_to_offset(GetQuireRef(), &at, nullptr);
}

std::int32_t OVQuireText::GetFocusOffset() const
{
    return GetReferenceOffset();
}

std::int32_t OVQuireText::GetReferenceOffset() const
{
    const OVGenericRange<int> selection = GetSelection();
    const OVGenericRange<int> visible = GetVisibleRange();
    if (selection.mStart <= visible.mEnd && selection.mEnd >= visible.mStart)
        return selection.mStart;
    const OVGenericRect<int> view = GetViewBounds();
    return GetOffsetAtViewPoint({0, view.mY + view.mHeight / 2});
}

std::int32_t OVQuireText::GetLineAtViewTop() const
{
    quire_rect vis{};
    quire_get_area_bounds(GetQuireRef(), nullptr, &vis);
    return LineAtWindowPoint(GetQuireRef(), {vis.top, vis.left});
}

std::int32_t OVQuireText::GetLineAtViewBottom() const
{
    quire_rect vis{};
    quire_get_area_bounds(GetQuireRef(), nullptr, &vis);
    // The bottom edge itself belongs to whatever lies below the view.
    return LineAtWindowPoint(GetQuireRef(), {std::max(vis.bottom - 1, vis.top), vis.left});
}

// ---- Embedded objects ----

OVEmbeddedRef OVQuireText::GetEmbeddedRefAt(const OVTextPosition& position) const
{
    const std::int32_t offset = GetOffset(position);
    if (offset < 0 || offset >= GetTextLength())
        return EmptyRef();
    const std::int32_t range[2] = {offset, offset + 1};
    quire_style_info style{};
    quire_style_info mask{};
    quire_get_style_info(GetQuireRef(), range, false, &style, &mask);
    return RefOfItem(style.embed_ref);
}

quire_memory_ref OVQuireText::NewEngineItem(OVEmbeddedRef& ref)
{
    quire_document_ref document = GetQuireRef();
    quire_memory_ref block = SerializeToEngineMemory(ref);
    const std::string data(static_cast<const char*>(quire_lock_memory(block)),
                           static_cast<std::size_t>(quire_get_memory_byte_size(block)));
    quire_unlock_memory(block);
    quire_dispose_memory(block);
    quire_memory_ref item =
        quire_new_embed_ref(quire_get_globals(document), OVEmbeddedRef::kQuireEmbedType,
                            data.data(), static_cast<std::int32_t>(data.size()), kProgramItemFlags,
                            kProgramItemDescent, ref.GetObjectID(), false);
    try {
        OVGraphics graphics = GetGraphics();
        const OVGenericDimension<int> size = ref.GetSize(graphics);
        const std::int32_t descent = ref.GetDescent(graphics);
        auto* record = static_cast<quire_embed_record*>(quire_lock_memory(item));
        record->width = size.mWidth;
        record->height = size.mHeight;
        record->descent = descent;
        quire_unlock_memory(item);
    } catch (...) {
        quire_dispose_embed_ref(item);
        throw;
    }
    return item;
}

void OVQuireText::InsertEmbeddedRefs(
    const std::vector<std::pair<std::int32_t, OVEmbeddedRef*>>& items)
{
    if (items.empty())
        return;
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    std::vector<quire_embed_insertion> inserted;
    inserted.reserve(items.size());
    try {
        for (const auto& [offset, ref] : items)
            inserted.push_back({offset, NewEngineItem(*ref)});
    } catch (...) {
        for (const quire_embed_insertion& item : inserted)
            quire_dispose_embed_ref(item.record);
        throw;
    }
    // The paragraph runs follow the insertions once they are all told: told
    // one at a time, each would move every run after it.
    std::vector<std::int32_t> told;
    told.reserve(items.size());
    mInsertionsTold = &told;
    // No clearing of the undo history: a save puts these items in and takes
    // them out again (RemoveEmbeddedRefs), leaving the text as it found it.
    try {
        quire_insert_embeds(GetQuireRef(), inserted.data(),
                            static_cast<std::int32_t>(inserted.size()), 0, QuireEmbedCallback, 0);
    } catch (...) {
        mInsertionsTold = nullptr;
        if (OVAbstractParagraphDataMgr* manager = GetParagraphDataMgr())
            manager->TextsInserted(told, kEmbeddedItemLength);
        throw;
    }
    mInsertionsTold = nullptr;
    if (OVAbstractParagraphDataMgr* manager = GetParagraphDataMgr())
        manager->TextsInserted(told, kEmbeddedItemLength);
}

void OVQuireText::RemoveEmbeddedRefs(const std::vector<std::int32_t>& offsets)
{
    if (offsets.empty())
        return;
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    // The paragraph runs follow the deletions once they are all made: told one
    // at a time, each would move every run after it and fit them to a text
    // that has already lost the items still to come.
    std::vector<std::int32_t> told;
    told.reserve(offsets.size());
    mDeletionsTold = &told;
    try {
        quire_delete_pairs(GetQuireRef(), offsets.data(),
                           static_cast<std::int32_t>(offsets.size()));
    } catch (...) {
        mDeletionsTold = nullptr;
        throw;
    }
    mDeletionsTold = nullptr;
    // Where each deletion lies in the text as it now stands: before it by
    // as many as were told after it at offsets before it.
    const bool ascending = std::is_sorted(told.begin(), told.end());
    std::vector<std::int32_t> now(told);
    if (!ascending) {
        for (std::size_t k = 0; k < told.size(); ++k)
            for (std::size_t j = k + 1; j < told.size(); ++j)
                now[k] -= told[j] < told[k] ? kEmbeddedItemLength : 0;
        std::sort(now.begin(), now.end());
    }
    if (OVAbstractParagraphDataMgr* manager = GetParagraphDataMgr())
        manager->TextsDeleted(now, kEmbeddedItemLength);
}

void OVQuireText::InsertEmbeddedRef(OVEmbeddedRef& ref, const OVTextPosition& position, bool undo)
{
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    const OVGenericRange<int> selection = GetSelection();
    if (selection.mEnd > selection.mStart)
        DeleteText(OVRangeSpec(selection));

    quire_document_ref document = GetQuireRef();
    quire_memory_ref item = NewEngineItem(ref);
    try {
        const std::int32_t offset = GetOffset(position);
        // Kind 4 carries the inserted length and its offset in place of the
        // key and text.
        if (undo)
            OVUndoable::TrackEdit(
                this, kUndoReplace, reinterpret_cast<const OVKey*>(static_cast<std::intptr_t>(2)),
                reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(offset)));
        WillChangeText();
        quire_insert_embed(document, item, offset, 0, QuireEmbedCallback, 0,
                           GetDrawMode(kDrawBits));
    } catch (...) {
        quire_dispose_embed_ref(item);
        throw;
    }
}

OVEmbeddedRef OVQuireText::FindEmbeddedRefOfType(bool backwards, std::int32_t& offset,
                                                 std::int32_t type) const
{
    const std::int32_t length = GetTextLength();
    while (true) {
        const std::int32_t from = offset;
        OVEmbeddedRef ref = mExamine.FindEmbedFrom(backwards, offset);
        if (offset < 0)
            return EmptyRef();
        if (ref.GetType() == type)
            return ref;
        // Backwards, the next search ends before the item just found; an
        // answer that does not move on ends the search.
        if (backwards ? offset >= from : offset < from) {
            offset = -1;
            return EmptyRef();
        }
        if (!backwards)
            offset = std::min(offset + 2, length);
    }
}

OVEmbeddedRef OVQuireText::FindEmbeddedRefOfTypeBefore(std::int32_t& offset, std::int32_t type,
                                                       std::int32_t limit) const
{
    const std::int32_t length = GetTextLength();
    while (true) {
        const std::int32_t from = offset;
        OVEmbeddedRef ref = mExamine.FindEmbedFromBefore(offset, limit);
        if (offset < 0)
            return EmptyRef();
        if (ref.GetType() == type)
            return ref;
        if (offset < from) {
            offset = -1;
            return EmptyRef();
        }
        offset = std::min(offset + 2, length);
    }
}

OVEmbeddedRef OVQuireText::FindEmbeddedRefInRange(bool last, const OVRangeSpec& range,
                                                  std::int32_t type) const
{
    const std::int32_t length = GetTextLength();
    OVGenericRange<int> searched = GetRange(range);
    if (searched.mStart >= length)
        return EmptyRef();
    if (searched.mEnd >= length)
        searched.mEnd = length - 1;
    while (searched.mEnd - searched.mStart >= 2) {
        OVGenericRange<int> probe = searched;
        OVEmbeddedRef ref = mExamine.FindEmbedInRange(last, probe);
        const std::int32_t at = last ? probe.mEnd : probe.mStart;
        // None left, or an answer outside what was searched.
        if (at < searched.mStart || at >= searched.mEnd)
            break;
        if (ref.GetType() == type)
            return ref;
        if (last)
            searched.mEnd = at;
        else
            searched.mStart = at + 2;
    }
    return EmptyRef();
}

OVEmbeddedRef OVQuireText::FindNextEmbed(std::int32_t& offset, std::int32_t type,
                                         std::int32_t mask) const
{
    return FindNextEmbedBefore(offset, type, mask, GetTextLength());
}

OVEmbeddedRef OVQuireText::FindNextEmbedBefore(std::int32_t& offset, std::int32_t type,
                                               std::int32_t mask, std::int32_t limit) const
{
    quire_document_ref document = GetQuireRef();
    const std::int32_t length = GetTextLength();
    while (offset < length) {
        // Items whose caller value carries every bit of the mask; every item
        // for a mask of 0.
        quire_memory_ref item = quire_find_next_embed_before(document, &offset, limit, mask, mask);
        if (!item)
            break;
        OVEmbeddedRef ref = RefOfItem(item);
        if (ref.GetType() == type)
            return ref;
        offset += 2;
    }
    offset = length;
    return EmptyRef();
}

OVEmbeddedRef OVQuireText::GetEmbeddedRefAtPoint(const OVGenericPoint<int>& point) const
{
    const quire_point at = ToQuirePoint(point);
    std::int32_t offset = 0;
    return RefOfItem(quire_embed_at_point(GetQuireRef(), &at, &offset, nullptr, false));
}

// ---- Sentences ----

OVSentence OVQuireText::GetSentenceAt(const OVTextPosition& position) const
{
    const std::int32_t length = GetTextLength();
    const std::int32_t offset = std::clamp(GetOffset(position), 0, length);

    // Back to the nearest sentence end at or before the offset.
    std::int32_t start = 0;
    for (std::int32_t i = std::min(offset, length) - 1; i >= 0; --i) {
        const char c = GetCharAt(i);
        if (c == '\r') {
            start = i + 1;
            break;
        }
        if (EndsSentenceAt(*this, i, length)) {
            const std::int32_t stop = SentenceStopAfter(*this, i, length);
            if (stop <= offset) {
                start = stop;
                break;
            }
        }
    }

    // On to the first sentence end after the start that passes the offset.
    std::int32_t end = length;
    for (std::int32_t i = start; i < length; ++i) {
        const char c = GetCharAt(i);
        if (c == '\r') {
            end = i + 1;
            break;
        }
        if (EndsSentenceAt(*this, i, length)) {
            end = SentenceStopAfter(*this, i, length);
            break;
        }
    }
    return OVSentence(GetText(OVRangeSpec(start, end), false, false), start);
}

// ---- Hooks for subclasses ----

bool OVQuireText::HitTestParagraphMarks(const OVGenericPoint<int>&, std::int32_t)
{
    return false;
}

void OVQuireText::TrackParagraphMarks(const OVGenericPoint<int>&) {}

void OVQuireText::EndParagraphMarkTracking() {}

std::int32_t OVQuireText::DrawPageDecoration(OVGraphics&, std::int32_t, const OVGenericRect<int>&,
                                             bool)
{
    return 0;
}

void OVQuireText::DidDraw() {}

std::string OVQuireText::GetWatermark() const
{
    return {};
}

void OVQuireText::SetWatermark(const std::string&, bool) {}

// ---- Line places ----

std::vector<LinePlace> LinePlacesUpTo(const OVQuireText& text, std::int32_t offset,
                                      std::int32_t count)
{
    std::vector<LinePlace> places;
    StLockedDocument d(text.GetQuireRef());
    offset = std::clamp(offset, 0, d->text_size);
    std::int32_t index = 0;
    quire_find_text_block(d.Get(), offset, &index, false, false);
    quire_unlock_memory(d->text_blocks);
    // From the offset's block back, the last lines first, up to a block
    // still to lay out: what it shows is not known without laying it out.
    for (; index >= 0 && static_cast<std::int32_t>(places.size()) < count; --index) {
        const quire_text_block block = BlockAt(d.Get(), index, false);
        if ((block.flags & kQuireBlockNeedsWork) || !(block.flags & kQuireBlockBuilt))
            break;
        const std::vector<LaidOutLine> lines = LinesOf(d.Get(), block, false);
        for (auto line = lines.rbegin();
             line != lines.rend() && static_cast<std::int32_t>(places.size()) < count; ++line) {
            const std::int32_t start = block.start + line->start;
            if (start <= offset)
                places.push_back({start, line->corner.v, line->corner.h});
        }
    }
    std::reverse(places.begin(), places.end());
    return places;
}

std::vector<ShownLine> ShownLinesFrom(const OVQuireText& text, std::int32_t offset)
{
    std::vector<ShownLine> shown;
    const OVGenericRect<int> view = text.GetViewBounds();
    StLockedDocument d(text.GetQuireRef());
    offset = std::clamp(offset, 0, d->text_size);
    std::int32_t index = 0;
    quire_find_text_block(d.Get(), offset, &index, false, false);
    quire_unlock_memory(d->text_blocks);
    const std::int32_t blocks = quire_get_memory_count(d->text_blocks);
    const quire_point shift{-d->display_offset.v, -d->display_offset.h};
    const auto add = [&](std::int32_t start, const quire_rect& rect, std::int32_t left) {
        quire_rect inView = rect;
        quire_offset_rect(&inView, shift.h, shift.v);
        if (d->scaling.factor)
            quire_scale_rect(&d->scaling, &shift, &inView);
        shown.push_back({start, rect.top, rect.bottom, left, inView.top, inView.bottom});
        return inView.top < view.mY + view.mHeight;
    };
    // Only the pieces from the offset's line down to the view's foot are
    // walked.
    bool first = true;
    for (; index < blocks; ++index) {
        const quire_text_block block = BlockAt(d.Get(), index, false);
        if ((block.flags & kQuireBlockNeedsWork) || !(block.flags & kQuireBlockBuilt) ||
            !block.lines)
            break;
        const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
        const std::int32_t count = quire_get_memory_count(block.lines);
        std::int32_t i = 0;
        if (first) {
            i = std::max(quire_line_start_piece(pieces, count, offset - block.start), 0);
            first = false;
        }
        std::optional<LaidOutLine> line;
        bool more = true;
        for (; i < count && pieces[i].flags != kQuirePieceTerminator && more; ++i) {
            const quire_line_piece& piece = pieces[i];
            if (!line || (piece.flags & kQuirePieceLineStart)) {
                if (line)
                    more = add(block.start + line->start, line->rect, line->corner.h);
                line = LaidOutLine{piece.start, {piece.rect.top, piece.rect.left}, piece.rect, 0};
            } else {
                line->rect = UnionRect(line->rect, piece.rect);
            }
        }
        if (line && more)
            more = add(block.start + line->start, line->rect, line->corner.h);
        quire_unlock_memory(block.lines);
        if (!more)
            break;
    }
    return shown;
}

std::int32_t LastLineStandingBefore(const OVQuireText& text, const std::vector<LinePlace>& before)
{
    if (before.empty())
        return -1;
    const std::vector<LinePlace> now =
        LinePlacesUpTo(text, before.back().mStart, static_cast<std::int32_t>(before.size()));
    // Both lists end at the same line start only if no line from the first
    // taken on has moved or broken elsewhere; the text before the last
    // place is the text it was.
    const auto firstNow = std::find_if(now.begin(), now.end(), [&](const LinePlace& place) {
        return place.mStart >= before.front().mStart;
    });
    const auto moved = std::mismatch(before.begin(), before.end(), firstNow, now.end());
    if (moved.first == before.end() || moved.first == before.begin())
        return -1;
    return std::prev(moved.first)->mStart;
}
