#include "QuireDrawing.h"

#include "QuireAdjustment.h"
#include "QuireCaret.h"
#include "QuireDevices.h"
#include "QuireDocuments.h"
#include "QuireDrawRecord.h"
#include "QuireGlobals.h"
#include "QuireHighlight.h"
#include "QuireLineBuilding.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuireNumbering.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuireParInfo.h"
#include "QuireRuns.h"
#include "QuireShape.h"
#include "QuireStyleWalker.h"
#include "QuireSupport.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

namespace {

constexpr std::uint32_t kRunsChanged = 0x00000400; // bit 10
constexpr std::int32_t kLineMargin = 8;
constexpr std::uint16_t kBlockOverflow = 0x0100;
// Remembered text bounds, in the four longs before the device.
constexpr int kFirstArea = 0;
constexpr int kFirstTop = 1;
constexpr int kLastArea = 2;
constexpr int kLastBottom = 3;

// Counted for the tests of what drawing costs; relaxed, as nothing orders
// by them.
std::atomic<std::int64_t> gLinesDrawn{0};
std::atomic<std::int64_t> gPagesDecorated{0};

struct Drawing
{
    quire_document* d;
    quire_point base; // device origin less scroll position
    quire_rect clip;  // clip bounds
    std::int16_t mode;
    bool erase_gaps;
    bool untouched;    // attribute bit 21
    bool measure_only; // draw mode 0: find where drawing would stop
    bool drew_line = false;
    bool stop = false; // a line does not fit wholly
    bool have_previous = false;
    quire_rect previous_line{};
    std::int32_t previous_area = 0;
    bool have_first = false;
    std::int32_t first_area = 0;
    std::int32_t first_top = 0;
    std::int32_t last_area = 0;
    std::int32_t last_bottom = 0;
    std::int32_t current_area = -1;
    // Numbers of the line being drawn, counted from the block's counts.
    std::int32_t line_number = 0;
    std::int32_t par_number = 0;
    // The line before the one being drawn, in the same block.
    quire_line_piece* previous_first = nullptr;
    quire_line_piece* previous_last = nullptr;
    std::int32_t drawn_end = -1; // where the last drawn line ends
    // The blocks wholly above the clip are found by a search, not walked.
    bool search_first_block = false;
    // Whether the range drawn runs from the text's start, and to its end:
    // only then do its first and last lines stand for the whole text's.
    bool from_text_start = true;
    bool to_text_end = true;
};

quire_rect Moved(const Drawing& drawing, quire_rect rect)
{
    quire_offset_rect(&rect, drawing.base.h, drawing.base.v);
    if (drawing.d->scaling.factor)
        quire_scale_rect(&drawing.d->scaling, nullptr, &rect);
    return rect;
}

// The page-area rectangle of an area number, at its place: on repeated
// pages an area past the first page lies on its own page, not on the first.
quire_rect DrawingPageRect(const Drawing& drawing, std::int32_t area)
{
    quire_rect rect{};
    const std::int32_t count = quire_is_empty_shape(drawing.d->page_area)
                                   ? 0
                                   : quire_count_shape_rects(drawing.d->page_area);
    if (count == 0)
        return rect;
    if (drawing.d->doc_info.flags & kQuireRepeats) {
        std::vector<quire_rect> rects(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            quire_get_record(drawing.d->page_area, i + 1, &rects[static_cast<std::size_t>(i)]);
        quire_area_page_rect(rects.data(), drawing.d, std::max(area, 0), &rect);
        return Moved(drawing, rect);
    }
    quire_get_record(drawing.d->page_area, std::clamp(area, 0, count - 1) + 1, &rect);
    return Moved(drawing, rect);
}

// Paints one rectangle of page background through hook entry 23.
void EraseArea(const Drawing& drawing, std::int32_t area, const quire_rect& rect)
{
    if (rect.bottom <= rect.top || rect.right <= rect.left)
        return;
    const auto erase = drawing.d->hooks.erase;
    if (!erase)
        return;
    quire_document_ref self = drawing.d->self;
    erase(self, area, &rect, nullptr, nullptr, 0, nullptr);
    erase(self, area, &rect, nullptr, nullptr, 2, nullptr);
    erase(self, area, &rect, nullptr, nullptr, 1, nullptr);
}

void EraseAllAreas(const Drawing& drawing)
{
    const std::int32_t count = quire_is_empty_shape(drawing.d->page_area)
                                   ? 0
                                   : quire_count_shape_rects(drawing.d->page_area);
    for (std::int32_t i = 0; i < count; ++i)
        EraseArea(drawing, i, DrawingPageRect(drawing, i));
}

// Announces a page-area rectangle to hook entry 23 (verbs 0 and 3), or
// finishes the last one (verb 1).
void DecorateArea(const Drawing& drawing, std::int32_t area, std::int16_t verb)
{
    const auto erase = drawing.d->hooks.erase;
    if (!erase)
        return;
    const quire_rect rect = DrawingPageRect(drawing, area);
    if (verb == 1) {
        erase(drawing.d->self, area, &rect, nullptr, nullptr, 1, nullptr);
        return;
    }
    erase(drawing.d->self, area, &rect, nullptr, nullptr, 0, nullptr);
    erase(drawing.d->self, area, &rect, nullptr, nullptr, 3, nullptr);
}

// The background between the previous drawn line and the next, less what the
// lines cover.
void EraseGap(Drawing& drawing, std::int32_t area, const quire_rect& line)
{
    if (drawing.erase_gaps && drawing.have_previous) {
        const bool lower = line.top > drawing.previous_line.bottom;
        if (lower || area != drawing.previous_area) {
            for (std::int32_t a = drawing.previous_area; a <= area; ++a) {
                quire_rect gap = DrawingPageRect(drawing, a);
                if (a == drawing.previous_area)
                    gap.top = std::max(gap.top, drawing.previous_line.bottom);
                if (a == area)
                    gap.bottom = std::min(gap.bottom, line.top);
                EraseArea(drawing, a, gap);
            }
        }
    }
    drawing.have_previous = true;
    drawing.previous_line = line;
    drawing.previous_area = area;
}

std::int32_t PieceCount(const quire_line_piece* pieces)
{
    std::int32_t count = 0;
    while (pieces[count].flags != kQuirePieceTerminator)
        ++count;
    return count;
}

// Draws one line's pieces [first, last]; answers whether it was drawn.
bool DrawLine(Drawing& drawing, quire_text_block* block, const std::uint8_t* text,
              const quire_line_piece* pieces, std::int32_t first, std::int32_t last,
              quire_style_walker* walker)
{
    quire_document* d = drawing.d;
    quire_document_ref self = d->self;
    quire_rect bounds = pieces[first].rect;
    for (std::int32_t i = first + 1; i <= last; ++i)
        quire_union_rect(&pieces[i].rect, &bounds, &bounds);
    const quire_rect line = Moved(drawing, bounds);
    std::int32_t margin = kLineMargin;
    if ((pieces[first].flags & kQuirePieceParStart) && walker->par)
        margin += walker->par->top_extra;
    // Only the clip's top and bottom decide: a line whose trailing spaces
    // hang past its column's edge is still a line of the column.
    if (drawing.untouched && (line.top < drawing.clip.top || line.bottom > drawing.clip.bottom)) {
        // Lines below the clip end the pour; a first line taller than the
        // whole clip is drawn cut, so that pouring always moves on.
        if (line.bottom > drawing.clip.bottom && drawing.drew_line) {
            drawing.stop = true;
            return false;
        }
        if (line.bottom <= drawing.clip.bottom || line.top < drawing.clip.top)
            return false;
    }
    if (line.bottom + kLineMargin < drawing.clip.top || line.top - margin > drawing.clip.bottom)
        return false;
    drawing.drew_line = true;
    if (drawing.measure_only)
        return true;
    gLinesDrawn.fetch_add(1, std::memory_order_relaxed);

    std::int16_t mode = drawing.mode;
    if ((mode == kQuireDrawOver || mode == kQuireDrawChanged) && !drawing.untouched) {
        for (std::int32_t i = first; i <= last; ++i)
            if (pieces[i].flags & kQuirePieceEraseLine)
                mode = kQuireDrawErase;
    }
    const std::int32_t area = pieces[first].area;
    if (area != drawing.current_area) {
        if (drawing.current_area >= 0)
            DecorateArea(drawing, drawing.current_area, 1);
        DecorateArea(drawing, area, 0);
        drawing.current_area = area;
    }
    const bool erasing = mode >= kQuireDrawErase && mode <= kQuireDrawEraseLines2;
    if (erasing) {
        quire_fill_with_page_color(d, &line);
        mode = kQuireDrawNoGaps;
    }

    const std::int32_t block_length = block->end - block->start;
    const quire_style_info* previous_style = nullptr;
    for (std::int32_t i = first; i <= last; ++i) {
        const quire_line_piece& piece = pieces[i];
        const std::int32_t piece_end =
            pieces[i + 1].flags == kQuirePieceTerminator
                ? block_length
                : std::min<std::int32_t>(pieces[i + 1].start, block_length);
        quire_walk_to(walker, block->start + piece.start);
        quire_style_info* style = walker->style;
        if (piece.flags & kQuirePieceHidden)
            continue;
        if (i == first || style != previous_style || d->scaling.factor) {
            if (style->procs.install_font)
                style->procs.install_font(self, style, walker->font, nullptr, walker->overlay_sheet,
                                          0);
        }
        previous_style = style;
        quire_draw_record record{};
        record.rect = Moved(drawing, piece.rect);
        record.base = {record.rect.bottom - piece.baseline, record.rect.left};
        record.text_offset = block->start + piece.start;
        record.piece = const_cast<quire_line_piece*>(&piece);
        record.block = block;
        record.tab_left = i > first ? Moved(drawing, pieces[i - 1].rect).right : record.rect.left;
        const std::int32_t length = std::max(piece_end - piece.start, 0);
        std::int32_t count = length;
        if (count > 0 && style->char_bytes == 0 && style->procs.char_info &&
            style->procs.char_info(self, walker, text, block->start, 0, block_length, piece_end - 1,
                                   0x40))
            --count; // a line-ending character is not drawn
        // What full justification gave this piece beyond its measured width.
        const std::int32_t extra = quire_piece_extra(piece.tab_value);
        if (style->procs.draw_text)
            style->procs.draw_text(self, walker, text, piece.start, count, &record, extra, mode);
        if ((d->attributes & kQuireDrawInvisibles) && !drawing.untouched &&
            d->hooks.draw_invisibles)
            d->hooks.draw_invisibles(self, walker, text, piece.start, length, &record, extra, mode);
        if (i > first && (pieces[i - 1].flags & kQuirePieceEndsWithTab) && walker->par &&
            walker->par->procs.tab_draw) {
            tab_stop tab{};
            if (piece.tab_value < 0) {
                const std::int32_t index = piece.tab_value & 0x1FFF;
                if (index < walker->par->num_tabs)
                    tab = walker->par->tabs[index];
            } else {
                tab.position = record.rect.left;
            }
            walker->par->procs.tab_draw(self, walker, &tab, &record, count, extra);
        }
    }
    if (walker->par && walker->par->procs.line_glitter) {
        auto* first_piece = const_cast<quire_line_piece*>(&pieces[first]);
        auto* last_piece = const_cast<quire_line_piece*>(&pieces[last]);
        const auto glitter = [&](std::int16_t stage) {
            walker->par->procs.line_glitter(self, walker, drawing.line_number, drawing.par_number,
                                            block, first_piece, last_piece, drawing.previous_first,
                                            drawing.previous_last, &line, &drawing.clip, stage);
        };
        if (erasing) {
            glitter(0);
            while (!quire_platform_completion_check()) {
            }
        }
        glitter(erasing ? 1 : 2);
    }
    if (!drawing.untouched)
        EraseGap(drawing, area, line);
    if (!drawing.have_first) {
        drawing.have_first = true;
        drawing.first_area = area;
        drawing.first_top = line.top;
    }
    drawing.last_area = area;
    drawing.last_bottom = line.bottom;
    return true;
}

// Whether a page-area rectangle after the area can still meet the clip.
bool LaterAreaVisible(const Drawing& drawing, std::int32_t area)
{
    const std::int32_t count = quire_is_empty_shape(drawing.d->page_area)
                                   ? 0
                                   : quire_count_shape_rects(drawing.d->page_area);
    for (std::int32_t a = area + 1; a < count; ++a) {
        const quire_rect rect = DrawingPageRect(drawing, a);
        if (quire_sect_rect(&rect, &drawing.clip, nullptr))
            return true;
    }
    return false;
}

// After the last drawn line, the background down to the first line of the
// block that begins right where drawing stopped.
void EraseGapToNextBlock(Drawing& drawing)
{
    quire_document* d = drawing.d;
    if (drawing.drawn_end < 0 || drawing.drawn_end >= d->text_size)
        return;
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, drawing.drawn_end, &index, false);
    quire_rect line{};
    std::int32_t area = 0;
    bool found = false;
    if (block && block->start == drawing.drawn_end && (block->flags & kQuireBlockBuilt) &&
        !(block->flags & kQuireBlockRebuild) && block->lines) {
        const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
        const std::int32_t count = PieceCount(pieces);
        if (count > 0) {
            quire_line_rect_from_piece(pieces, &line);
            area = pieces[0].area;
            found = true;
        }
        quire_unlock_memory(block->lines);
    }
    quire_unlock_memory(d->text_blocks);
    if (found)
        EraseGap(drawing, area, Moved(drawing, line));
}

// The index of the first block that does not lie wholly above the clip, when
// pages run down: a search among the leading blocks that need no work and
// show lines in order down the pages; where none does, from the first block.
std::int32_t FirstBlockNotAbove(const Drawing& drawing)
{
    quire_document* d = drawing.d;
    if (!(d->doc_info.flags & kQuireRepeatDown) || (d->attributes & kQuireEstimatedLayout) ||
        d->unbuilt_edit > 0)
        return 0;
    const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    std::int32_t ordered = 0;
    std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    while (ordered < count) {
        const quire_text_block& block = blocks[ordered];
        if ((block.flags & (kQuireBlockNeedsWork | kQuireBlockShowsNothing | kBlockOverflow)) ||
            !(block.flags & kQuireBlockBuilt) || !block.lines || block.bounds.bottom < bottom)
            break;
        bottom = block.bounds.bottom;
        ++ordered;
    }
    const auto* first =
        std::partition_point(blocks, blocks + ordered, [&drawing](const quire_text_block& block) {
            return Moved(drawing, block.bounds).bottom <= drawing.clip.top;
        });
    return static_cast<std::int32_t>(first - blocks);
}

// The most space above a paragraph any paragraph format asks for.
std::int32_t LargestSpaceAbove(quire_document* d)
{
    std::int32_t largest = 0;
    const std::int32_t count = quire_get_memory_count(d->par_table);
    for (std::int32_t i = 0; i < count; ++i) {
        par_info par{};
        quire_get_record(d->par_table, i, &par);
        largest = std::max(largest, par.top_extra);
    }
    return largest;
}

// Every line after the given one stands below the clip: lower than it,
// which lies below the clip further than any line's margin reaches.
bool LinesAfterBelowClip(const Drawing& drawing, const quire_line_piece& line)
{
    return quire_later_lines_lie_lower(drawing.d, line) &&
           Moved(drawing, line.rect).top - kLineMargin - LargestSpaceAbove(drawing.d) >
               drawing.clip.bottom;
}

// Walks the blocks from start; answers where the first line not drawn begins.
std::int32_t DrawBlocks(Drawing& drawing, std::int32_t start, std::int32_t end)
{
    quire_document* d = drawing.d;
    std::int32_t index = 0;
    quire_find_text_block(d, start, &index, false);
    quire_unlock_memory(d->text_blocks);
    if (drawing.search_first_block)
        index = std::max(index, FirstBlockNotAbove(drawing));
    const std::int32_t block_count = quire_get_memory_count(d->text_blocks);
    // From the first block drawn, not from start: the walk to it would step
    // over the runs of every block above the view.
    std::int32_t walk_from = start;
    if (index < block_count)
        walk_from =
            std::max(start, quire_records_of<quire_text_block>(d->text_blocks)[index].start);
    quire_style_walker walker{};
    quire_prepare_style_walk(d, walk_from, &walker, true);
    std::int32_t stopped = d->text_size;
    // The last line of the last block walked that shows something.
    bool have_last = false;
    quire_line_piece last_line{};
    for (; index < block_count; ++index) {
        auto* block =
            static_cast<quire_text_block*>(quire_lock_record(d->text_blocks, index, true));
        // A block's lines follow the last line of the block before: once
        // that line lies below the clip, a block still to lay out (after a
        // key moved the lines before it) is left to the layout's steps
        // rather than laid out here only to be found below the clip.
        if (have_last && (block->flags & kQuireBlockNeedsWork) &&
            LinesAfterBelowClip(drawing, last_line)) {
            stopped = std::max(block->start, start);
            quire_unlock_memory(d->text_blocks);
            break;
        }
        quire_build_block_lines(d, block, nullptr, false);
        if (block->flags & kBlockOverflow) {
            stopped = block->start;
            quire_unlock_memory(d->text_blocks);
            break;
        }
        const std::int32_t block_start = block->start;
        const std::int32_t block_end = block->end;
        if (block->flags & kQuireBlockShowsNothing) {
            quire_unlock_memory(d->text_blocks);
            continue;
        }
        have_last = true;
        last_line = block->last_line;
        quire_rect bounds = Moved(drawing, block->bounds);
        // A block with no width still meets the clip along its left side; at
        // the largest coordinate it cannot grow to the right, so it grows left.
        if (bounds.right <= bounds.left) {
            if (bounds.left < std::numeric_limits<std::int32_t>::max())
                bounds.right = bounds.left + 1;
            else
                bounds = {bounds.top, bounds.left - 1, bounds.bottom, bounds.left};
        }
        if (!quire_sect_rect(&bounds, &drawing.clip, nullptr)) {
            const bool before =
                bounds.bottom <= drawing.clip.top || bounds.right <= drawing.clip.left;
            std::int32_t last_area = 0;
            if (block->lines) {
                const auto* pieces =
                    static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
                const std::int32_t count = PieceCount(pieces);
                last_area = count ? pieces[count - 1].area : 0;
                quire_unlock_memory(block->lines);
            }
            quire_unlock_memory(d->text_blocks);
            if (before)
                continue;
            if (!LaterAreaVisible(drawing, last_area)) {
                stopped = std::max(block_start, start);
                break;
            }
            continue;
        }
        quire_build_block_lines(d, block, nullptr, true);
        last_line = block->last_line;
        if (!block->text && d->hooks.load_block)
            d->hooks.load_block(d->self, block);
        bool reached_end = false;
        if (block->text && block->lines) {
            const auto* text = static_cast<const std::uint8_t*>(quire_lock_memory(block->text));
            const auto* pieces =
                static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
            const std::int32_t count = PieceCount(pieces);
            const std::int32_t relative_start = std::max(start - block_start, 0);
            drawing.line_number = block->lines_before;
            drawing.par_number = block->pars_before;
            drawing.previous_first = nullptr;
            drawing.previous_last = nullptr;
            std::int32_t first = 0;
            while (first < count) {
                std::int32_t last = first;
                while (last < count - 1 && !(pieces[last].flags & kQuirePieceLineEnd))
                    ++last;
                for (std::int32_t i = first; i <= last; ++i) {
                    if (pieces[i].flags & kQuirePieceLineStart)
                        ++drawing.line_number;
                    if (pieces[i].flags & kQuirePieceParStart)
                        ++drawing.par_number;
                }
                const std::int32_t line_end =
                    last + 1 < count ? pieces[last + 1].start : block_end - block_start;
                const bool empty = line_end <= pieces[first].start && block_end > block_start;
                if (line_end <= relative_start && line_end < block_end - block_start) {
                    drawing.previous_first = const_cast<quire_line_piece*>(&pieces[first]);
                    drawing.previous_last = const_cast<quire_line_piece*>(&pieces[last]);
                    first = last + 1;
                    continue; // before the line holding start
                }
                if (block_start + pieces[first].start >= end && !empty) {
                    stopped = block_start + pieces[first].start;
                    reached_end = true;
                    break;
                }
                if (DrawLine(drawing, block, text, pieces, first, last, &walker))
                    drawing.drawn_end = block_start + line_end;
                drawing.previous_first = const_cast<quire_line_piece*>(&pieces[first]);
                drawing.previous_last = const_cast<quire_line_piece*>(&pieces[last]);
                if (drawing.stop) {
                    stopped = block_start + pieces[first].start;
                    reached_end = true;
                    break;
                }
                first = last + 1;
            }
            quire_unlock_memory(block->lines);
            quire_unlock_memory(block->text);
        }
        quire_unlock_memory(d->text_blocks);
        if (reached_end)
            break;
        if (block_end >= d->text_size || block_end > end)
            break;
    }
    d->runs_walked += walker.runs_passed;
    quire_prepare_style_walk(d, 0, nullptr, true);
    if (!drawing.untouched && !drawing.measure_only)
        EraseGapToNextBlock(drawing);
    if (drawing.current_area >= 0)
        DecorateArea(drawing, drawing.current_area, 1);
    return stopped;
}

void EraseUncovered(Drawing& drawing)
{
    quire_document* d = drawing.d;
    std::int32_t* remembered = d->longs_e;
    // A range inside the text (an edit's lines) leaves where the text was
    // drawn from and to as it was, and the lines around it on the screen.
    if (drawing.have_first && drawing.from_text_start) {
        const bool lower = drawing.first_area > remembered[kFirstArea] ||
                           (drawing.first_area == remembered[kFirstArea] &&
                            drawing.first_top > remembered[kFirstTop]);
        if (lower && drawing.erase_gaps && remembered[kFirstTop] != 0) {
            quire_rect strip = DrawingPageRect(drawing, drawing.first_area);
            strip.top = std::max(strip.top, remembered[kFirstTop]);
            strip.bottom = std::min(strip.bottom, drawing.first_top);
            EraseArea(drawing, drawing.first_area, strip);
        }
        remembered[kFirstArea] = drawing.first_area;
        remembered[kFirstTop] = drawing.first_top;
    }
    if ((drawing.have_previous || drawing.have_first) && drawing.to_text_end) {
        const bool higher = drawing.last_area < remembered[kLastArea] ||
                            (drawing.last_area == remembered[kLastArea] &&
                             drawing.last_bottom < remembered[kLastBottom]);
        if (higher && drawing.erase_gaps) {
            for (std::int32_t a = drawing.last_area; a <= remembered[kLastArea]; ++a) {
                quire_rect strip = DrawingPageRect(drawing, a);
                if (a == drawing.last_area)
                    strip.top = std::max(strip.top, drawing.last_bottom);
                // Down to where the old text ended, even where the area,
                // which follows the text, has shrunk above it since.
                if (a == remembered[kLastArea] &&
                    !(d->extended_attributes & kQuireDecorateNextUpdate))
                    strip.bottom = remembered[kLastBottom];
                if (d->extended_attributes & kQuireDecorateNextUpdate) {
                    quire_rect visible{};
                    quire_get_shape_bounds(d->vis_area, &visible);
                    strip.bottom = std::max(strip.bottom, visible.bottom);
                }
                EraseArea(drawing, a, strip);
            }
        }
        remembered[kLastArea] = drawing.last_area;
        remembered[kLastBottom] = drawing.last_bottom;
    }
}

} // namespace

