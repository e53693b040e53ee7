/*
 * Finds the place of each laid-out line on areas and pages: a line offered by the builder stays
 * where it is, is moved as built, or is refused and built again in the room left in avail_rect.
 * The area number drives this: the current rectangle, page offset and mirror rectangle follow from
 * it, then the page's insets narrow the available sides, so the number must be set before the rest
 * is loaded. Forced breaks arrive through the document's forced_break and are marked as taken
 * here, while the last refusal is kept in one variable shared by all builders. The later functions
 * use the same area arithmetic to decorate areas, work out the document's bounds, count pages, and
 * shift or scale the areas.
 */
#include "QuirePagination.h"

#include "QuireDefaultLineBuilder.h"
#include "QuireDocuments.h"
#include "QuireGeometry.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireRecords.h"
#include "QuireRightToLeft.h"
#include "QuireRuns.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kRefreshBoundsLast = 0x02000000;
// Attribute bit: the document's bounds are widened to hold the exclude area too.
constexpr std::uint32_t kBoundsTakeExclusions = 0x0100;
constexpr std::int32_t kTouchingAreas = 0x10;
// Layout bits of the page area. With none of them set, the last text block's bottom is taken as
// the lowest of the text, and no other block is asked.
constexpr std::int32_t kAreasOverlapOrDiffer = 0x1E;
constexpr std::int16_t kRightAligned = 2;

// Entry 0 is the bounds of the whole shape and the areas follow from entry 1, so an area index
// from quire_area_offset needs 1 added before it is used here.
const quire_rect* PaginationPageRects(quire_document* d)
{
    return reinterpret_cast<const quire_rect*>(quire_memory_data(d->page_area));
}

quire_text_block* PaginationTextBlocks(quire_document* d)
{
    return reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
}

// The paragraph record at a text offset. A run covers the offsets from its own up to the next
// run's, so the entry after it is read as well; with runs at 0 and 40, offset 40 belongs to the
// second.
const par_info* ParAt(quire_document* d, std::int32_t offset, const quire_line_builder* b = nullptr)
{
    // While lines are built the builder's walker stands in this paragraph or
    // the one before it: no search of the runs then.
    if (b && b->walker && b->walker->par_base) {
        const quire_style_walker* w = b->walker;
        for (const quire_run* run : {w->par_run, w->next_par_run})
            if (run->offset <= offset && offset < run[1].offset)
                return w->par_base + run->index;
    }
    // The run is copied out before the unlock, so no pointer into the run table is used
    // afterwards.
    const quire_run run = *quire_find_par_run(d, offset, nullptr);
    quire_unlock_memory(d->par_runs);
    return reinterpret_cast<const par_info*>(quire_memory_data(d->par_table)) + run.index;
}

// Piece offsets count from the start of their block: a piece at 24 in a block that starts at 1000
// begins at text offset 1024.
std::int32_t LineStart(const quire_line_builder* b)
{
    return b->block->start + b->piece->start;
}

bool TookBytes(const quire_line_builder* b)
{
    // next_start is signed 16 bits but holds an offset in the block up to 65535. Read as unsigned,
    // a stored -25536 compares as 40000; as signed it would make a line far into a long block look
    // empty.
    return static_cast<std::uint16_t>(b->next_start) > b->piece->start;
}

// Moves the line's rectangle and its pieces by the same amount and stamps the pieces with the area
// they now lie in. The page-break rules compare these stamps to find where an area ends, so a move
// to another area must pass the new number.
void OffsetLine(quire_line_builder* b, std::int32_t dh, std::int32_t dv, std::int32_t area)
{
    quire_offset_rect(&b->line_rect, dh, dv);
    for (std::int32_t i = 0; i < b->piece_count; ++i) {
        quire_offset_rect(&b->piece[i].rect, dh, dv);
        b->piece[i].area = area;
    }
}

// Sides of the current area on its page, with the page's side insets.
void LoadSides(quire_line_builder* b)
{
    // The left inset belongs to the page's first area and the right inset to its last. With three
    // areas per page, area 6 takes the left one, area 8 the right one and area 7 neither; a single
    // area per page takes both.
    const std::int32_t per_page = b->areas_per_page;
    b->avail_rect.left = b->cur_area->left + b->page_offset.h;
    b->avail_rect.right = b->cur_area->right + b->page_offset.h;
    if (per_page) {
        const std::int32_t index = b->area_no % per_page;
        if (index == 0)
            b->avail_rect.left += b->page_insets.left;
        if (index == per_page - 1)
            b->avail_rect.right -= b->page_insets.right;
    }
    // The limits a finished line is tested against are the area's own sides, without the insets
    // taken off above.
    b->max_left = b->cur_area->left + b->page_offset.h;
    b->min_right = b->cur_area->right + b->page_offset.h;
}

// Refusals of one line at one place, so that a line refused there twice is
// taken rather than rebuilt for ever.
struct Refusal
{
    // Compared as an address, never followed. The start of -1 matches no real line, so a cleared
    // record answers no for the next line offered.
    const quire_line_builder* builder = nullptr;
    std::int32_t start = -1;
    std::int32_t area = -1;
    std::int32_t top = 0;
};

// One record for the whole process: a refusal from another builder replaces it, which is why the
// builder is part of what is compared.
Refusal gRefusal;

