/*
 * Keeps the measured positions of text blocks in three slots held in the globals, so that
 * documents sharing them share the slots, and measures single line pieces on request. A reader
 * finds or claims a slot, has QuireChunkMeasure fill it as far as needed, and releases it after
 * use; when all slots are held it gets an overflow pair instead. Edits patch an idle slot in place
 * or let it go. A block of n bytes has n + 1 positions and n types, and a slot counts for a block
 * only while its document, start and end agree.
 */
#include "QuirePositions.h"

#include "QuireChunkMeasure.h"
#include "QuireGlobals.h"
#include "QuireMeasuring.h"
#include "QuireMemory.h"
#include "QuireRuns.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::int32_t kMultiByteMiddle = 0x3000;
constexpr std::int32_t kBlankInfo = 0x1;
constexpr std::uint16_t kPieceRightToLeft = 0x1000;
constexpr std::uint16_t kPieceJustified = 0x0040;

// Record 0 of a block, reloaded first when it was spilled.
void* LockData(quire_memory_ref ref)
{
    void* data = quire_lock_memory(ref);
    if (!data) {
        quire_restore_memory(ref);
        data = quire_lock_memory(ref);
    }
    return data;
}

std::uint8_t* LockText(quire_document* document, quire_text_block* block)
{
    // The hook runs before the lock so that the block's text is loaded by then. Callers unlock
    // block->text when done.
    document->hooks.load_block(document->self, block);
    return static_cast<std::uint8_t*>(LockData(block->text));
}

// Measures count bytes from the walker's offset into positions (whose first
// entry is the start) and types. ends_block: the last chunk ends the block.
void MeasureRange(quire_document* document, quire_style_walker& walker, const std::uint8_t* text,
                  std::int32_t count, std::int32_t* positions, std::uint16_t* types,
                  bool ends_block)
{
    QuireChunkMeasure measure(document, walker, text, count, positions, types, ends_block);
    while (!measure.Done())
        measure.Step();
}

quire_position_slot* SlotOf(quire_document* document, quire_memory_ref positions)
{
    // No match means that the positions are an overflow measurement and not a slot's.
    for (auto& slot : document->globals->position_slots)
        if (slot.positions == positions)
            return &slot;
    return nullptr;
}

// A measurement of its own when every slot is held; released by
// quire_release_positions.
quire_memory_ref NewOverflow(quire_document* document, quire_memory_ref* out_types)
{
    quire_globals* globals = document->globals;
    quire_memory_globals* memory = globals->memory_globals;
    // The list of pairs is created on first need. Each record holds two references, positions then
    // types, because a release names only the positions and must find the types from them.
    if (!globals->overflow_positions)
        globals->overflow_positions =
            quire_new_memory(memory, sizeof(quire_memory_ref) * 2, 0, 2, true);
    // Both start empty; quire_open_block_positions sizes them for the block.
    quire_memory_ref positions = quire_new_memory(memory, sizeof(std::int32_t), 0, 16, true);
    quire_memory_ref types = quire_new_memory(memory, sizeof(std::uint16_t), 0, 16, true);
    auto* pair =
        static_cast<quire_memory_ref*>(quire_append_records(globals->overflow_positions, 1, false));
    pair[0] = positions;
    pair[1] = types;
    quire_unlock_memory(globals->overflow_positions);
    *out_types = types;
    return positions;
}

bool ReleaseOverflow(quire_document* document, quire_memory_ref positions)
{
    quire_memory_ref pairs_ref = document->globals->overflow_positions;
    if (!pairs_ref)
        return false;
    const std::int32_t count = quire_get_memory_count(pairs_ref);
    auto* pairs = static_cast<quire_memory_ref*>(LockData(pairs_ref));
    for (std::int32_t i = 0; i < count; ++i) {
        // Record i takes entries 2i and 2i + 1, so record 1 has its positions at 2 and its types
        // at 3.
        if (pairs[2 * i] != positions)
            continue;
        quire_force_dispose_memory_or_null(pairs[2 * i]);
        quire_force_dispose_memory_or_null(pairs[2 * i + 1]);
        // The list is unlocked before the record is deleted, and the function returns at once
        // because the pairs pointer and count no longer hold.
        quire_unlock_memory(pairs_ref);
        quire_delete_records(pairs_ref, i, 1);
        return true;
    }
    quire_unlock_memory(pairs_ref);
    return false;
}

