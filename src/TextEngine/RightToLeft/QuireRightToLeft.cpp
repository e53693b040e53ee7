/*
 * Measures, reorders and mirrors lines that mix left-to-right and right-to-left text, and places
 * carets and highlights on them. A block's lines are one array of pieces in text order, with flags
 * at line starts and ends and a terminator record after the last. The working unit is the
 * direction run, neighbouring pieces of one line with equal direction: quire_count_direction_run
 * finds it, quire_run_extent gives its edges, and the geometry builds on both. Only rects are
 * rewritten, so an index keeps telling the place in the text and a rect the place on the line.
 */
#include "QuireRightToLeft.h"

#include "QuireDocuments.h"
#include "QuireLineBuilder.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireRuns.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireStyleInfo.h"
#include "QuireStyleWalker.h"
#include "QuireSupport.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <utility>

namespace {

// Bit of doc_info.flags that makes quire_add_line_highlight take the margin before a line from the
// bounds of vis_area instead of the page rect.
constexpr std::int32_t kRightToLeftVisBoundsInfo = 0x80;

// Answers the masked flag bit, not a bool, so results compare directly with each other and with
// the paragraph value in quire_adjust_caret_direction.
std::uint16_t Direction(const quire_line_piece& piece)
{
    return piece.flags & kQuirePieceRightToLeft;
}

// The first piece of the direction run holding index.
std::int32_t RunFirst(const quire_line_piece* pieces, std::int32_t index)
{
    // The limit index + 1 keeps the backward walk inside the array: from index 3 it counts at most
    // 4 pieces and so stops at piece 0, even without a line start flag.
    return index - quire_count_direction_run(pieces + index, index + 1, true) + 1;
}

std::int32_t RunLength(const quire_line_piece* pieces, std::int32_t first)
{
    return quire_count_direction_run(pieces + first, 0, false);
}

// index may be anywhere in its run; the walk back to the run's first piece comes first because
// quire_run_extent measures forwards.
void RunEdges(const quire_line_piece* pieces, std::int32_t index, std::int32_t* left,
              std::int32_t* right)
{
    const std::int32_t first = RunFirst(pieces, index);
    quire_run_extent(RunLength(pieces, first), pieces + first, left, right);
}

// The top of the text of a paragraph's first line: below the paragraph's
// space above when the line still holds it (a line that begins a page has
// had it taken off), never above top.
std::int32_t TextTop(quire_document* d, const quire_line_piece& line, std::int32_t offset,
                     std::int32_t top)
{
    // Example: top 100, bottom 140, baseline 5 above the bottom, space above 12, ascent 20. There
    // are 35 over the baseline, and 35 - 12 = 23 still holds the ascent, so the text starts at
    // 112. With bottom 128 only 11 would remain, so the space is already gone and top stays 100.
    quire_style_walker walker{};
    quire_prepare_style_walk(d, offset, &walker, true);
    const std::int32_t above = walker.par ? walker.par->top_extra : 0;
    const std::int32_t ascent = walker.style ? walker.style->ascent : 0;
    quire_prepare_style_walk(d, 0, nullptr, false);
    const std::int32_t over_baseline = line.rect.bottom - line.baseline - top;
    return above > 0 && over_baseline - above >= ascent ? top + above : top;
}

} // namespace

// Counts piece itself, so the answer is at least 1, and stays within the line. A limit of 0 means
// none; then a forward walk relies on a line end flag or the terminator, and a backward walk on a
// line start flag, to stay in the array.
std::int32_t quire_count_direction_run(const quire_line_piece* piece, std::int32_t limit,
                                       bool backwards)
{
    const std::uint16_t direction = Direction(*piece);
    std::int32_t count = 1;
    const quire_line_piece* p = piece;
    if (!backwards) {
        while (!(p->flags & kQuirePieceLineEnd) && (limit == 0 || count < limit) &&
               p[1].flags != kQuirePieceTerminator && Direction(p[1]) == direction) {
            ++p;
            ++count;
        }
    } else {
        while (!(p->flags & kQuirePieceLineStart) && (limit == 0 || count < limit) &&
               Direction(p[-1]) == direction) {
            --p;
            ++count;
        }
    }
    return count;
}