bool RefusedBefore(const quire_line_builder* b)
{
    // The test also records the line, so it may be asked once per offer; a second call for the
    // same offer would answer true and have the line taken unfitted.
    const Refusal now{b, LineStart(b), b->area_no, b->line_rect.top};
    const bool again = gRefusal.builder == now.builder && gRefusal.start == now.start &&
                       gRefusal.area == now.area && gRefusal.top == now.top;
    gRefusal = now;
    return again;
}

// Whether one of the areas after the current one, up to the same area on
// the next page, has room for a line this high within the page insets. The
// insets are the current page's: later pages are not asked for theirs
// before a line reaches them.
bool RoomAhead(quire_document* d, const quire_line_builder* b, std::int32_t height)
{
    // One full round of areas is enough, as later pages repeat the same rectangles. With two areas
    // per page and the line in area 3, areas 4 and 5 are looked at.
    const std::int32_t per_page = std::max(b->areas_per_page, 1);
    for (std::int32_t n = b->area_no + 1; n <= b->area_no + per_page; ++n) {
        const quire_rect& area = b->first_area[quire_area_offset(d, n, nullptr)];
        // Worked in 64 bits: the areas and insets may come from a caller or
        // from a stored document.
        if (std::int64_t{area.right} - area.left < kQuireMinimumWidth)
            continue;
        std::int64_t room = std::int64_t{area.bottom} - area.top - b->page_insets.bottom;
        // Only the first area of a page gives up the top inset. An area 700 high with insets of 50
        // at top and bottom has room for 600 there, and for 650 elsewhere on the page.
        if (b->areas_per_page && n % b->areas_per_page == 0)
            room -= b->page_insets.top;
        if (room >= height)
            return true;
    }
    return false;
}

void AdvanceArea(quire_document* d, quire_line_builder* b)
{
    // Both numbers move together, so that narrow areas skipped next are counted from here.
    // avail_rect still describes the old area until quire_load_area_rect is called.
    ++b->area_no;
    b->line_area_no = b->area_no;
    quire_set_current_area(d, b);
}

} // namespace

// Derives the rectangle, page offset and mirror rectangle from area_no. It also sets the line's
// area back to this single one, so a fit across touching areas has to be made again after it.
void quire_set_current_area(quire_document* d, quire_line_builder* b)
{
    // Without repeated pages the number is held within the existing areas; with them it may grow
    // without limit, as each further page adds another round.
    if (!b->repeat)
        b->area_no = std::clamp(b->area_no, 0, std::max(b->last_area_no, 0));
    quire_point offset{};
    const std::int32_t index = quire_area_offset(d, b->area_no, &offset);
    b->cur_area = b->first_area + index;
    b->line_area = b->cur_area;
    b->page_offset = offset;
    // The whole area at its place on the page, with no insets. It serves as the frame for
    // mirroring right-to-left lines and as the reference for whether a line begins its area.
    b->mirror_rect = *b->cur_area;
    quire_offset_rect(&b->mirror_rect, offset.h, offset.v);
}

// Answers the area's index on its page and fills out with its rectangle in document coordinates.
// Only left and top insets are taken off, and they are those of the page the builder last loaded,
// whatever page the area is on.
std::int32_t quire_get_area_rect(std::int32_t area, quire_document* d, quire_line_builder* b,
                                 quire_rect* out, quire_point* page_offset, bool top)
{
    quire_point offset{};
    const std::int32_t index = quire_area_offset(d, area, &offset);
    *out = b->first_area[index];
    quire_offset_rect(out, offset.h, offset.v);
    if (b->repeat && b->areas_per_page) {
        if (index == 0)
            out->left += b->page_insets.left;
        // The very first area takes the top inset in any case, the others only when the caller
        // asks. Callers that need just the sides pass false.
        if (area == 0 || top)
            out->top += b->page_insets.top;
    }
    if (page_offset)
        *page_offset = offset;
    return index;
}

// Narrows avail_rect in place by the page's insets, so it must run once on a freshly loaded
// rectangle; a second run would take them off twice. The bottom inset is not taken off here: those
// who use the bottom subtract it themselves.
void quire_area_page_change(quire_line_builder* b, quire_document* d, bool top)
{
    if (!b->areas_per_page)
        return;
    const std::int32_t page = b->area_no / b->areas_per_page;
    // page_no counts from 1 while the division counts from 0: area 5 with two per page gives page
    // 2, kept as page_no 3. The hook is asked only when the page changes; other areas of the page
    // reuse its insets.
    if (page + 1 != b->page_no) {
        // Cleared first, so that without a hook the new page has no insets instead of keeping
        // those of the page before.
        b->page_insets = {};
        if (d->hooks.page_change)
            d->hooks.page_change(d->self, page + 1, &b->page_insets);
        b->page_no = page + 1;
    }
    const std::int32_t index = b->area_no % b->areas_per_page;
    if (index == 0) {
        if (top)
            b->avail_rect.top += b->page_insets.top;
        b->avail_rect.left += b->page_insets.left;
    }
    if (index == b->areas_per_page - 1)
        b->avail_rect.right -= b->page_insets.right;
}

// The order matters: the area is set, its full rectangle copied, and only then narrowed, since the
// insets are taken off whatever avail_rect holds at that moment.
void quire_load_area_rect(quire_line_builder* b, quire_document* d, bool top)
{
    quire_set_current_area(d, b);
    b->avail_rect = b->mirror_rect;
    quire_area_page_change(b, d, top);
    b->max_left = b->cur_area->left + b->page_offset.h;
    b->min_right = b->cur_area->right + b->page_offset.h;
}