// The cached, idle slot of an edited block, used; null when there is none.
// A slot someone holds is let go with its user, so that no later reader
// takes the unpatched measurement for the edited block. So is one measured
// for a block that ended elsewhere than measured_end, the edited block's end
// before the edit (a block joined to the next since, or another block that
// now starts where it did): patched, it would be read and written past its
// end.
quire_memory_ref SlotToPatch(quire_document* document, const quire_text_block* block,
                             std::int32_t measured_end, std::int32_t* index,
                             quire_memory_ref* types)
{
    // The lookup also accepts held slots and adds a use of its own, so a count of 1 below means
    // that nobody else has the slot.
    quire_memory_ref positions =
        quire_find_position_slot(document, block, index, types, true, false);
    if (!positions)
        return nullptr;
    quire_position_slot& slot = document->globals->position_slots[*index];
    // A measurement of the block's first bytes only is measured again whole.
    if (slot.block_end != measured_end || slot.progress.measured >= 0) {
        // The use just added is given back first. If others remain, the slot only loses its block
        // and document: its count keeps it from being claimed until they release it.
        if (--slot.use_count > 0) {
            slot.block_start = -1;
            slot.doc_id = 0;
        } else
            quire_clear_position_slot(document, *index);
        return nullptr;
    }
    // Patching would change positions under another reader, so the slot is detached and the edited
    // block will be measured anew.
    if (slot.use_count > 1) {
        --slot.use_count;
        slot.block_start = -1;
        slot.doc_id = 0;
        return nullptr;
    }
    return positions;
}

} // namespace

quire_memory_ref quire_find_position_slot(quire_document* document, const quire_text_block* block,
                                          std::int32_t* out_slot, quire_memory_ref* out_types,
                                          bool existing_only, bool idle_only)
{
    auto& slots = document->globals->position_slots;
    // Hands out a slot: counts the use and stamps it one above the highest stamp of all three, so
    // that comparing stamps gives the order of use.
    auto answer = [&](std::int32_t index) {
        quire_position_slot& slot = slots[index];
        ++slot.use_count;
        std::uint32_t latest = 0;
        for (const quire_position_slot& other : slots)
            latest = std::max(latest, other.last_used);
        slot.last_used = latest + 1;
        if (out_slot)
            *out_slot = index;
        if (out_types)
            *out_types = slot.types;
        return slot.positions;
    };
    for (std::int32_t i = 0; i < 3; ++i) {
        const quire_position_slot& slot = slots[i];
        // Only document and start are compared. The end is left to the callers, which treat a slot
        // with another end as stale.
        if (slot.doc_id == document->memory_id && slot.block_start == block->start &&
            (!idle_only || slot.use_count == 0))
            return answer(i);
    }
    if (existing_only)
        return nullptr;
    // A slot that was let go while still in use stays with its user. A free
    // slot goes first, then the one answered longest ago: a build that looks
    // into the next block keeps the measurement of its own.
    std::int32_t claim = -1;
    for (std::int32_t i = 0; i < 3 && claim < 0; ++i)
        if (slots[i].block_start == -1 && slots[i].use_count == 0)
            claim = i;
    // An idle slot without a block is kept as the claim. Otherwise the lowest stamp wins: idle
    // slots stamped 5, 3 and 4 give the second.
    for (std::int32_t i = 0; i < 3; ++i)
        if (slots[i].use_count == 0 && (claim < 0 || (slots[claim].block_start != -1 &&
                                                      slots[i].last_used < slots[claim].last_used)))
            claim = i;
    // All three are held. Callers must cope with null, as quire_open_block_positions does with an
    // overflow pair.
    if (claim < 0)
        return nullptr;
    // Claiming sets only whose slot it is. The memory still holds the last block's numbers, so the
    // caller must resize it and reset the progress before use.
    slots[claim].block_start = block->start;
    slots[claim].block_end = block->end;
    slots[claim].doc_id = document->memory_id;
    return answer(claim);
}