namespace {

std::int32_t DrawTextRange(quire_document* d, quire_device* device, std::int32_t start,
                           std::int32_t end, quire_shape vis, const quire_point* offset,
                           std::int16_t mode, std::int16_t show_caret, bool search_first_block)
{
    const quire_device saved_device = d->device;
    if (device)
        d->device = *device;
    const quire_point saved_scroll = d->scroll_position;
    d->attributes &= ~kRunsChanged;
    if (d->extended_attributes & kQuireRebuildBeforeDrawing)
        quire_build_lines_at(d->self, d->text_size, true);
    if (mode >= 5 && mode <= 10)
        d->attributes |= kQuireDrawingErases;
    // Lines laid out for another platform value are laid out again.
    const std::int16_t platform_word = quire_platform_new_document_word();
    if (d->platform_word != platform_word) {
        d->platform_word = platform_word;
        quire_invalidate_all_text(d);
        quire_mark_selection_stale(d);
    }
    const std::uint32_t caret_was = d->attributes & kQuireCaretShown;

    Drawing drawing{};
    drawing.d = d;
    drawing.base = {d->device.origin.v - d->scroll_position.v,
                    d->device.origin.h - d->scroll_position.h};
    if (offset) {
        drawing.base.v += offset->v;
        drawing.base.h += offset->h;
        d->scroll_position.v -= offset->v;
        d->scroll_position.h -= offset->h;
    }
    quire_shape clip_shape = vis ? vis : d->vis_area;
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 0, &d->device);
    quire_set_clip(d, 0, clip_shape);
    quire_get_shape_bounds(clip_shape, &drawing.clip);
    if (d->attributes & kQuireVisScaled)
        quire_scale_rect(&d->scaling, nullptr, &drawing.clip);