// Moves on to the next area at least kQuireMinimumWidth wide and answers true when none was
// skipped. Without repeated pages it stops at the last area even if that is narrow.
bool quire_skip_narrow_areas(quire_document* d, quire_line_builder* b)
{
    bool none = true;
    // line_area_no stays at the starting area meanwhile, as the guard measures the distance from
    // it: with two areas per page the search ends after 7 steps. Callers bring line_area_no up to
    // date afterwards.
    while ((b->repeat || b->area_no < b->last_area_no) &&
           b->cur_area->right - b->cur_area->left < kQuireMinimumWidth) {
        // A page of nothing but narrow areas would be skipped for ever.
        if (b->repeat && b->area_no - b->line_area_no > b->areas_per_page * 2 + 2)
            break;
        ++b->area_no;
        quire_set_current_area(d, b);
        none = false;
    }
    return none;
}

void quire_fit_touching_areas(quire_line_builder* b, quire_document* d, bool empty_line)
{
    if (!b->repeat && b->area_no >= b->last_area_no)
        return;
    // An empty line has no pieces to measure, so its height comes from the walker's style at this
    // place; without a walker the height is zero.
    if (empty_line) {
        quire_style_walker* walker = b->walker;
        std::int16_t ascent = 0, descent = 0, leading = 0;
        quire_rect rect = b->avail_rect;
        rect.bottom = rect.top;
        if (walker)
            quire_accumulate_line_height(walker, d->self, &ascent, &descent, &leading, b->piece, 0,
                                         &rect);
        b->avail_rect.bottom = b->avail_rect.top + ascent + descent + leading;
    }
    // Kept aside because loading another area sets the bottom to that area's end; each new attempt
    // must ask for the same height.
    const std::int32_t height = b->avail_rect.bottom - b->avail_rect.top;
    for (std::int32_t tries = 0;; ++tries) {
        // The fit works on a copy, so a failed attempt leaves avail_rect as it was loaded.
        quire_rect line = b->avail_rect;
        std::int32_t index = static_cast<std::int32_t>(b->cur_area - b->first_area);
        if (quire_fit_in_areas(d->page_area, &line, kQuireMinimumWidth, &index, &b->page_offset)) {
            b->line_area = b->first_area + index;
            // The run may end in a later rectangle than it began in: starting in area 4 at index 0
            // and ending at index 1 gives line area 5. The next line then starts from that area.
            b->line_area_no =
                b->area_no + (index - static_cast<std::int32_t>(b->cur_area - b->first_area));
            b->avail_rect.left = line.left;
            b->avail_rect.right = line.right;
            return;
        }
        if ((!b->repeat && b->area_no >= b->last_area_no) || tries > b->last_area_no + 2)
            return;
        ++b->area_no;
        quire_load_area_rect(b, d, true);
        b->avail_rect.bottom = b->avail_rect.top + height;
    }
}

// Whether the text after a line must begin in a new area, either by an explicit break or because
// the next paragraph's class asks for it. Documents that neither repeat downwards nor keep their
// last area's size ignore both.
bool quire_starts_new_area(quire_line_builder* b, quire_document* d, std::uint16_t flags,
                           std::int32_t next_start)
{
    (void)b;
    if (!(d->doc_info.flags & (kQuireRepeatDown | kQuireLastAreaKeepsSize)))
        return false;
    if (flags & (kQuirePiecePageBreak | kQuirePieceColumnBreak))
        return true;
    // next_start counts from the block's start; without a builder it is taken as the text offset
    // itself. Offset 0 and the end of the text have no following paragraph to ask, and the answer
    // is no.
    const std::int32_t at = (b && b->block ? b->block->start : 0) + next_start;
    if (!(flags & kQuirePieceParEnd) || at == 0 || at >= d->text_size)
        return false;
    return ParAt(d, at, b)->class_info & kQuireStartsNewArea;
}

// Sets up the room for the line after the one just placed: the top of a new area after a break,
// otherwise what is left below the line.
void quire_next_line_position(quire_document* d, quire_line_builder* b)
{
    // A line laid across touching areas may have ended in a later area than it began in, and the
    // next line goes on from there.
    b->area_no = b->line_area_no;
    b->cur_area = b->line_area;
    const std::uint16_t flags = b->state;
    if (quire_starts_new_area(b, d, flags, static_cast<std::uint16_t>(b->next_start)) &&
        (b->repeat || b->area_no < b->last_area_no)) {
        // A column break goes to the next area. A page break, or a paragraph that starts a new
        // area, goes to the first area of the next page: from area 4 with three per page, (4 / 3 +
        // 1) * 3 = 6.
        if ((flags & kQuirePieceColumnBreak) || !b->repeat || !b->areas_per_page)
            ++b->area_no;
        else
            b->area_no = (b->area_no / b->areas_per_page + 1) * b->areas_per_page;
        b->line_area_no = b->area_no;
        quire_set_current_area(d, b);
        quire_skip_narrow_areas(d, b);
        b->line_area_no = b->area_no;
        quire_load_area_rect(b, d, true);
    } else {
        quire_set_current_area(d, b);
        b->cur_area = b->line_area;
        // The same page goes on, so the insets already known are used and the hook is not asked
        // again. The bottom inset is taken off here, unlike in a freshly loaded area.
        b->avail_rect.top = b->line_rect.bottom;
        b->avail_rect.bottom = b->page_offset.v + b->cur_area->bottom - b->page_insets.bottom;
        LoadSides(b);
    }
    if (b->areas_touch)
        quire_fit_touching_areas(b, d, false);
}

