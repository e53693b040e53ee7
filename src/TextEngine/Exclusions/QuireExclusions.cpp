/*
 * Keeps three stores of the document in step: the rectangles of the exclude area, one value for
 * each rectangle, and the paragraph anchors that refer to rectangles by number. Inserting,
 * replacing, swapping or removing rectangles edits the stores, invalidates the text the change can
 * reach and ends in FinishExclusionChange. Setting a value or an anchor does not go through that
 * last step. Numbers shift when rectangles come and go, so an edit of the list has to move the
 * values and the anchor numbers along with it.
 */
#include "QuireExclusions.h"

#include "QuirePagination.h"

#include "QuireBoundaries.h"
#include "QuireGeometry.h"
#include "QuireMemory.h"
#include "QuireRecordEdit.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kTouchMargin = 16;

std::int32_t ExclusionCount(const quire_document* d)
{
    return quire_is_empty_shape(d->exclude_area) ? 0 : quire_count_shape_rects(d->exclude_area);
}

bool ValidNumber(const quire_document* d, std::int32_t number)
{
    return number >= 1 && number <= ExclusionCount(d);
}

quire_rect RectAt(const quire_document* d, std::int32_t number)
{
    // Rectangle k is record k of the shape, because record 0 is not one of the numbered
    // rectangles. Nothing is checked here, so the number must have passed ValidNumber.
    return quire_records_of<quire_rect>(d->exclude_area)[number];
}

// Lines of the blocks from offset on must be built again.
void InvalidateFrom(quire_document* d, std::int32_t offset)
{
    auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(d->text_blocks));
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_text_block& block = blocks[i];
        // Blocks that end at or before offset are passed over, except the last, so an offset at
        // the end of the text still reaches one. With blocks 0 to 100 and 100 to 250, offset 120
        // touches only the second, from 120 for 130 characters.
        if (block.end > offset || i == count - 1)
            quire_invalidate_block_lines(d, &block, std::max(offset, block.start),
                                         block.end - std::max(offset, block.start));
    }
    quire_unlock_memory(d->text_blocks);
}

// Moves the anchors numbered higher than above: after an insertion behind rectangle 2, an anchor
// on 3 becomes 4; after the removal of 2 it becomes 2. Offsets stay, so the table keeps its order.
void RenumberAnchors(quire_document* d, std::int32_t above, std::int32_t by)
{
    auto* anchors = quire_records_of<quire_exclusion_anchor>(d->exclusion_anchors);
    const std::int32_t count = quire_get_memory_count(d->exclusion_anchors);
    for (std::int32_t i = 0; i < count; ++i)
        if (anchors[i].rect_number > above)
            anchors[i].rect_number = static_cast<std::uint16_t>(anchors[i].rect_number + by);
}

// The end of every change: bounds, redisplay and the change counter.
void FinishExclusionChange(quire_document* d)
{
    // The edits write rectangles straight into the shape's records, so its bounds are out of date
    // until this call.
    quire_recompute_shape_bounds(d->exclude_area);
    // With a draw mode the text from the affected offset on is redrawn
    // (mode 1 taken as 5) once drawing stands.
    d->change_counter += 1;
}

} // namespace

std::int32_t quire_count_exclusions(quire_document_ref document)
{
    StLockedDocument d(document);
    return ExclusionCount(d.Get());
}

void quire_sync_exclusion_values(quire_document* d)
{
    // Only the length is matched, by adding or cutting at the end. An edit in the middle of the
    // rectangles must edit the values at the same place itself, or the later ones would pair with
    // the wrong rectangles.
    const std::int32_t wanted = ExclusionCount(d);
    const std::int32_t have = quire_get_memory_count(d->exclusion_values);
    if (have < wanted)
        quire_append_records_in_place(d->exclusion_values, wanted - have, true);
    else if (have > wanted)
        quire_set_memory_count(d->exclusion_values, wanted);
}