    const bool was_notifying = mode >= 8 && mode <= 10;
    if (was_notifying)
        mode = static_cast<std::int16_t>(mode - 6);
    quire_draw_notice notice{&d->device, drawing.clip, offset, start};
    if (was_notifying && d->hooks.draw_notice)
        d->hooks.draw_notice(d->self, 0, &notice);
    if (end < 0 || end > d->text_size)
        end = d->text_size;
    drawing.from_text_start = start <= 0;
    drawing.to_text_end = end >= d->text_size;
    drawing.search_first_block = search_first_block;
    drawing.untouched = (d->attributes & kQuireDrawingUntouched) != 0;
    drawing.mode = mode;
    drawing.measure_only = mode == kQuireDrawNone;
    drawing.erase_gaps = !drawing.measure_only && !drawing.untouched && mode != 3 && mode != 4 &&
                         mode != 6 && mode != 7;

    bool hid_caret = false;
    if ((mode == 1 || mode == 2 || mode == 5) && d->selection_count == 0 && !drawing.untouched &&
        (d->attributes & kQuireCaretShown) && d->hooks.caret) {
        d->hooks.caret(d->self, 4); // take the caret off the screen while lines are drawn
        hid_caret = true;
    }

    std::int32_t answer = d->text_size;
    if (d->text_size == 0) {
        if (drawing.erase_gaps && ((d->attributes & kQuireDrawingErases) || was_notifying))
            EraseAllAreas(drawing);
    } else {
        answer = DrawBlocks(drawing, std::clamp(start, 0, d->text_size), end);
        if (!drawing.measure_only)
            EraseUncovered(drawing);
    }