void quire_advance_past_area_end(quire_document* d, quire_line_builder* b)
{
    // The line is collapsed to no height at the top of the room; the loop then moves on until that
    // top lies above its area's usable bottom.
    b->line_rect.top = b->line_rect.bottom = b->avail_rect.top;
    std::int32_t guard = 0;
    while (b->line_rect.top >= b->page_offset.v + b->line_area->bottom - b->page_insets.bottom &&
           (b->repeat || b->area_no != b->last_area_no) && guard++ < 1000) {
        // The line that ends the area is a column end here.
        const std::uint16_t state = b->state;
        // A column break is simulated to reuse quire_next_line_position. The flag set below is
        // needed because quire_starts_new_area turns breaks down in documents that do not repeat
        // downwards; state, offset and flags are put back before the next test.
        b->state = kQuirePieceColumnBreak;
        const std::int16_t next = b->next_start;
        quire_doc_info& info = d->doc_info;
        const std::int32_t flags = info.flags;
        info.flags |= kQuireLastAreaKeepsSize;
        quire_next_line_position(d, b);
        info.flags = flags;
        b->state = state;
        b->next_start = next;
        b->line_rect.top = b->line_rect.bottom = b->avail_rect.top;
    }
}

// Takes the paragraph's space above off the bottom, leaving the top in place: a line from 100 to
// 130 with 10 above becomes 100 to 120. It must run once per built line, as each call subtracts
// again.
void quire_drop_space_before(quire_line_builder* b, quire_document* d, quire_line_piece* first)
{
    const par_info* par = ParAt(d, b->block->start + first->start, b);
    if (par->class_info & kQuireStartsNewArea)
        return;
    b->line_rect.bottom -= par->top_extra;
    for (std::int32_t i = 0; i < b->piece_count; ++i)
        b->piece[i].rect.bottom -= par->top_extra;
}

// Whether the line begins its area, below nothing but the page's top inset.
static bool BuilderBeginsArea(const quire_line_builder* b)
{
    std::int32_t top = b->mirror_rect.top;
    if (b->areas_per_page && b->area_no % b->areas_per_page == 0)
        top += b->page_insets.top;
    return b->line_rect.top <= top;
}