std::int32_t quire_get_exclusion_value(quire_document_ref document, std::int32_t number)
{
    StLockedDocument d(document);
    // The number is checked against the rectangles, not the values, so without this the read could
    // lie past the end of the values.
    quire_sync_exclusion_values(d.Get());
    if (!ValidNumber(d.Get(), number))
        return 0;
    return quire_records_of<std::int32_t>(d->exclusion_values)[number - 1];
}

void quire_set_exclusion_value(quire_document_ref document, std::int32_t number, std::int32_t value)
{
    StLockedDocument d(document);
    quire_sync_exclusion_values(d.Get());
    if (ValidNumber(d.Get(), number))
        quire_records_of<std::int32_t>(d->exclusion_values)[number - 1] = value;
}

void quire_get_exclusion_rect(quire_document_ref document, std::int32_t number, bool window,
                              bool scaled, quire_rect* out)
{
    StLockedDocument d(document);
    *out = {};
    if (!ValidNumber(d.Get(), number))
        return;
    *out = RectAt(d.Get(), number);
    // The move comes before the scaling: with a display offset of 10 across, a left edge of 50
    // becomes 40 and is then scaled about 10.
    const quire_point origin = window ? d->display_offset : quire_point{};
    if (window)
        quire_offset_rect(out, -origin.h, -origin.v);
    if (scaled)
        quire_scale_rect(&d->scaling, &origin, out);
}

std::int32_t quire_find_exclusion_at(quire_document_ref document, const quire_point* point,
                                     std::int32_t inset)
{
    StLockedDocument d(document);
    if (ExclusionCount(d.Get()) == 0)
        return 0;
    // The same move by minus the display offset that quire_get_exclusion_rect makes for the
    // window, so the point meets the rectangles where they are displayed.
    const quire_point shift{-d->display_offset.v, -d->display_offset.h};
    const quire_point insets{inset, inset};
    return quire_find_point_rect(d->exclude_area, point, &shift, &insets, &d->scaling);
}

std::int32_t quire_first_offset_touching(quire_document* d, const quire_rect* rect)
{
    d->device.change_flags |= kQuireExcludeAreaChanged;
    quire_rect wide = *rect;
    // A negative inset widens the rectangle, here by 16 on every side, so text that only comes
    // near it counts as touched.
    quire_inset_rect(&wide, -kTouchMargin, -kTouchMargin);
    const auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(d->text_blocks));
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    quire_rect bounds{};
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        // A block waiting for a rebuild ends the search before its bounds are used, since they may
        // no longer tell where its text goes.
        if (blocks[i].flags & kQuireBlockRebuild) {
            found = i;
            break;
        }
        // The test takes the union of the bounds so far, not the block's own. With blocks at
        // heights 0 to 100 and 200 to 300, a rectangle at 140 to 160 meets neither alone but is
        // found at the second.
        quire_union_rect_any(&blocks[i].bounds, &bounds, &bounds);
        quire_rect meet{};
        if (quire_sect_rect(&bounds, &wide, &meet)) {
            found = i;
            break;
        }
    }
    // Layout restarts one block before the one found: index 3 answers the start of block 2, and
    // index 0 stays at block 0. With nothing found the answer is the text size, and only the
    // document bounds are updated.
    const std::int32_t answer = found < 0 ? d->text_size : blocks[std::max(found - 1, 0)].start;
    quire_unlock_memory(d->text_blocks);
    if (found >= 0)
        InvalidateFrom(d, answer);
    else
        quire_update_doc_bounds(d, false);
    return answer;
}

void quire_insert_exclusion(quire_document_ref document, const quire_rect* rect, std::int32_t after,
                            std::int32_t value, std::int16_t)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    quire_sync_exclusion_values(d);
    const std::int32_t count = ExclusionCount(d);
    // In an empty area after has no meaning and the anchors are not renumbered, so an anchor kept
    // on number 1 belongs to the new rectangle.
    if (count == 0) {
        quire_add_rect_to_shape(d->exclude_area, rect);
        quire_set_memory_count(d->exclusion_values, 0);
        *static_cast<std::int32_t*>(quire_append_records_in_place(d->exclusion_values, 1, true)) =
            value;
    } else {
        // The new rectangle gets number after + 1. With 3 rectangles and after 1, it becomes
        // record 2 of the area, its value goes to index 1, and anchors on 2 and 3 move to 3 and 4.
        after = std::clamp(after, 0, count);
        *static_cast<quire_rect*>(quire_insert_records_in_place(d->exclude_area, after + 1, 1)) =
            *rect;
        RenumberAnchors(d, after, 1);
        *static_cast<std::int32_t*>(quire_insert_records_in_place(d->exclusion_values, after, 1)) =
            value;
    }
    quire_first_offset_touching(d, rect);
    FinishExclusionChange(d);
}