    if (show_caret && d->hooks.caret) {
        if (d->selection_count == 0)
            d->hooks.caret(d->self, 8);
        d->attributes = (d->attributes & ~kQuireCaretShown) | caret_was;
        // Lines are drawn without the highlight. Drawn whole, the text shows
        // a range's highlight again; a part leaves the highlight elsewhere
        // as it was. An insertion point shows its caret.
        const bool whole = start <= 0 && (end < 0 || end >= d->text_size);
        if (d->selection_count > 0 && whole)
            quire_draw_selection(d, kQuireCaretRedraw);
        else
            d->hooks.caret(d->self, kQuireCaretRedraw);
    } else if (hid_caret) {
        d->attributes = (d->attributes & ~kQuireCaretShown);
        d->hooks.caret(d->self, 3);
    }
    if (was_notifying && d->hooks.draw_notice)
        d->hooks.draw_notice(d->self, 1, &notice);
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 1, &d->device);
    d->attributes &= ~kQuireDrawingErases;
    if (device) {
        *device = d->device;
        d->device = saved_device;
    }
    d->scroll_position = saved_scroll;
    return answer;
}

// After the whole vis area was drawn with its pages: the page count the
// view shows, which an edit compares with the count after it to draw or
// clear the pages that came or went. Unknown until then, the first edit
// would draw every page in view.
void NoteShownPageCount(quire_document* d, std::int16_t mode)
{
    if (mode == kQuireDrawNone || !(d->doc_info.flags & kQuireRepeats))
        return;
    d->doc_info.page_count = quire_get_page_count(d->self);
}

} // namespace