// True when the line stays, perhaps after being moved to a new area. False asks the builder to
// build it again in the room now in avail_rect, which may be the same area with narrower sides or
// a later one. again means this line was already refused at this very place.
static bool PlaceLine(quire_document* d, quire_line_builder* b, bool again)
{
    // 1. The sides the line must keep within.
    b->max_left = b->cur_area->left + b->page_offset.h;
    b->min_right = b->cur_area->right + b->page_offset.h;
    // A line across several touching areas must keep within the sides they share: the largest left
    // and the smallest right of them all.
    if (b->area_no < b->line_area_no && b->area_no < b->last_area_no) {
        for (std::int32_t n = b->area_no; n <= b->line_area_no; ++n) {
            quire_rect rect{};
            quire_get_area_rect(n, d, b, &rect, nullptr, false);
            b->max_left = std::max(b->max_left, rect.left);
            b->min_right = std::min(b->min_right, rect.right);
        }
    }
    // 2. The bottom limit.
    std::int32_t limit = b->page_offset.v + b->line_area->bottom - b->page_insets.bottom;
    const bool first_line = b->piece->flags & kQuirePieceParStart;
    // 3. A forced area break; -1 is a break already taken. A break whose line
    // has been passed without starting it is taken too, so that it cannot
    // hold back any later line. A line that already begins its area stays
    // there: pushing it on would move it a page further at every build.
    // A paragraph's first line loses its space above where it begins the
    // area; one sent on loses it when it is moved (step 8), only there.
    if (d->forced_break > 0) {
        if (LineStart(b) == d->forced_break) {
            d->forced_break = -1;
            // A limit one unit above the line's own bottom makes the fit test in step 6 fail
            // whatever the line's height, which sends it down the path of a line that overflows
            // its area.
            if (!BuilderBeginsArea(b))
                limit = b->line_rect.bottom - 1;
            else if (first_line)
                quire_drop_space_before(b, d, b->piece);
        } else if (LineStart(b) > d->forced_break)
            d->forced_break = -1;
    }
    // 4. Lines being moved rather than built.
    if (b->mode != 0)
        return b->mode == 1 && b->line_rect.bottom <= limit;
    // 5. Right-to-left runs in visual order; a right-to-left paragraph's line
    // stands against the area's right side.
    quire_reorder_rtl_runs(b->piece, b->piece_count);
    // The line's rectangle is mirrored along with its pieces, in the same frame, so that the side
    // test below sees the line where it will stand.
    if (quire_par_direction(d->globals, ParAt(d, LineStart(b), b)) == kQuireRightToLeft) {
        quire_mirror_lines(&b->mirror_rect, b->piece, b->piece_count);
        quire_mirror_rect(&b->mirror_rect, &b->line_rect);
    }

    // 6. A line that fits stays; one that overruns the sides is rebuilt
    // narrower, once.
    const bool took = TookBytes(b);
    if (b->line_rect.bottom <= limit) {
        if (b->max_left <= b->line_rect.left && b->line_rect.right <= b->min_right)
            return true;
        // Building again helps only if the line holds text, the shared sides leave at least the
        // minimum width and this was not tried already. With sides narrower than that, a line
        // refused for the first time goes on to the next area instead.
        if (took && b->min_right - b->max_left >= kQuireMinimumWidth && !again)
            return false;
        if (!took || again)
            return true;
    }
    if (took && (d->doc_info.flags & kQuireLinesMayOverrun))
        return true;
    // Without repeated pages the last area takes everything.
    if (!b->repeat && b->area_no >= b->last_area_no)
        return true;
    // A line too tall for any area stays at the top of the one it is in.
    if (again && BuilderBeginsArea(b))
        return true;
    // Repeated pages are alike: a line too tall for the area it begins, with
    // no area ahead that could hold it (a line taller than the page, or page
    // insets that leave no room), would be refused by every page in turn and
    // pushed down the pages without end. The page it is on takes it.
    const std::int32_t height = b->line_rect.bottom - b->line_rect.top;
    if (b->repeat && BuilderBeginsArea(b) && b->line_rect.bottom > limit &&
        !RoomAhead(d, b, height))
        return true;

    // 7. The line moves on.
    const quire_rect old_avail = b->avail_rect;
    // Separate areas: go to the next one wide enough. Touching areas: a line without text goes on
    // one area, while a line with text first looks for room of its height from where it is, as
    // narrower sides across the border may still hold it.
    if (!b->areas_touch) {
        AdvanceArea(d, b);
        quire_skip_narrow_areas(d, b);
        b->line_area_no = b->area_no;
        quire_load_area_rect(b, d, true);
    } else if (!took) {
        AdvanceArea(d, b);
        quire_load_area_rect(b, d, true);
    } else {
        b->avail_rect.bottom = b->avail_rect.top + height;
        quire_fit_touching_areas(b, d, !took);
    }
    // 8. Move the built line when the new area takes it as it is. A line
    // fitted across touching areas is built again within the sides they share.
    b->max_left = b->cur_area->left + b->page_offset.h;
    b->min_right = b->cur_area->right + b->page_offset.h;
    // The limits become the sides shared by the areas just fitted, so that the rebuilt line is
    // held to the same width.
    if (b->areas_touch && took) {
        b->max_left = b->avail_rect.left;
        b->min_right = b->avail_rect.right;
    }
    if (b->areas_touch || !took)
        return false;
    // The room of the new area ends above its page's bottom inset.
    const std::int32_t room = b->avail_rect.bottom - b->page_insets.bottom - b->avail_rect.top;
    // The line breaks hold only for the same width, so any difference means building again. The
    // height is compared with the space above still included; a first line that would fit only
    // without it is built again too.
    if (height > room ||
        b->avail_rect.right - b->avail_rect.left != old_avail.right - old_avail.left)
        return false;
    if (first_line) {
        const par_info* par = ParAt(d, LineStart(b), b);
        if (!(par->class_info & kQuireStartsNewArea)) {
            b->line_rect.bottom -= par->top_extra;
            for (std::int32_t i = 0; i < b->piece_count; ++i)
                b->piece[i].rect.bottom -= par->top_extra;
        }
    }
    // Moving by the difference between the two rooms, rather than to the new corner, keeps the
    // line's indent and alignment within the area.
    OffsetLine(b, b->avail_rect.left - old_avail.left, b->avail_rect.top - old_avail.top,
               b->area_no);
    if (quire_is_empty_shape(d->exclude_area))
        return true;
    // An empty or very narrow line is tested at the minimum width, so that it is not left where
    // text could not stand. A line that meets the exclude area is refused and built around it.
    quire_rect all = b->line_rect;
    if (all.right - all.left < kQuireMinimumWidth)
        all.right = all.left + kQuireMinimumWidth;
    quire_rect meet{};
    return !quire_shape_intersects_rect(d->exclude_area, &all, nullptr, &meet);
}

bool quire_default_place_line(quire_document_ref document, quire_line_builder* b)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    // Asked before the placing, which may change the area number and the line's rectangle that
    // identify the refusal.
    const bool again = RefusedBefore(b);
    const bool stays = PlaceLine(d, b, again);
    // A line that stays clears the record, so that the same place is free for a first refusal at a
    // later build.
    if (stays)
        gRefusal = {};
    return stays;
}

// Tests whether a line from an earlier build can stay at its shifted place; the builder's mode is
// put back whatever the answer.
bool quire_moved_line_stays(quire_document* d, quire_line_builder* b)
{
    // As the default hook places a line being moved, without counting a
    // refusal: the line refused is then built and offered again as new.
    const std::int32_t forced = d->forced_break;
    // Mode 1 makes the placing stop after the bottom test, so the runs are not reordered or
    // mirrored a second time and the line is not sent to another area. On refusal the forced break
    // is restored too, as it has to act when the line is offered again.
    const std::int16_t mode = b->mode;
    b->mode = 1;
    const bool stays = PlaceLine(d, b, false);
    b->mode = mode;
    if (stays)
        gRefusal = {};
    else
        d->forced_break = forced;
    return stays;
}