void quire_clear_position_slot(quire_document* document, std::int32_t slot)
{
    quire_position_slot& cleared = document->globals->position_slots[slot];
    // The positions and types stay allocated for the next block. The use count drops to 0 whoever
    // holds the slot.
    cleared.block_start = -1;
    cleared.doc_id = 0;
    cleared.use_count = 0;
    cleared.progress = {};
}

void quire_release_positions(quire_document* document, quire_memory_ref positions)
{
    if (quire_position_slot* slot = SlotOf(document, positions)) {
        // The count can already be 0 when the slot was cleared while in use; the late release must
        // not take it below. A released slot keeps its measurement for the next reader, while an
        // overflow pair is disposed.
        if (slot->use_count > 0)
            --slot->use_count;
        return;
    }
    ReleaseOverflow(document, positions);
}

void quire_forget_doc_positions(quire_document* document)
{
    for (std::int32_t i = 0; i < 3; ++i)
        if (document->globals->position_slots[i].doc_id == document->memory_id)
            quire_clear_position_slot(document, i);
}

void quire_forget_block_positions(quire_document* document, const quire_text_block* block)
{
    // More than one slot can carry the same block, because an idle-only lookup passes over a held
    // one and claims another. Clearing a slot takes it out of the next lookup and also drops the
    // use that the lookup added.
    for (int ask = 0; ask < 3; ++ask) {
        std::int32_t index = -1;
        if (!quire_find_position_slot(document, block, &index, nullptr, true, false))
            break;
        quire_clear_position_slot(document, index);
    }
}

// Returns the positions with both blocks locked and one use counted, so the caller owes two
// unlocks and a release. It measures nothing itself: out_progress tells quire_measure_block_to
// where to go on, and points into the slot or, for an overflow pair, to the caller's own.
std::int32_t* quire_open_block_positions(quire_document* document, quire_text_block* block,
                                         quire_memory_ref* out_positions,
                                         quire_memory_ref* out_types, quire_measure_progress* own,
                                         quire_measure_progress** out_progress)
{
    auto& slots = document->globals->position_slots;
    quire_memory_ref types = nullptr;
    std::int32_t index = -1;
    quire_memory_ref positions =
        quire_find_position_slot(document, block, &index, &types, true, false);
    if (positions && slots[index].block_end != block->end) {
        // A slot whose block has changed length since it was measured is
        // stale; measure again.
        quire_release_positions(document, positions);
        // The count is read after the release, so it shows other users only. With none the slot is
        // free again; with some it loses its block and stays theirs.
        if (slots[index].use_count == 0)
            quire_clear_position_slot(document, index);
        else
            slots[index].block_start = -1;
        positions = nullptr;
    }
    if (!positions) {
        positions = quire_find_position_slot(document, block, &index, &types, false, true);
        // Zero measured means that the whole block is still to do, which is not the same as the
        // finished state, where measured is negative.
        if (positions)
            slots[index].progress = {0, 0};
        else {
            positions = NewOverflow(document, &types);
            index = -1;
            *own = {0, 0};
        }
        const std::int32_t length = block->end - block->start;
        // One position more than there are bytes, for the end of the last one: 5 bytes have 6
        // positions and 5 types.
        quire_set_memory_count(positions, length + 1);
        quire_set_memory_count(types, length);
    }
    auto* p = static_cast<std::int32_t*>(LockData(positions));
    LockData(types);
    *out_progress = index >= 0 ? &slots[index].progress : own;
    // A fresh measurement starts at 0, and every later position builds on that entry.
    if ((*out_progress)->measured == 0)
        p[0] = 0;
    *out_positions = positions;
    *out_types = types;
    return p;
}