std::int32_t quire_draw_text_range(quire_document* d, quire_device* device, std::int32_t start,
                                   std::int32_t end, quire_shape vis, const quire_point* offset,
                                   std::int16_t mode, std::int16_t show_caret)
{
    return DrawTextRange(d, device, start, end, vis, offset, mode, show_caret, false);
}

std::int32_t quire_update_text(quire_document* d, quire_device* device, std::int32_t start,
                               std::int32_t end, quire_shape vis, const quire_point* offset,
                               std::int16_t mode, std::int16_t show_caret)
{
    const std::int32_t answer =
        quire_draw_text_range(d, device, start, end, vis, offset, mode, show_caret);
    if (d->extended_attributes & kQuireDecorateNextUpdate)
        quire_draw_pages(d, device, offset, vis, mode);
    return answer;
}

void quire_draw_pages(quire_document* d, quire_device* device, const quire_point* offset,
                      quire_shape vis, std::int16_t mode)
{
    if (mode == kQuireDrawNone)
        return;
    const quire_point saved_scroll = d->scroll_position;
    const quire_device saved_device = d->device;
    if (device)
        d->device = *device;
    quire_point base{d->device.origin.v - d->scroll_position.v,
                     d->device.origin.h - d->scroll_position.h};
    if (offset) {
        base.v += offset->v;
        base.h += offset->h;
    }
    d->scroll_position = {-base.v, -base.h};
    quire_shape clip_shape = vis ? vis : d->vis_area;
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 0, &d->device);
    quire_set_clip(d, 1, clip_shape);
    if (mode == kQuireDrawChanged)
        mode = kQuireDrawErase;
    const std::int32_t count =
        quire_is_empty_shape(d->page_area) ? 0 : quire_count_shape_rects(d->page_area);
    if (count > 0) {
        std::vector<quire_rect> first(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            quire_get_record(d->page_area, i + 1, &first[static_cast<std::size_t>(i)]);
        // One page's decoration, or its erasing, with the page moved by shift.
        const auto page_at = [&](std::int32_t page, const quire_point& shift,
                                 std::int32_t counter) {
            const quire_point at{base.v + shift.v, base.h + shift.h};
            std::vector<quire_rect> rects = first;
            for (quire_rect& rect : rects)
                quire_offset_rect(&rect, at.h, at.v);
            if (mode == kQuireDrawErasePages) {
                quire_device* current = quire_current_device(d->globals);
                std::uint16_t color[4];
                if (current) {
                    std::copy(current->color, current->color + 4, color);
                    std::copy(d->bg_color, d->bg_color + 4, current->color);
                }
                Drawing drawing{};
                drawing.d = d;
                drawing.base = at;
                EraseAllAreas(drawing);
                if (current)
                    std::copy(color, color + 4, current->color);
            } else if (d->hooks.draw_page_decoration) {
                gPagesDecorated.fetch_add(1, std::memory_order_relaxed);
                d->hooks.draw_page_decoration(d->self, rects.data(), count, page, &at, mode,
                                              counter);
            }
        };
        if (!(d->doc_info.flags & kQuireRepeats)) {
            page_at(0, {0, 0}, -1);
        } else {
            // The pages from the one under the vis area's top-left corner,
            // one repetition step at a time, to the one that passes its
            // bottom (or its right when pages repeat across).
            quire_rect visible{};
            quire_get_shape_bounds(clip_shape, &visible);
            quire_rect bounds{};
            quire_get_shape_bounds(d->page_area, &bounds);
            // A vis area starting above or left of the first page starts
            // with it.
            const quire_point corner{std::max(visible.top - base.v, bounds.top),
                                     std::max(visible.left - base.h, bounds.left)};
            quire_point shift{};
            std::int32_t h_step = 0;
            std::int32_t v_step = 0;
            std::int32_t page =
                quire_page_of_point(d, &corner, &shift, &h_step, &v_step, nullptr, false);
            const bool down = (d->doc_info.flags & kQuireRepeatDown) != 0;
            for (std::int32_t counter = 0;; ++counter, ++page) {
                const bool last = (down ? base.v + shift.v + bounds.bottom >= visible.bottom
                                        : base.h + shift.h + bounds.right >= visible.right) ||
                                  (h_step <= 0 && v_step <= 0);
                page_at(page, shift, last ? -1 : counter);
                if (last)
                    break;
                shift.v += v_step;
                shift.h += h_step;
            }
        }
    }
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 1, &d->device);
    if (device) {
        *device = d->device;
        d->device = saved_device;
    }
    d->scroll_position = saved_scroll;
    d->extended_attributes &= ~kQuireDecorateNextUpdate;
}