void quire_insert_exclusions(quire_document_ref document, std::int32_t after, quire_shape shape,
                             std::int16_t)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    if (!shape || quire_is_empty_shape(shape))
        return;
    quire_sync_exclusion_values(d);
    const std::int32_t count = ExclusionCount(d);
    const std::int32_t added = quire_count_shape_rects(shape);
    if (count == 0) {
        quire_copy_memory(shape, d->exclude_area);
        // The first sync saw an empty area; this one adds a value for each copied rectangle.
        quire_sync_exclusion_values(d);
    } else {
        after = std::clamp(after, 0, count);
        auto* room = static_cast<quire_rect*>(
            quire_insert_records_in_place(d->exclude_area, after + 1, added));
        // Copying starts at record 1, so record 0 of the source shape stays out of the numbered
        // rectangles.
        std::memcpy(room, quire_records_of<quire_rect>(shape) + 1, added * sizeof(quire_rect));
        RenumberAnchors(d, after, added);
        quire_insert_records_in_place(d->exclusion_values, after, added);
        std::memset(quire_records_of<std::int32_t>(d->exclusion_values) + after, 0,
                    added * sizeof(std::int32_t));
    }
    // One search with the bounds of the whole shape serves all added rectangles. It can start
    // earlier in the text than a single one of them would need.
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    quire_first_offset_touching(d, &bounds);
    FinishExclusionChange(d);
}

void quire_set_exclusion_rect(quire_document_ref document, const quire_rect* rect,
                              std::int32_t number, std::int16_t)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    if (!ValidNumber(d, number))
        return;
    // Copied before the record is overwritten, because two places are affected: text that ran
    // around the old rectangle and text that must now run around the new one.
    const quire_rect old = RectAt(d, number);
    quire_records_of<quire_rect>(d->exclude_area)[number] = *rect;
    quire_first_offset_touching(d, &old);
    quire_first_offset_touching(d, rect);
    FinishExclusionChange(d);
}

void quire_swap_exclusions(quire_document_ref document, std::int32_t a, std::int32_t b,
                           std::int16_t)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    if (!ValidNumber(d, a) || !ValidNumber(d, b) || a == b)
        return;
    quire_sync_exclusion_values(d);
    // Rectangle and value move together, so each rectangle keeps its value under its new number;
    // swapping 1 and 3 exchanges values 0 and 2. Anchors are left alone, so a paragraph anchored
    // to a now belongs to the rectangle that was b.
    auto* rects = quire_records_of<quire_rect>(d->exclude_area);
    std::swap(rects[a], rects[b]);
    auto* values = quire_records_of<std::int32_t>(d->exclusion_values);
    std::swap(values[a - 1], values[b - 1]);
    const quire_rect first = rects[a];
    const quire_rect second = rects[b];
    quire_first_offset_touching(d, &first);
    quire_first_offset_touching(d, &second);
    FinishExclusionChange(d);
}

