/*
 * Works out where embedded items stand in the laid-out text, and uses that to report an item's
 * place, to resize it and to find the item under a point. quire_embed_rect is the base: it finds
 * the line piece around an offset, places the item within it and converts the result to scaled
 * device coordinates. The selection calls first turn an index into a record and its offset.
 * Resizing changes the record, the styles that carry it and the block's lines, in that order,
 * before anything is drawn.
 */
#include "QuireEmbedPlacement.h"

#include "QuireDrawing.h"
#include "QuireEmbedStyleProcs.h"
#include "QuireEmbeds.h"
#include "QuireGeometry.h"
#include "QuireMemory.h"
#include "QuireTextBlocks.h"

namespace {

constexpr std::int16_t kPlacementRedrawAllMode = 5;

quire_embed_record* PlacedEmbedRecordOf(quire_memory_ref ref)
{
    return quire_records_of<quire_embed_record>(ref);
}

// The laid-out piece holding offset, its start as a document offset.
bool EmbedPieceAt(quire_document* d, std::int32_t offset, quire_line_piece* out,
                  std::int32_t* piece_start)
{
    // Keeps the last piece that starts at or before the offset, which needs the pieces in
    // ascending order. With a block at 100 and pieces at 0, 6 and 10, offset 107 is 7 in the block
    // and finds the piece at 6, so piece_start is 106.
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true, true);
    const std::int32_t relative = offset - block->start;
    const auto* pieces = quire_records_of<quire_line_piece>(block->lines);
    const std::int32_t count = quire_get_memory_count(block->lines);
    bool found = false;
    for (std::int32_t i = 0; i < count && pieces[i].flags != kQuirePieceTerminator; ++i) {
        if (pieces[i].start > relative)
            break;
        *out = pieces[i];
        *piece_start = block->start + pieces[i].start;
        found = true;
    }
    // The piece was copied out before this, so the caller holds no pointer into the blocks.
    quire_unlock_memory(d->text_blocks);
    return found;
}

} // namespace

void quire_embed_rect(quire_document_ref document, quire_memory_ref record, std::int32_t offset,
                      quire_rect* out)
{
    StLockedDocument d(document);
    quire_line_piece piece{};
    std::int32_t piece_start = 0;
    *out = {};
    // Leaves an empty rectangle when no piece covers the offset.
    if (!EmbedPieceAt(d.Get(), offset, &piece, &piece_start))
        return;
    const quire_embed_record* r = PlacedEmbedRecordOf(record);
    // Items of one style side by side share a piece: each takes its width.
    const std::int32_t before = (offset - piece_start) / 2;
    // An item takes two bytes. In a piece starting at 106, the item at 110 has two before it and
    // begins two full widths from the piece's left edge.
    const std::int32_t left = piece.rect.left + before * quire_embed_full_width(r);
    quire_embed_item_rect(r, left, piece.rect.bottom - piece.baseline, piece.rect.top,
                          piece.rect.bottom, out);
    // Document coordinates become device coordinates: an origin of 10 and a display offset of 200
    // move the item by -190. Scaling comes after this, so it applies to the origin too.
    quire_offset_rect(out, d->device.origin.h - d->display_offset.h,
                      d->device.origin.v - d->display_offset.v);
    quire_scale_rect(&d->scaling, nullptr, out);
}

std::int32_t quire_get_embed_info(quire_document_ref document, std::int32_t n,
                                  quire_memory_ref selection, quire_rect* rect,
                                  std::int32_t* descent, std::int32_t* offset)
{
    std::int32_t at = -1;
    quire_memory_ref record = quire_find_embed_in_selection(document, selection, n, &at, nullptr);
    // When the selection has no such item, the answer is -1 and the caller's variables are left as
    // they were.
    if (!record)
        return -1;
    if (rect)
        quire_embed_rect(document, record, at, rect);
    if (descent)
        *descent = PlacedEmbedRecordOf(record)->descent;
    if (offset)
        *offset = at;
    return at;
}

void quire_set_embed_size(quire_document_ref document, std::int32_t n, quire_memory_ref selection,
                          const quire_rect* rect, const std::int32_t* descent,
                          std::int16_t draw_mode)
{
    std::int32_t at = -1;
    quire_memory_ref record = quire_find_embed_in_selection(document, selection, n, &at, nullptr);
    if (!record)
        return;
    quire_embed_record* r = PlacedEmbedRecordOf(record);
    // A null rect keeps the size and a null descent keeps the descent, so either can be changed
    // alone.
    const std::int32_t width = rect ? rect->right - rect->left : r->width;
    const std::int32_t height = rect ? rect->bottom - rect->top : r->height;
    const std::int32_t new_descent = descent ? *descent : r->descent;
    if (width == r->width && height == r->height && new_descent == r->descent)
        return;
    r->width = width;
    r->height = height;
    r->descent = new_descent;
    StLockedDocument d(document);
    const std::int32_t count = quire_get_memory_count(d->style_table);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_style_info& style = quire_records_of<quire_style_info>(d->style_table)[i];
        if (style.embed_ref != record)
            continue;
        // Line layout takes its heights from the styles, so each style carrying the record must
        // follow it. Height 40 with descent 10 gives ascent 30.
        style.ascent = static_cast<std::int16_t>(height - new_descent);
        style.descent = static_cast<std::int16_t>(new_descent);
    }
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d.Get(), at, &index, false);
    // The old lines were measured with the old size. They must be given up before
    // quire_update_text runs, or it could draw from them.
    quire_invalidate_block_lines(d.Get(), block, at, 0);
    quire_unlock_memory(d->text_blocks);
    d->change_counter += 1;
    // Mode 0 changes the item without drawing, and mode 1 is passed on as 5. The range covers the
    // item's two bytes.
    if (draw_mode != 0)
        quire_update_text(d.Get(), nullptr, at, at + 2, nullptr, nullptr,
                          draw_mode == 1 ? kPlacementRedrawAllMode : draw_mode, 1);
}

quire_memory_ref quire_embed_at_point(quire_document_ref document, const quire_point* point,
                                      std::int32_t* offset, quire_style_info* style, bool notify)
{
    std::int32_t text_size = 0;
    {
        StLockedDocument d(document);
        text_size = d->text_size;
    }
    std::int32_t at = 0;
    for (;;) {
        quire_memory_ref record = quire_find_next_embed(document, &at, 0, 0);
        if (!record)
            return nullptr;
        quire_rect rect{};
        quire_embed_rect(document, record, at, &rect);
        // The point must be in the same scaled device coordinates that quire_embed_rect answers.
        // The first item in text order that contains it wins.
        if (quire_point_in_rect(point, &rect)) {
            quire_style_info carrier{};
            {
                StLockedDocument d(document);
                quire_get_record(d->style_table, PlacedEmbedRecordOf(record)->style_index,
                                 &carrier);
            }
            if (offset)
                *offset = at;
            if (style)
                *style = carrier;
            // The lock is released by now, and the procedure gets the address of a local
            // rectangle, which is valid only during the call.
            if (notify)
                quire_call_embed_proc(document, &carrier, record, kQuireEmbedMsgHit,
                                      reinterpret_cast<std::intptr_t>(point),
                                      reinterpret_cast<std::intptr_t>(&rect));
            return record;
        }
        // Steps over the item's two bytes; without this the next search would find the same item
        // again.
        at += 2;
        if (at >= text_size)
            return nullptr;
    }
}