// Moves a line whose starting edge lies on an excluded rectangle to the first gap wide enough, or
// below the obstacles if there is none. A line that then passes the area's bottom goes on to the
// next area.
void quire_adjust_line_sides(quire_line_piece* piece, quire_document* d, quire_line_builder* b)
{
    (void)piece;
    if (!quire_is_empty_shape(d->exclude_area)) {
        const par_info* par = b->walker && b->walker->par ? b->walker->par : nullptr;
        const bool right = par && par->justification == kRightAligned;
        // Only a strip of the minimum width at the edge the line starts from is tested: the right
        // edge for right-aligned paragraphs, else the left.
        quire_rect strip = b->line_rect;
        if (right)
            strip.left = strip.right - kQuireMinimumWidth;
        else
            strip.right = strip.left + kQuireMinimumWidth;
        // A line without height would meet nothing, so it is tested as one unit high.
        if (strip.bottom == strip.top)
            ++strip.bottom;
        quire_rect meet{};
        if (quire_shape_intersects_rect(d->exclude_area, &strip, nullptr, &meet)) {
            quire_rect line = b->line_rect;
            if (line.bottom == line.top)
                ++line.bottom;
            std::int32_t lowest = 0;
            const std::int32_t count =
                quire_exclusion_spans(d, &line, kQuireMinimumWidth, &lowest,
                                      b->block->start + b->piece->start, b->spans_ref);
            const auto* spans =
                reinterpret_cast<const quire_rect*>(quire_memory_data(b->spans_ref));
            std::int32_t to = b->line_rect.left;
            bool found = false;
            // Gaps between the spans, and before the first and after the last.
            for (std::int32_t g = 0; g <= count && !found; ++g) {
                // Spans bound count + 1 gaps, searched from the aligned side. In a room from 0 to
                // 500 with spans 0 to 100 and 300 to 400, a left-aligned line moves to 100, while
                // a right-aligned one ends at 500.
                const std::int32_t i = right ? count - g : g;
                const std::int32_t gap_left = i == 0 ? b->avail_rect.left : spans[i - 1].right;
                const std::int32_t gap_right = i == count ? b->avail_rect.right : spans[i].left;
                if (gap_right - gap_left >= kQuireMinimumWidth) {
                    to = right ? gap_right - (b->line_rect.right - b->line_rect.left) : gap_left;
                    found = true;
                }
            }
            if (found)
                OffsetLine(b, to - b->line_rect.left, 0, b->area_no);
            else if (count > 0)
                OffsetLine(b, 0, lowest - b->line_rect.top, b->area_no);
        }
    }
    if (b->line_rect.bottom > b->page_offset.v + b->cur_area->bottom &&
        !(d->doc_info.flags & kQuireLinesMayOverrun) &&
        (b->repeat || b->area_no < b->last_area_no)) {
        const quire_rect old = b->avail_rect;
        AdvanceArea(d, b);
        quire_load_area_rect(b, d, true);
        // The downward shift is measured from the line's present top, since it may just have been
        // lowered below an obstacle; the sideways shift is the difference between the two areas'
        // left sides.
        OffsetLine(b, b->avail_rect.left - old.left, b->avail_rect.top - b->line_rect.top,
                   b->area_no);
    }
}

void quire_decorate_area(quire_document_ref document, std::int32_t area,
                         const quire_point* extra_offset, std::int16_t verb,
                         const quire_scaling* scaling, void* state)
{
    StLockedDocument d(document);
    if (!d->hooks.erase)
        return;
    quire_point offset{};
    const std::int32_t index = quire_area_offset(d.Get(), area, &offset);
    const quire_rect rect = PaginationPageRects(d.Get())[index + 1];
    if (extra_offset) {
        offset.v += extra_offset->v;
        offset.h += extra_offset->h;
    }
    // The hook counts areas from 1. Here it gets the area's rectangle unmoved with the page offset
    // beside it, whereas quire_decorate_areas passes rectangles already moved onto their page.
    d->hooks.erase(document, area + 1, &rect, scaling, &offset, verb, state);
}

// Calls the hook with verbs 0 and 2 for each area with height left, then once with verb 1 for the
// last area handled. Without a first position it starts at area 0, and without a last one it
// covers a bounded number of areas.
void quire_decorate_areas(quire_document_ref document, const quire_scaling* scaling,
                          const quire_point* offset, const quire_area_position* first,
                          const quire_area_position* last)
{
    StLockedDocument d(document);
    if (!d->hooks.erase)
        return;
    const std::int32_t count = quire_get_memory_count(d->page_area) - 1;
    const bool repeats = d->doc_info.flags & kQuireRepeats;
    const std::int32_t from = first ? first->area : 0;
    // On repeated pages the walk covers one round of areas and one more from the first: two areas
    // per page starting at area 4 gives 4, 5 and 6, unless last ends it sooner.
    std::int32_t end = repeats && first ? count + 1 + from : count;
    if (last)
        end = std::min(end, last->area + 1);
    // One variable for the whole walk: what the hook stores at a verb 0 call is still there at the
    // next one and at the closing verb 1 call.
    void* state = nullptr;
    bool called = false;
    std::int32_t last_n = 0;
    quire_rect last_rect{};
    quire_rect vis{};
    quire_get_shape_bounds(d->vis_area, &vis);
    for (std::int32_t n = from; n < end; ++n) {
        quire_rect rect{};
        if (d->doc_info.flags & kQuireDecorateVisArea)
            rect = vis;
        else {
            quire_point shift{};
            const std::int32_t index = quire_area_offset(d.Get(), n, &shift);
            rect = PaginationPageRects(d.Get())[index + 1];
            quire_offset_rect(&rect, shift.h, shift.v);
        }
        if (first && n == first->area)
            rect.top = first->v;
        if (last && n == last->area)
            rect.bottom = last->v;
        // The cuts at first and last can leave an area without height; it gets no calls and does
        // not count as the last one handled.
        if (rect.top >= rect.bottom)
            continue;
        d->hooks.erase(document, n + 1, &rect, scaling, offset, 0, &state);
        d->hooks.erase(document, n + 1, &rect, scaling, offset, 2, nullptr);
        called = true;
        last_n = n + 1;
        last_rect = rect;
    }
    if (called)
        d->hooks.erase(document, last_n, &last_rect, nullptr, offset, 1, &state);
}