void quire_remove_exclusion(quire_document_ref document, std::int32_t number, std::int16_t)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    const std::int32_t count = ExclusionCount(d);
    if (!ValidNumber(d, number))
        return;
    quire_sync_exclusion_values(d);
    if (count >= 2) {
        // Copied while the record still exists, since the search for affected text below needs it.
        const quire_rect gone = RectAt(d, number);
        quire_delete_records(d->exclude_area, number, 1);
        quire_delete_records(d->exclusion_values, number - 1, 1);
        quire_memory_ref anchors = d->exclusion_anchors;
        // The index advances only when nothing was deleted, because a deletion brings the next
        // anchor to the same index. The count is read again on each turn for the same reason.
        for (std::int32_t i = 0; i < quire_get_memory_count(anchors);) {
            if (quire_records_of<quire_exclusion_anchor>(anchors)[i].rect_number == number)
                quire_delete_records(anchors, i, 1);
            else
                ++i;
        }
        // Must follow the deletions: when 2 is removed, an anchor on 3 becomes 2 and would
        // otherwise be deleted with the old ones.
        RenumberAnchors(d, number, -1);
        quire_first_offset_touching(d, &gone);
        FinishExclusionChange(d);
        return;
    }
    // The last rectangle: the area empties and all text is laid out again;
    // the anchors stay for a rectangle put back later.
    quire_set_shape_rect(d->exclude_area, nullptr);
    quire_set_memory_count(d->exclusion_values, 0);
    // This path does not go through quire_first_offset_touching, so it raises the flag itself.
    d->device.change_flags |= kQuireExcludeAreaChanged;
    InvalidateFrom(d, 0);
    FinishExclusionChange(d);
}

void quire_set_exclusion_anchor(quire_document_ref document, std::int32_t offset,
                                std::int32_t number, std::int16_t)
{
    // Anchors store the number in 16 unsigned bits. It is not compared with the rectangle count,
    // so an anchor may name a rectangle that does not exist yet.
    if (number < 0 || number > 0xFFFF)
        return;
    std::int32_t start = 0;
    {
        // The lock ends with this block, before the paragraph search, which is given the document
        // reference; a second lock covers the edit.
        StLockedDocument d(document);
        offset = std::clamp(offset, 0, d->text_size);
    }
    quire_find_paragraph_bounds(document, offset, &start, nullptr);
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    quire_memory_ref anchors = d->exclusion_anchors;
    std::int32_t i = 0;
    // Stops at the first anchor not before the paragraph, which is both the one to replace and the
    // place that keeps the table in order. With anchors at 0, 40 and 90 and a paragraph at 40,
    // index 1 is deleted and filled again; number 0 ends after the deletion.
    while (i < quire_get_memory_count(anchors) &&
           quire_records_of<quire_exclusion_anchor>(anchors)[i].offset < start)
        ++i;
    if (i < quire_get_memory_count(anchors) &&
        quire_records_of<quire_exclusion_anchor>(anchors)[i].offset == start)
        quire_delete_records(anchors, i, 1);
    if (number != 0)
        *static_cast<quire_exclusion_anchor*>(quire_insert_records_in_place(anchors, i, 1)) = {
            start, static_cast<std::uint16_t>(number)};
    InvalidateFrom(d, start);
    // With a draw mode the text from the paragraph on is redrawn once
    // drawing stands.
}

std::int32_t quire_find_exclusion_anchor(quire_document_ref document, std::int32_t number)
{
    StLockedDocument d(document);
    const auto* anchors = quire_records_of<quire_exclusion_anchor>(d->exclusion_anchors);
    const std::int32_t count = quire_get_memory_count(d->exclusion_anchors);
    // Several paragraphs may name the same rectangle; as the table is in offset order, the
    // earliest one is answered.
    for (std::int32_t i = 0; i < count; ++i)
        if (anchors[i].rect_number == number)
            return anchors[i].offset;
    return -1;
}

quire_exclusion_anchor* quire_anchors_from(quire_document* d, std::int32_t offset,
                                           std::int32_t* count)
{
    auto* anchors = static_cast<quire_exclusion_anchor*>(quire_lock_memory(d->exclusion_anchors));
    const std::int32_t total = quire_get_memory_count(d->exclusion_anchors);
    std::int32_t i = 0;
    // With anchors at 0, 40 and 90 and offset 50, two are skipped, the count is 1 and the pointer
    // is to the third.
    while (i < total && anchors[i].offset < offset)
        ++i;
    *count = total - i;
    return i < total ? anchors + i : nullptr;
}