// Looks no further than the first line end, whatever the limit; 0 means no limit. The terminator
// is compared as a whole value before single bits are tested, so its bits are not read as piece
// flags.
bool quire_line_has_rtl(const quire_line_piece* piece, std::int32_t limit)
{
    for (std::int32_t i = 0; limit == 0 || i < limit; ++i) {
        if (piece[i].flags == kQuirePieceTerminator)
            return false;
        if (piece[i].flags & kQuirePieceRightToLeft)
            return true;
        if (piece[i].flags & kQuirePieceLineEnd)
            return false;
    }
    return false;
}

// With a positive count only the first and last pieces are compared. That is enough for a
// direction run, whose outer edges belong to its two end pieces both before and after reordering.
// Otherwise the pieces up to the line end or terminator are scanned. Either result pointer may be
// null.
void quire_run_extent(std::int32_t count, const quire_line_piece* first, std::int32_t* left,
                      std::int32_t* right)
{
    std::int32_t l = first->rect.left;
    std::int32_t r = first->rect.right;
    if (count > 0) {
        const quire_line_piece& last = first[count - 1];
        l = std::min(l, last.rect.left);
        r = std::max(r, last.rect.right);
    } else {
        for (const quire_line_piece* p = first; p->flags != kQuirePieceTerminator; ++p) {
            l = std::min(l, p->rect.left);
            r = std::max(r, p->rect.right);
            if (p->flags & kQuirePieceLineEnd)
                break;
        }
    }
    if (left)
        *left = l;
    if (right)
        *right = r;
}

// Lays the pieces of each right-to-left run out again from the run's left edge, last piece first.
// Widths 10, 20 and 30 starting at 100 become 150-160, 130-150 and 100-130, and the run still
// covers 100-160. The pieces must still be placed in text order: after one pass the first piece's
// left is no longer the run's left edge, so a second pass would misplace them.
void quire_reorder_rtl_runs(quire_line_piece* pieces, std::int32_t count)
{
    if (count <= 0 || !quire_line_has_rtl(pieces, count))
        return;
    for (std::int32_t i = 0; i < count;) {
        const std::int32_t n = quire_count_direction_run(pieces + i, count - i, false);
        if (Direction(pieces[i]) && n >= 2) {
            std::int32_t x = pieces[i].rect.left;
            for (std::int32_t j = i + n - 1; j >= i; --j) {
                const std::int32_t width = pieces[j].rect.right - pieces[j].rect.left;
                pieces[j].rect.left = x;
                pieces[j].rect.right = x + width;
                x += width;
            }
        }
        i += n;
    }
}

// Reflects x about the middle of area: in an area from 0 to 500, 100 becomes 400.
std::int32_t quire_mirror_x(const quire_rect* area, std::int32_t x)
{
    return area->left + area->right - x;
}

void quire_mirror_rect(const quire_rect* area, quire_rect* rect)
{
    // The old left is kept because rect->left is overwritten before the new right is worked out.
    // The edges trade places, so left stays the smaller one: 100-160 in 0-500 becomes 340-400.
    const std::int32_t left = rect->left;
    rect->left = quire_mirror_x(area, rect->right);
    rect->right = quire_mirror_x(area, left);
}

// The distance that carries the whole run holding piece to its mirrored place, the same for each
// piece of the run. A run at 100-160 in an area 0-500 answers 340 - 100 = 240; measured again
// after the move it answers -240.
std::int32_t quire_mirror_shift(const quire_rect* area, const quire_line_piece* piece)
{
    const quire_line_piece* first = piece - (quire_count_direction_run(piece, 0, true) - 1);
    std::int32_t left = 0;
    std::int32_t right = 0;
    quire_run_extent(quire_count_direction_run(first, 0, false), first, &left, &right);
    return quire_mirror_x(area, right) - left;
}

// Moves each direction run as a block by the shift quire_mirror_shift would give, so runs change
// sides while the pieces inside a run keep their order. The extent is read before any piece of the
// run moves, since the shift depends on it.
void quire_mirror_lines(const quire_rect* area, quire_line_piece* pieces, std::int32_t count)
{
    for (std::int32_t i = 0; i < count;) {
        const std::int32_t n = quire_count_direction_run(pieces + i, count - i, false);
        std::int32_t left = 0;
        std::int32_t right = 0;
        quire_run_extent(n, pieces + i, &left, &right);
        const std::int32_t shift = quire_mirror_x(area, right) - left;
        for (std::int32_t j = i; j < i + n; ++j) {
            pieces[j].rect.left += shift;
            pieces[j].rect.right += shift;
        }
        i += n;
    }
}