std::int64_t quire_lines_drawn()
{
    return gLinesDrawn.load(std::memory_order_relaxed);
}

std::int64_t quire_pages_decorated()
{
    return gPagesDecorated.load(std::memory_order_relaxed);
}

void quire_display(quire_document_ref document, const std::int32_t range[2], quire_device* device,
                   quire_shape vis, quire_shape page, const quire_point* offset, std::int16_t mode)
{
    StLockedDocument d(document);
    quire_split_long_blocks(d.Get());
    quire_shape saved_page = d->page_area;
    quire_shape saved_vis = d->vis_area;
    if (page) {
        d->page_area = page;
        quire_invalidate_all_text(d.Get());
    }
    if (vis)
        d->vis_area = vis;
    quire_draw_text_range(d.Get(), device, range[0], range[1], nullptr, offset, mode, 1);
    quire_draw_pages(d.Get(), device, offset, nullptr, mode);
    if (range[0] <= 0 && (range[1] < 0 || range[1] >= d->text_size) && !device && !vis && !page &&
        !offset)
        NoteShownPageCount(d.Get(), mode);
    if (vis) {
        d->vis_area = saved_vis;
        d->device.change_flags |= kQuireVisAreaChanged;
    }
    if (page) {
        d->page_area = saved_page;
        quire_invalidate_all_text(d.Get());
        d->device.change_flags |= kQuirePageAreaChanged;
    }
    if (device)
        d->device.change_flags |= kQuireScalingChanged;
}