// Extends a measurement until at least count bytes are covered. Whole chunks are measured, so it
// may stop later: with chunks ending at 80 and 170, asking for 100 stops at 170 and stores chunk
// number 2 for the next call.
void quire_measure_block_to(quire_document* document, quire_text_block* block,
                            std::int32_t* positions, std::uint16_t* types,
                            quire_measure_progress& progress, std::int32_t count)
{
    const std::int32_t length = block->end - block->start;
    if (progress.measured < 0 || progress.measured >= std::min(count, length)) {
        // An empty block arrives here with 0 measured of 0 and is marked finished without touching
        // its text.
        if (progress.measured >= length)
            progress = {};
        return;
    }
    const std::uint8_t* text = LockText(document, block);
    quire_style_walker walker{};
    // The walker starts at the first unmeasured byte, while text, positions and types are still
    // passed from the block's first byte, as QuireChunkMeasure expects.
    quire_prepare_style_walk(document, block->start + progress.measured, &walker, false);
    QuireChunkMeasure measure(document, walker, text, length, positions, types, true,
                              progress.measured, progress.chunk_index);
    // A tab's width may hang on the text after it: a tab measured has the
    // block measured to its end.
    bool to_end = count >= length;
    while (!measure.Done() && (to_end || measure.Measured() < count)) {
        const std::int32_t from = measure.Measured();
        measure.Step();
        // Only the types just written are searched, since earlier chunks had their turn.
        if (!to_end)
            to_end = std::any_of(types + from, types + measure.Measured(),
                                 [](std::uint16_t type) { return (type & kQuireTypeTab) != 0; });
    }
    // The call with a null walker closes the walk opened above; each walk in these functions is
    // paired this way.
    quire_prepare_style_walk(document, 0, nullptr, false);
    quire_unlock_memory(block->text);
    progress = measure.Done() ? quire_measure_progress{}
                              : quire_measure_progress{measure.Measured(), measure.ChunkIndex()};
}

std::int32_t* quire_get_block_positions(quire_document* document, quire_text_block* block,
                                        quire_memory_ref* out_positions,
                                        quire_memory_ref* out_types)
{
    quire_memory_ref types = nullptr;
    quire_measure_progress own;
    quire_measure_progress* progress = nullptr;
    std::int32_t* p =
        quire_open_block_positions(document, block, out_positions, &types, &own, &progress);
    // Asking for the full length finishes the measurement in this call, so the local progress of
    // an overflow pair is not needed afterwards.
    quire_measure_block_to(document, block, p,
                           reinterpret_cast<std::uint16_t*>(quire_memory_data(types)), *progress,
                           block->end - block->start);
    // The types stay locked only for a caller that takes them. The positions stay locked either
    // way.
    if (out_types)
        *out_types = types;
    else
        quire_unlock_memory(types);
    return p;
}