// A paragraph direction of 0 means none of its own, and the platform's direction then counts, as
// it does for a null par.
std::int16_t quire_par_direction(const quire_globals*, const par_info* par)
{
    if (par && par->direction != 0)
        return par->direction;
    return quire_platform_direction();
}

std::int16_t quire_direction_at(quire_document* d, std::int32_t offset)
{
    // The clamp makes the text end answer for the last character's paragraph, and an empty text
    // for offset 0. run->index is read before par_runs is unlocked.
    const quire_run* run =
        quire_find_par_run(d, std::clamp(offset, 0, std::max(d->text_size - 1, 0)), nullptr);
    par_info par{};
    quire_get_record(d->par_table, run->index, &par);
    quire_unlock_memory(d->par_runs);
    return quire_par_direction(d->globals, &par);
}

// Answers 1 when the platform direction differs from the one kept in platform_word, otherwise 0
// with nothing touched. A platform_word other than kQuireRightToLeft counts as left-to-right. A
// change flags all blocks and selection records, as their positions were worked out for the old
// direction.
std::int16_t quire_check_default_direction(quire_document_ref ref)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const std::int16_t current = quire_platform_direction();
    const std::int16_t seen =
        d->platform_word == kQuireRightToLeft ? kQuireRightToLeft : kQuireLeftToRight;
    if (current == seen)
        return 0;
    d->platform_word = current;
    auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    for (std::int32_t i = 0; i < count; ++i)
        blocks[i].flags |= kQuireBlockDirectionChanged;
    auto* records = quire_selection_records(d);
    const std::int32_t records_count = quire_get_memory_count(d->selections);
    for (std::int32_t i = 0; i < records_count; ++i)
        records[i].flags |= kQuireSelectionStale;
    d->caret_window_position = {};
    return 1;
}

// Where two directions meet, one offset has two places on the line. caret_distance gets the place
// beside text of the paragraph's direction, remembered_distance the other one. Both are measured
// from the left of the record's piece and may be negative; away from such a border they are equal.
void quire_adjust_caret_direction(quire_document* d, quire_text_block* block,
                                  quire_selection_record* record)
{
    record->remembered_distance = record->caret_distance;
    if (d->text_size == 0 || !block->lines)
        return;
    // The direction is turned into the piece flag's form so that it can be compared with
    // Direction().
    const std::uint16_t paragraph =
        quire_direction_at(d, record->offset) == kQuireRightToLeft ? kQuirePieceRightToLeft : 0;
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
    const std::int32_t i = record->piece_index;
    const quire_line_piece& piece = pieces[i];
    const std::uint16_t own = Direction(piece);
    const std::int32_t x0 = piece.rect.left;
    const std::int32_t relative = record->offset - block->start;
    const bool next_exists = pieces[i + 1].flags != kQuirePieceTerminator;
    const bool at_start = relative == piece.start;
    // The terminator also carries a start offset, so this works for the last piece of the block.
    const bool at_end = !at_start && relative == pieces[i + 1].start;
    std::uint16_t neighbour = own;
    // At the outer ends of a line there is no neighbouring piece, so the paragraph's direction
    // stands in for one.
    if (at_start)
        neighbour =
            ((piece.flags & kQuirePieceLineStart) || block->start + piece.start == 0 || i == 0)
                ? paragraph
                : Direction(pieces[i - 1]);
    else if (at_end)
        neighbour = ((piece.flags & kQuirePieceLineEnd) || !next_exists) ? paragraph
                                                                         : Direction(pieces[i + 1]);
    if (neighbour != own) {
        const bool ltr = paragraph == 0;
        std::int32_t left = 0;
        std::int32_t right = 0;
        // The piece runs against the paragraph, so the caret itself moves. In a left-to-right
        // paragraph with a right-to-left run at 50-90, a caret at the run's start goes to its left
        // edge, 50, while remembered_distance keeps the distance that came in.
        if (own != paragraph) {
            if (at_end) {
                const std::int32_t n = quire_count_direction_run(pieces + i, i + 1, true);
                quire_run_extent(n, pieces + i - n + 1, &left, &right);
                record->caret_distance = (ltr ? right : left) - x0;
            } else {
                quire_run_extent(quire_count_direction_run(pieces + i, 0, false), pieces + i, &left,
                                 &right);
                record->caret_distance = (ltr ? left : right) - x0;
            }
        } else if (at_start) {
            const std::int32_t j = (piece.flags & kQuirePieceLineStart) || i == 0 ? i : i - 1;
            const std::int32_t n = quire_count_direction_run(pieces + j, j + 1, true);
            quire_run_extent(n, pieces + j - n + 1, &left, &right);
            record->remembered_distance = (ltr ? left : right) - x0;
        } else {
            const std::int32_t j = (piece.flags & kQuirePieceLineEnd) || !next_exists ? i : i + 1;
            quire_run_extent(quire_count_direction_run(pieces + j, 0, false), pieces + j, &left,
                             &right);
            record->remembered_distance = (ltr ? right : left) - x0;
        }
    }
    quire_unlock_memory(block->lines);
}