// The bottom is left alone because it depends on the text; quire_update_doc_bounds sets it from
// the laid-out blocks.
void quire_bounds_from_page_area(quire_document* d)
{
    const quire_rect& bounds = PaginationPageRects(d)[0];
    d->page_bounds.top = bounds.top;
    d->page_bounds.left = bounds.left;
    d->page_bounds.right = bounds.right;
}

void quire_update_doc_bounds(quire_document* d, bool build_last)
{
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    if (count == 0)
        return;
    if (build_last)
        quire_build_block_lines(d, PaginationTextBlocks(d) + count - 1, nullptr, false);
    // Fetched after the build, so that no pointer from before it is used on blocks the build may
    // have changed.
    const quire_text_block* blocks = PaginationTextBlocks(d);
    const quire_text_block& last = blocks[count - 1];
    d->longs_b[0] = blocks[0].bounds.top;
    if (!(quire_get_shape_layout(d->page_area) & kAreasOverlapOrDiffer)) {
        d->page_bounds.bottom = last.bounds.bottom;
    } else {
        // With areas side by side an earlier block can reach lower than the last: a first column
        // ending at 700 and a second ending at 300 give a bottom of 700.
        std::int32_t bottom = last.bounds.bottom;
        for (std::int32_t i = 0; i < count; ++i)
            bottom = std::max(bottom, blocks[i].bounds.bottom);
        d->page_bounds.bottom = bottom;
    }
    d->longs_b[1] = last.bounds.bottom;
    // On repeated pages the last rectangle is part of every page: growing it
    // with the text would change the height of all pages.
    if (!(d->doc_info.flags & (kQuireLastAreaKeepsSize | kQuireRepeats))) {
        auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area));
        quire_rect& final = rects[quire_get_memory_count(d->page_area) - 1];
        // The last area ends where the text ends but stays at least one unit high. The shape's
        // bounds in entry 0 have to be worked out again after the change, since others read them
        // from there.
        const std::int32_t bottom = std::max(last.bounds.bottom, final.top + 1);
        if (final.bottom != bottom) {
            final.bottom = bottom;
            quire_recompute_shape_bounds(d->page_area);
        }
    }
    if (d->attributes & kBoundsTakeExclusions) {
        quire_rect excluded{};
        quire_get_shape_bounds(d->exclude_area, &excluded);
        if (!quire_rect_is_empty(&excluded))
            quire_union_rect(&excluded, &d->page_bounds, &d->page_bounds);
    }
}

void quire_get_area_bounds(quire_document_ref document, quire_rect* page_area, quire_rect* vis_area)
{
    StLockedDocument d(document);
    if (page_area)
        quire_get_shape_bounds(d->page_area, page_area);
    if (vis_area)
        quire_get_shape_bounds(d->vis_area, vis_area);
}

// Counts pages by laying out the text to its last block and asking which page holds its end; there
// must be at least one block. out_bounds may be null, else it receives the page area moved onto
// that last page.
std::int32_t quire_count_pages(quire_document_ref document, quire_rect* out_bounds)
{
    StLockedDocument d(document);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    quire_build_block_lines(d.Get(), PaginationTextBlocks(d.Get()) + count - 1, nullptr, false);
    const quire_text_block& last = PaginationTextBlocks(d.Get())[count - 1];
    // Points are written v first, then h. The bottom lies just outside the block, so one unit is
    // taken off: text ending at exactly 700 on pages 700 high is looked up at 699 and stays on the
    // first page.
    const quire_point point{last.bounds.bottom - 1, last.bounds.left};
    quire_point offset{};
    const std::int32_t page =
        quire_page_of_point(d.Get(), &point, &offset, nullptr, nullptr, nullptr, false);
    if (out_bounds) {
        quire_get_shape_bounds(d->page_area, out_bounds);
        quire_offset_rect(out_bounds, offset.h, offset.v);
    }
    return page + 1;
}

// Whether text after this line can only be placed below it. That fails while another area of the
// page is still to come, as it may begin higher up beside this one.
bool quire_later_lines_lie_lower(quire_document* document, const quire_line_piece& line)
{
    const std::int32_t areas = quire_is_empty_shape(document->page_area)
                                   ? 0
                                   : quire_count_shape_rects(document->page_area);
    if (areas == 0 || line.area < 0)
        return false;
    const std::int32_t repeats = document->doc_info.flags & kQuireRepeats;
    // Pages must repeat downwards only, and the line must be in its page's last area: with three
    // areas per page, area 5 qualifies because 6 is divisible by 3.
    if (repeats)
        return repeats == kQuireRepeatDown && (line.area + 1) % areas == 0;
    return line.area >= areas - 1;
}