// Must be called after the block has grown: block->end minus count is taken as the end before the
// insertion and has to match the slot.
void quire_insert_block_positions(quire_document* document, quire_text_block* block,
                                  std::int32_t offset, std::int32_t count)
{
    std::int32_t index = -1;
    quire_memory_ref types = nullptr;
    const quire_memory_ref positions =
        SlotToPatch(document, block, block->end - count, &index, &types);
    if (!positions)
        return;
    quire_position_slot& slot = document->globals->position_slots[index];

    const std::uint8_t* text = LockText(document, block);
    quire_style_walker walker{};
    quire_prepare_style_walk(document, block->start + offset, &walker, false);
    const auto char_info = walker.style->procs.char_info;
    const std::int32_t length = block->end - block->start;
    // If the byte at offset is the middle of a multi-byte character, the character began before
    // the inserted range, and measuring from offset would split it. The slot is cleared and the
    // next reader measures the whole block.
    if (offset < length && char_info &&
        (char_info(document->self, &walker, text, block->start, 0, length, offset,
                   kMultiByteMiddle) &
         kMultiByteMiddle)) {
        quire_prepare_style_walk(document, 0, nullptr, false);
        quire_unlock_memory(block->text);
        quire_clear_position_slot(document, index);
        return;
    }

    quire_insert_records(positions, offset, count);
    quire_unlock_memory(positions);
    quire_insert_records(types, offset, count);
    quire_unlock_memory(types);
    // The slot's end follows the edit, or the next reader would take the patched slot for stale.
    slot.block_end += count;
    auto* p = static_cast<std::int32_t*>(LockData(positions));
    auto* t = static_cast<std::uint16_t*>(LockData(types));
    // The old entry at offset has moved up by count and is copied back as the start of the new
    // bytes. For 0 10 20 30 with 2 bytes inserted at 1, old_position is 10 and is read from entry
    // 3.
    const std::int32_t old_position = p[offset + count];
    p[offset] = old_position;
    MeasureRange(document, walker, text + offset, count, p + offset, t + offset,
                 offset + count == length);
    // Measuring has overwritten the entry after the new bytes. If it went from 10 to 25, the
    // growth is 15, and the later entries 20 and 30 become 35 and 45.
    const std::int32_t growth = p[offset + count] - old_position;
    if (offset + count < length)
        for (std::int32_t i = offset + count + 1; i <= length; ++i)
            p[i] += growth;
    quire_unlock_memory(positions);
    quire_unlock_memory(types);
    quire_prepare_style_walk(document, 0, nullptr, false);
    quire_unlock_memory(block->text);
    quire_release_positions(document, positions);
}

// Must be called while block->end still has its value from before the deletion: the slot is
// matched against it, and count is then taken off the slot's own end.
void quire_delete_block_positions(quire_document* document, quire_text_block* block,
                                  std::int32_t offset, std::int32_t count)
{
    std::int32_t index = -1;
    quire_memory_ref types = nullptr;
    const quire_memory_ref positions = SlotToPatch(document, block, block->end, &index, &types);
    if (!positions)
        return;
    quire_position_slot& slot = document->globals->position_slots[index];
    auto* p = static_cast<std::int32_t*>(LockData(positions));
    const std::int32_t old_position = p[offset];
    // Unlocked before the records go, and locked again afterwards for a new pointer.
    quire_unlock_memory(positions);
    quire_delete_records(positions, offset, count);
    quire_delete_records(types, offset, count);
    slot.block_end -= count;
    p = static_cast<std::int32_t*>(LockData(positions));
    const std::int32_t total = quire_get_memory_count(positions);
    // The entry now at offset was the end of the deleted bytes. From 0 10 20 30 40, deleting 2 at
    // 1 leaves 0 30 40; the shrink is 30 - 10 = 20, which gives 0 10 20.
    const std::int32_t shrink = p[offset] - old_position;
    for (std::int32_t i = offset; i < total; ++i)
        p[i] -= shrink;
    quire_unlock_memory(positions);
    quire_release_positions(document, positions);
}