void quire_display_text(quire_document_ref document, const std::int32_t range[2], std::int16_t mode)
{
    StLockedDocument d(document);
    quire_split_long_blocks(d.Get());
    quire_draw_text_range(d.Get(), nullptr, range[0], range[1], nullptr, nullptr, mode, 1);
}

void quire_display_area(quire_document_ref document, quire_device* device, quire_shape vis,
                        quire_shape page, const quire_point* offset, std::int16_t mode)
{
    const std::int32_t range[2] = {0, -1};
    quire_display(document, range, device, vis, page, offset, mode);
}

void quire_display_within(quire_document_ref document, const quire_rect* within, std::int16_t mode)
{
    StLockedDocument d(document);
    quire_split_long_blocks(d.Get());
    quire_rect vis{};
    quire_get_shape_bounds(d->vis_area, &vis);
    quire_rect clip = vis;
    // A scaled vis area is not in the device's pixels: the whole of it.
    if (within && !(d->attributes & kQuireVisScaled) && !quire_sect_rect(&vis, within, &clip))
        return;
    quire_shape shape = quire_new_shape(d->globals->memory_globals, &clip);
    // Where the text was last drawn stays what the whole vis area showed:
    // the erasing after an edit goes by it.
    std::int32_t remembered[4];
    std::copy(d->longs_e, d->longs_e + 4, remembered);
    try {
        DrawTextRange(d.Get(), nullptr, 0, -1, shape, nullptr, mode, 1, true);
        quire_draw_pages(d.Get(), nullptr, nullptr, shape, mode);
    } catch (...) {
        std::copy(remembered, remembered + 4, d->longs_e);
        quire_dispose_shape(shape);
        throw;
    }
    if (clip != vis)
        std::copy(remembered, remembered + 4, d->longs_e);
    else
        NoteShownPageCount(d.Get(), mode);
    quire_dispose_shape(shape);
}

void quire_display_lines(quire_document_ref document, std::int32_t first, std::int32_t last,
                         quire_device* device, quire_shape vis, quire_shape page,
                         const quire_point* offset, std::int16_t mode)
{
    std::int32_t range[2] = {0, 0};
    std::int32_t unused = 0;
    quire_get_line_bounds(document, first, &range[0], &unused);
    quire_get_line_bounds(document, last, &unused, &range[1]);
    quire_display(document, range, device, vis, page, offset, mode);
}