// Answers from the bounds as they stand, with the extra height below the text, and builds no
// lines, unlike quire_count_pages. Documents without repeated pages count as one page.
std::int32_t quire_get_page_count(quire_document_ref document)
{
    StLockedDocument d(document);
    if (!(d->doc_info.flags & kQuireRepeats))
        return 1;
    const quire_point point{d->page_bounds.bottom + quire_doc_extra_height(d.Get()) - 1,
                            d->page_bounds.right - 1};
    return quire_page_of_point(d.Get(), &point, nullptr, nullptr, nullptr, nullptr, false) + 1;
}

void quire_get_background_color(quire_document_ref document, std::uint16_t* out)
{
    StLockedDocument d(document);
    std::copy(d->bg_color, d->bg_color + 4, out);
}

void quire_set_background_color(quire_document_ref document, const std::uint16_t* color)
{
    StLockedDocument d(document);
    std::copy(color, color + 4, d->bg_color);
    // Counted as a change even when the new color equals the old one.
    ++d->change_counter;
}

// Either argument marks all text for a new layout; reset also takes the document's bounds back to
// the page area's sides.
void quire_invalidate_layout(quire_document_ref document, bool reset, bool other)
{
    if (!reset && !other)
        return;
    StLockedDocument d(document);
    quire_invalidate_all_text(d.Get());
    // Every line is laid out anew, none kept from an earlier build.
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    // With this mark left on, lines of the earlier build could be taken over instead of being laid
    // out anew.
    for (std::int32_t i = 0; i < count; ++i)
        PaginationTextBlocks(d.Get())[i].flags &= static_cast<std::uint16_t>(~kQuireBlockBuilt);
    d->attributes |= kRefreshBoundsLast;
    if (reset) {
        quire_bounds_from_page_area(d.Get());
        const quire_rect& bounds = PaginationPageRects(d.Get())[0];
        // The text counts as having no height until the bounds are updated from newly built
        // blocks.
        d->page_bounds.bottom = bounds.top;
    }
}

// Shifts the visible area, without resizing it, so that its corner lands on origin plus vis_corner
// less offset. With an origin of 120, a corner of 10, no offset and a present top of 100, it moves
// down by 30. A null origin stands for the scroll position and a null offset for zero.
void quire_align_vis_area(quire_document_ref document, const quire_point* offset,
                          const quire_point* origin)
{
    StLockedDocument d(document);
    const quire_point o = offset ? *offset : quire_point{0, 0};
    const quire_point g = origin ? *origin : d->scroll_position;
    quire_rect vis{};
    quire_get_shape_bounds(d->vis_area, &vis);
    const std::int32_t dv = g.v + d->vis_corner.v - o.v - vis.top;
    const std::int32_t dh = g.h + d->vis_corner.h - o.h - vis.left;
    if (dv != 0 || dh != 0)
        quire_offset_shape(d->vis_area, dh, dv);
}

// Scales the exclude area, styles and paragraphs by numerator / denominator, and the page area
// only on request. Equal or zero values change nothing.
void quire_scale_document_areas(quire_document* d, std::int16_t numerator, std::int16_t denominator,
                                bool page_area)
{
    if (numerator == denominator || numerator == 0 || denominator == 0)
        return;
    // The ratio is packed with the numerator in the high 16 bits and the denominator in the low
    // 16: 3 / 2 becomes 0x00030002. The unsigned casts keep a negative denominator's sign bits out
    // of the numerator's half.
    const quire_scaling scaling{
        0, 0,
        static_cast<std::int32_t>(static_cast<std::uint32_t>(numerator) << 16) |
            static_cast<std::uint16_t>(denominator)};
    if (page_area)
        quire_scale_shape(d->page_area, &scaling);
    quire_scale_shape(d->exclude_area, &scaling);
    const std::int32_t styles = quire_get_memory_count(d->style_table);
    for (std::int32_t i = 0; i < styles; ++i)
        quire_scale_style(
            d, reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table)) + i,
            numerator, denominator);
    const std::int32_t pars = quire_get_memory_count(d->par_table);
    for (std::int32_t i = 0; i < pars; ++i)
        quire_scale_par(d, reinterpret_cast<par_info*>(quire_memory_data(d->par_table)) + i,
                        numerator, denominator);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    // Lines measured at the old sizes no longer hold, so each block is marked to be built again.
    for (std::int32_t i = 0; i < count; ++i)
        PaginationTextBlocks(d)[i].flags |= kQuireBlockRebuild;
    quire_bounds_from_page_area(d);
}

void quire_set_child_id(quire_document_ref document, std::int32_t value)
{
    // The temporary lives until the end of the statement, so the document is still held while the
    // field is written.
    StLockedDocument(document)->child_id = value;
}

std::int32_t quire_get_child_id(quire_document_ref document)
{
    return StLockedDocument(document)->child_id;
}

std::int32_t quire_get_doc_memory_id(quire_document_ref document)
{
    return StLockedDocument(document)->memory_id;
}