// Measures one piece of a line into a new block of count + 1 positions starting at 0. No slot is
// involved; the result is returned unlocked and is the caller's to dispose.
quire_memory_ref quire_measure_piece(quire_document* document, quire_text_block* block,
                                     const quire_line_piece* piece, std::int32_t count,
                                     std::int32_t slack, std::int32_t justification)
{
    quire_memory_ref result = quire_new_memory(document->globals->memory_globals,
                                               sizeof(std::int32_t), count + 1, 0, true);
    auto* p = static_cast<std::int32_t*>(LockData(result));
    p[0] = 0;
    const std::uint8_t* text = LockText(document, block) + piece->start;
    quire_style_walker walker{};
    quire_prepare_style_walk(document, block->start + piece->start, &walker, true);
    QuireChunkMeasure::InstallFont(document, walker);

    std::int32_t measured = count;
    // Looks one piece ahead, so the piece must be followed by another or by the terminator.
    const bool last_of_block = (piece + 1)->flags == kQuirePieceTerminator;
    const bool line_end =
        (piece->flags & kQuirePieceLineEnd) && !(piece->flags & kQuirePieceParEnd);
    const bool not_left = walker.par && walker.par->justification != 0;
    const auto char_info = walker.style->procs.char_info;
    // At a line end inside a paragraph, trailing blanks must take no width when the piece runs
    // right to left or the paragraph's justification is not 0, as they would push the visible text
    // off its edge.
    if (line_end && !last_of_block && ((piece->flags & kPieceRightToLeft) || not_left) &&
        char_info) {
        // char_bytes is one less than the size of a character, so the loop steps back by whole
        // characters. For "ab" and two blanks, measured goes from 4 to 3 to 2 and stops at the b.
        const std::int32_t size = walker.style->char_bytes + 1;
        const std::int32_t length = block->end - block->start;
        while (measured > 0) {
            const std::int32_t last = std::max(measured - size, 0);
            quire_walk_to(&walker, block->start + piece->start + last);
            // char_info is given the text from the block's start, so the piece's offset is taken
            // off the pointer and added to the index.
            if (!(char_info(document->self, &walker, text - piece->start, block->start, 0, length,
                            piece->start + last, kBlankInfo) &
                  kBlankInfo))
                break;
            measured = last;
        }
        // The search moved the walker, and measuring must begin at the piece's first byte.
        quire_walk_to(&walker, block->start + piece->start);
    }
    if (!document->scaling.factor)
        justification = 0;
    if (measured > 0) {
        if (QuireChunkMeasure::Hidden(document, walker) || !walker.style->procs.measure)
            quire_fill_hidden_positions(p, nullptr, measured);
        else
            walker.style->procs.measure(document->self, &walker, text, measured, slack, p, nullptr,
                                        (piece->flags & kPieceJustified) ? 1 : -1, walker.offset,
                                        justification, -1);
    }
    // Bytes left out above get the last measured position, so all count + 1 entries are set; with
    // nothing measured they are all 0.
    for (std::int32_t i = measured + 1; i <= count; ++i)
        p[i] = p[i - 1];
    quire_prepare_style_walk(document, 0, nullptr, true);
    quire_unlock_memory(block->text);
    quire_unlock_memory(result);
    return result;
}

std::int32_t quire_chars_per_measure(quire_document* document, quire_style_walker* walker)
{
    // The letter W serves as the sample of a wide character. The walker's font must already be
    // installed, as Step does before asking.
    static constexpr std::uint8_t kW[] = {0x57};
    std::int32_t positions[2] = {0, 0};
    std::uint16_t types[1] = {0};
    if (walker->style->procs.measure)
        walker->style->procs.measure(document->self, walker, kW, 1, 0, positions, types, 0,
                                     walker->offset, 0, -1);
    // The width counts as at least 6, which also covers a style without measuring and keeps the
    // division from a zero. A width of 13 gives 32500 / 13 = 2500 characters, before the upper
    // cap.
    const std::int32_t width = std::max(std::abs(positions[1] - positions[0]), 6);
    return std::min(32500 / width, kQuireMaxCharsPerMeasure);
}

void quire_fill_hidden_positions(std::int32_t* positions, std::uint16_t* types, std::int32_t count)
{
    // A count of -1 leaves both arrays untouched.
    if (count == -1)
        return;
    if (positions)
        for (std::int32_t i = 1; i <= count; ++i)
            positions[i] = positions[0];
    if (types)
        std::fill(types, types + count, std::uint16_t{0});
}