// Adds the highlighted part of one line to shape. A null start means the range began before this
// line, a null end that it goes on after it; with both null nothing is added. block->lines stays
// locked while pieces is in use, so each return after the lock has to unlock it.
void quire_add_line_highlight(quire_document* d, quire_text_block* block, quire_shape shape,
                              const quire_selection_record* start,
                              const quire_selection_record* end, std::int32_t top,
                              const quire_rect* area, std::int32_t offset)
{
    if (!block->lines || (!start && !end))
        return;
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
    std::int32_t terminator = 0;
    while (pieces[terminator].flags != kQuirePieceTerminator)
        ++terminator;
    auto line_first = [&](std::int32_t i) {
        while (i > 0 && !(pieces[i - 1].flags & kQuirePieceLineEnd))
            --i;
        return i;
    };
    auto line_last = [&](std::int32_t i) {
        while (!(pieces[i].flags & kQuirePieceLineEnd) && i + 1 < terminator)
            ++i;
        return i;
    };
    // Keeps a record's piece index off the terminator, whose rect is no part of the text.
    const auto clamp_index = [&](std::int32_t i) {
        return std::clamp(i, 0, std::max(terminator - 1, 0));
    };

    std::int32_t sp = 0;
    std::int32_t s_offset = 0;
    std::int32_t s_x = 0;
    if (start) {
        sp = clamp_index(start->piece_index);
        s_offset = start->offset;
        s_x = pieces[sp].rect.left + start->caret_distance;
    } else {
        sp = line_first(clamp_index(end->piece_index));
        s_offset = block->start + pieces[sp].start;
        std::int32_t left = 0;
        std::int32_t right = 0;
        RunEdges(pieces, sp, &left, &right);
        // Without a start record the range enters at the run's reading start, which is the right
        // edge for right-to-left text; the end below mirrors this with the left edge.
        s_x = Direction(pieces[sp]) ? right : left;
    }
    std::int32_t ep = 0;
    std::int32_t e_offset = 0;
    std::int32_t e_x = 0;
    if (end) {
        ep = clamp_index(end->piece_index);
        e_offset = end->offset;
        e_x = pieces[ep].rect.left + end->caret_distance;
    } else {
        ep = line_last(sp);
        e_offset = block->start + pieces[ep + 1].start;
        std::int32_t left = 0;
        std::int32_t right = 0;
        RunEdges(pieces, ep, &left, &right);
        e_x = Direction(pieces[ep]) ? left : right;
    }
    // An empty range adds nothing, not even a margin.
    if (s_offset == e_offset) {
        quire_unlock_memory(block->lines);
        return;
    }

    quire_rect bounds{};
    if (area) {
        bounds = *area;
    } else {
        const quire_rect* rects = quire_records_of<quire_rect>(d->page_area) + 1;
        quire_area_page_rect(rects, d, pieces[sp].area, &bounds);
    }
    const std::int32_t bottom = pieces[sp].rect.bottom;
    // A paragraph's space above is no part of the text of its first line: a
    // range that begins on that line is highlighted from the text's top.
    if (start && (pieces[line_first(sp)].flags & kQuirePieceParStart))
        top = TextTop(d, pieces[line_first(sp)], s_offset, top);
    // Takes the edges in either order, because in right-to-left text the start lies to the right
    // of the end; zero widths are dropped.
    auto add = [&](std::int32_t left, std::int32_t right) {
        if (left > right)
            std::swap(left, right);
        if (left < right) {
            const quire_rect r{top, left, bottom, right};
            quire_add_rect_to_shape(shape, &r);
        }
    };

    // Such blocks get one rect per piece with the piece's own top and bottom, in place of the
    // line's common height, and skip the direction logic below.
    if (block->flags & kQuireBlockPieceHighlight) {
        for (std::int32_t i = sp; i <= ep; ++i) {
            const std::int32_t l = i == sp ? s_x : pieces[i].rect.left;
            const std::int32_t r = i == ep ? e_x : pieces[i].rect.right;
            if (l < r) {
                const quire_rect piece_rect{pieces[i].rect.top, l, pieces[i].rect.bottom, r};
                quire_add_rect_to_shape(shape, &piece_rect);
            }
        }
        if (!end)
            add(pieces[ep].rect.right, bounds.right);
        quire_unlock_memory(block->lines);
        return;
    }

    const bool ltr = quire_direction_at(d, s_offset) != kQuireRightToLeft;
    const std::int32_t first = line_first(sp);
    const std::int32_t last = line_last(ep);
    // The range runs past this line, so the margin after the text is filled too: on the right in a
    // left-to-right paragraph, on the left otherwise.
    if (!end) {
        std::int32_t left = 0;
        std::int32_t right = 0;
        RunEdges(pieces, last, &left, &right);
        bool continues = false;
        if (pieces[last].flags & kQuirePieceContinues) {
            // The line goes on in the next block; its first line's end tells.
            std::int32_t index = 0;
            quire_find_text_block(d, block->start, &index, false);
            const std::int32_t count = quire_get_memory_count(d->text_blocks);
            if (index + 1 < count) {
                const quire_text_block& next =
                    quire_records_of<quire_text_block>(d->text_blocks)[index + 1];
                if (next.lines) {
                    const auto* np = quire_records_of<quire_line_piece>(next.lines);
                    std::int32_t k = 0;
                    while (np[k].flags != kQuirePieceTerminator &&
                           !(np[k].flags & kQuirePieceLineEnd))
                        ++k;
                    const std::int32_t next_line_end =
                        next.start +
                        (np[k].flags == kQuirePieceTerminator ? np[k].start : np[k + 1].start);
                    // Example: the next block starts at 400 and its first line ends at 37, so the
                    // line ends at 437. An offset of 420 is still on the same line, and no margin
                    // is filled in the middle of it.
                    continues = offset < next_line_end;
                }
            }
            quire_unlock_memory(d->text_blocks);
        }
        if (!continues) {
            if (ltr)
                add(right, bounds.right);
            else
                add(bounds.left, left);
        }
    }
    // The range comes from before this line, so the margin ahead of the text is filled. With the
    // vis bounds flag set this needs a real line start, because a block's first piece may continue
    // a line of the block before.
    if (!start) {
        quire_rect before = bounds;
        if (d->doc_info.flags & kRightToLeftVisBoundsInfo) {
            if (pieces[sp].flags & kQuirePieceLineStart)
                quire_get_shape_bounds(d->vis_area, &before);
        }
        if (!(d->doc_info.flags & kRightToLeftVisBoundsInfo) ||
            (pieces[sp].flags & kQuirePieceLineStart)) {
            std::int32_t left = 0;
            std::int32_t right = 0;
            RunEdges(pieces, first, &left, &right);
            if (ltr)
                add(before.left, left);
            else
                add(right, before.right);
        }
    }
    const bool whole_line = sp == first && s_offset == block->start + pieces[first].start &&
                            ep == last && e_offset == block->start + pieces[last + 1].start;
    const std::int32_t s_run = RunFirst(pieces, sp);
    const std::int32_t e_run = RunFirst(pieces, ep);
    if (whole_line) {
        // The line's text, not the margin before it.
        std::int32_t left = 0;
        std::int32_t right = 0;
        RunEdges(pieces, first, &left, &right);
        add(left, right);
    } else if (s_run == e_run) {
        // Both ends lie in one run, where positions change steadily with the offset, so a single
        // rect covers the range.
        add(s_x, e_x);
    } else {
        // Across runs the range leaves the first at its reading end and enters the last at its
        // reading start. With runs at 0-50, 50-90 (right-to-left) and 90-140, s_x 20 and e_x 110
        // give 20-50, 50-90 and 90-110. Had the range ended at 70 in the middle run, that run
        // would give 70-90.
        std::int32_t left = 0;
        std::int32_t right = 0;
        RunEdges(pieces, sp, &left, &right);
        add(s_x, Direction(pieces[sp]) ? left : right);
        const std::int32_t following = s_run + RunLength(pieces, s_run);
        if (following < e_run) {
            RunEdges(pieces, following, &left, &right);
            add(left, right);
        }
        RunEdges(pieces, ep, &left, &right);
        add(Direction(pieces[ep]) ? right : left, e_x);
    }
    quire_unlock_memory(block->lines);
}
