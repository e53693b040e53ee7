/*
 * Collects many insertions at one offset and puts them into the document in a single step.
 * Beginning a batch pushes a record onto the document's list, each insertion adds text, style runs
 * and paragraph runs to the newest batch, and ending it takes the record off and splices its parts
 * in. Offsets inside a batch count from its own start, and the document's text stays unchanged
 * until the end, though fonts, styles and paragraph records enter the tables at once. Text or
 * items that arrive while no batch is open are inserted directly.
 */
#include "QuireBatching.h"

#include "QuireAttributes.h"
#include "QuireDeletion.h"
#include "QuireDrawing.h"
#include "QuireEmbeds.h"
#include "QuireInsertBatch.h"
#include "QuireInsertion.h"
#include "QuireLinks.h"
#include "QuireMemory.h"
#include "QuirePositions.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::int16_t kBatchVerb = 7;

// Makes an empty list under the document's own memory id.
quire_memory_ref NewList(quire_document* d, std::uint16_t record_size)
{
    return quire_new_memory_with_id(d->globals->memory_globals, record_size, 0, 4, d->memory_id,
                                    false);
}

// The pointer must be fetched again after a block is appended, because the list may move when it
// grows.
quire_text_block* BatchBlocks(const quire_insert_batch& batch)
{
    return quire_records_of<quire_text_block>(batch.blocks);
}

void AppendBytes(quire_text_block* block, const std::uint8_t* bytes, std::int32_t length)
{
    if (length <= 0)
        return;
    // The old count is where the new bytes go, so it is read before the memory is resized.
    const std::int32_t count = quire_get_memory_count(block->text);
    quire_set_memory_count(block->text, count + length);
    std::memcpy(quire_memory_data(block->text) + count, bytes, length);
    // Moving end along with the text keeps end - start equal to the bytes held, which the block
    // size test and the paragraph search rely on.
    block->end += length;
}

// Puts the text into the last block, starting a new block after the first
// paragraph end once the last block holds three quarters of the preferred
// size.
void CollectText(quire_document* d, quire_insert_batch& batch, const std::uint8_t* text,
                 std::int32_t length)
{
    const std::int32_t preferred = d->globals->limits[kQuireMaxBlockSize];
    const std::int32_t last = quire_get_memory_count(batch.blocks) - 1;
    quire_text_block* block = BatchBlocks(batch) + last;
    const std::int32_t held = block->end - block->start;
    std::int32_t first = length;
    // With a preferred size of 4000 a new block is considered from 3000 bytes on. If the text has
    // no paragraph end it all stays in the last block, however long that gets.
    if (held >= preferred - preferred / 4) {
        const auto par_end = static_cast<std::uint8_t>(d->globals->control_codes[kQuireParEndCode]);
        const std::uint8_t* found = std::find(text, text + length, par_end);
        // The paragraph end itself stays in the old block: if it is the third byte of five, 3
        // bytes go there and 2 start the new block.
        if (found != text + length)
            first = static_cast<std::int32_t>(found - text) + 1;
    }
    AppendBytes(block, text, first);
    // When the paragraph end is the last byte given, first equals length and no empty block is
    // made.
    if (first < length) {
        quire_text_block added{};
        // The new block starts where the last one now ends, so the batch blocks stay consecutive.
        // This is read before the append, which can leave block pointing at old memory.
        quire_init_text_block(d, block->end, nullptr, &added, false);
        *static_cast<quire_text_block*>(quire_append_records_in_place(batch.blocks, 1, false)) =
            added;
        AppendBytes(BatchBlocks(batch) + last + 1, text + first, length - first);
    }
    batch.total += length;
}

void AppendRun(quire_memory_ref runs, quire_run run)
{
    *static_cast<quire_run*>(quire_append_records_in_place(runs, 1, false)) = run;
}

// A run at offset with index, counted; a run already at that offset takes the
// index instead.
void RecordRun(quire_memory_ref table, bool styles, quire_memory_ref runs, std::int32_t offset,
               std::uint16_t index)
{
    const std::int32_t count = quire_get_memory_count(runs);
    quire_run* last = count ? quire_records_of<quire_run>(runs) + count - 1 : nullptr;
    // Happens when text is added twice to one paragraph with different paragraph records: both
    // start at the same offset, and the later record wins.
    if (last && last->offset == offset) {
        // The use moves from the old index to the new one, so the old record is not held by a run
        // that no longer names it.
        quire_change_run_use(table, styles, last->index, index);
        last->index = index;
        return;
    }
    AppendRun(runs, {offset, index});
    // The -1 means that no record gives up a use; the new one just gains one.
    quire_change_run_use(table, styles, -1, index);
}

// Must follow CollectText: batch.total already includes this text, so the text starts at total -
// length.
void CollectStyle(quire_document* d, quire_insert_batch& batch, std::int32_t length,
                  const quire_font_info* font, const quire_style_info* style)
{
    quire_style_info used{};
    if (style) {
        used = *style;
    } else {
        // With no style given, the batch goes on from the style its last text used.
        quire_get_record(d->style_table, batch.style_index, &used);
        // Text after an item goes on in the item's style without the item,
        // as typing after an inserted item does; it would otherwise be
        // measured and drawn as more items.
        // (A style attached for insertion clears on its second call.)
        const bool carried = used.embed_ref != nullptr;
        for (int call = 0; call < 2 && used.embed_ref; ++call)
            used.procs.adjust_insertion_style(d->self, &used, batch.offset + batch.total - length);
        // With no font, no style and no item to drop, the text simply continues the current run.
        if (!carried && !font)
            return;
    }
    if (font) {
        used.font_index = quire_add_font(d, font);
        // The font stays current for the batch, so later text without a font keeps it.
        batch.font_index = used.font_index;
    } else {
        // The font index inside a given style is overridden, so a style alone does not change the
        // font, just as when setting style info on a document.
        used.font_index = batch.font_index;
    }
    // Use data belongs to the table's record, not to this copy, and is cleared before the record
    // is added.
    used.used_ctr = 0;
    used.maintenance = 0;
    const std::uint16_t index = quire_add_style(d, nullptr, kBatchVerb, &used);
    if (index == batch.style_index)
        return;
    const std::int32_t start = batch.total - length;
    // Text before this point may still have no run. If the first 10 bytes kept style 4 and the
    // next 5 take style 7, the runs become {0, 4} and {10, 7}. At start 0 there is nothing earlier
    // to cover.
    if (start > 0 && quire_start_batch_runs(batch.style_runs, batch.style_index))
        quire_change_run_use(d->style_table, true, -1, batch.style_index);
    RecordRun(d->style_table, true, batch.style_runs, start, index);
    batch.style_index = index;
}

// Must follow CollectText too, since it searches the bytes already in the last block. A null par
// leaves the current paragraph record in force.
void CollectPar(quire_document* d, quire_insert_batch& batch, const par_info* par)
{
    if (!par)
        return;
    par_info used = *par;
    used.used_ctr = 0;
    used.maintenance = 0;
    const std::uint16_t index = quire_add_par(d, nullptr, kBatchVerb, &used);
    if (index == batch.par_index)
        return;
    // The paragraph in which the added text ends starts after the last
    // paragraph end before its last byte.
    const quire_text_block& block = BatchBlocks(batch)[quire_get_memory_count(batch.blocks) - 1];
    const auto* bytes = quire_memory_data(block.text);
    const auto par_end = static_cast<std::uint8_t>(d->globals->control_codes[kQuireParEndCode]);
    // Without an earlier paragraph end, the block start is used. That is a paragraph start as
    // well, because CollectText splits only after a paragraph end.
    std::int32_t start = block.start;
    // The last byte is skipped, so text that closes its paragraph still belongs to that paragraph.
    // With paragraph ends at bytes 2 and 5 of 6, the search begins at 4, finds 2 and answers 3.
    for (std::int32_t at = block.end - block.start - 2; at >= 0; --at)
        if (bytes[at] == par_end) {
            start = block.start + at + 1;
            break;
        }
    // As with styles, earlier text that has no run yet first gets one at 0 with the old index, and
    // that run's use is counted.
    if (start > 0 && quire_start_batch_runs(batch.par_runs, batch.par_index))
        quire_change_run_use(d->par_table, false, -1, batch.par_index);
    RecordRun(d->par_table, false, batch.par_runs, start, index);
    batch.par_index = index;
}

std::int16_t InsertWithoutBatch(quire_document_ref ref, const void* text, std::int32_t length,
                                const quire_font_info* font, const quire_style_info* style,
                                const par_info* par, std::int16_t draw_mode)
{
    bool selected = false;
    {
        StLockedDocument d(ref);
        selected = d->selection_count > 0;
    }
    // The selection goes first, so that the font and style set below apply to the insertion point
    // and not to text about to be removed.
    if (selected)
        quire_delete_text(ref, nullptr, 0);
    quire_style_info style_mask{};
    // Masks with all bits set make the given style and font apply in full.
    quire_init_style_mask(&style_mask, 0xFF);
    quire_font_info font_mask{};
    quire_init_font_mask(&font_mask, 0xFF);
    if (font && style)
        quire_set_style_and_font(ref, nullptr, style, &style_mask, font, &font_mask, 0);
    else if (font)
        quire_set_font_info(ref, nullptr, font, &font_mask, 0);
    else if (style)
        quire_set_style_info(ref, nullptr, style, &style_mask, 0);
    std::int32_t start = 0;
    {
        // The start is read after the deletion and before the insertion, which moves the caret. It
        // then marks the new text for the paragraph change.
        StLockedDocument d(ref);
        start = std::clamp(quire_records_of<quire_selection_record>(d->selections)[0].offset, 0,
                           d->text_size);
    }
    const std::int16_t result =
        quire_insert_text(ref, text, length, -1, kQuireDataInsert, 0, draw_mode);
    if (par) {
        par_info par_mask{};
        quire_init_info_mask(&par_mask, 0xFF);
        // A paragraph record needs a range over the inserted text, which exists only now. With
        // start 40 and length 20 the range is 40 to 60.
        const std::int32_t range[2] = {start, start + length};
        quire_set_par_info(ref, range, par, &par_mask, 0);
    }
    // The formatting calls above use draw mode 0, so the paragraph change shows only through this
    // redraw.
    if (draw_mode != 0) {
        StLockedDocument d(ref);
        quire_redraw_text(d.Get(), 0, -1, draw_mode);
    }
    return result;
}

// Expects the record unlocked and already off the document's list. Blocks handed to the document
// are gone from the batch by now, because SpliceBlocks set their count to 0; a single block was
// copied and is freed here.
void DisposeBatch(quire_memory_ref ref)
{
    auto* batch = static_cast<quire_insert_batch*>(quire_lock_memory(ref));
    const std::int32_t count = quire_get_memory_count(batch->blocks);
    for (std::int32_t i = 0; i < count; ++i)
        quire_dispose_text_block(BatchBlocks(*batch) + i);
    quire_dispose_memory(batch->blocks);
    quire_dispose_memory(batch->style_runs);
    quire_dispose_memory(batch->par_runs);
    quire_dispose_memory(batch->source_links);
    quire_dispose_memory(batch->target_links);
    quire_unlock_and_dispose_memory(ref);
}

// Puts the batch blocks in place of the document block that holds the
// offset, or its bytes into that block when there is one batch block.
void SpliceBlocks(quire_document* d, quire_insert_batch& batch)
{
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, batch.offset, &index, true);
    quire_unlock_memory(d->text_blocks);
    const std::int32_t relative = batch.offset - block->start;
    const std::int32_t batch_count = quire_get_memory_count(batch.blocks);
    // The mark can only go down, so blocks from the splice on no longer count as clean.
    d->repack_clean_below = std::min(d->repack_clean_below, index);
    // A single batch block needs no new document block: its bytes are inserted into the text of
    // the block found, which then grows by the batch total.
    if (batch_count == 1) {
        quire_text_block& only = BatchBlocks(batch)[0];
        auto* at = static_cast<std::uint8_t*>(
            quire_insert_records_in_place(block->text, relative, batch.total));
        std::memcpy(at, quire_memory_data(only.text), batch.total);
        // The block is looked up again by index after the insertion, rather than through the
        // earlier pointer.
        block = quire_records_of<quire_text_block>(d->text_blocks) + index;
        block->end += batch.total;
        block->flags |= kQuireBlockNew;
        block->load_flags |= kQuireTextTouched;
    } else {
        quire_text_block* first = BatchBlocks(batch);
        quire_text_block* last = first + batch_count - 1;
        const std::int32_t length = block->end - block->start;
        const std::uint8_t* bytes = quire_memory_data(block->text);
        // The old text is kept in a copy, so it can still be read while the batch blocks grow.
        const std::vector<std::uint8_t> old(bytes, bytes + length);
        // The old block is shared out between the outer batch blocks. Cutting HELLO at 2 puts HE
        // before the first block's text and LLO after the last one's.
        if (relative > 0) {
            auto* front =
                static_cast<std::uint8_t*>(quire_insert_records_in_place(first->text, 0, relative));
            std::memcpy(front, old.data(), relative);
            first->end += relative;
        }
        AppendBytes(last, old.data() + relative, length - relative);
        block = quire_records_of<quire_text_block>(d->text_blocks) + index;
        // The bounds are saved before the block is disposed of, and serve as the bounds of all the
        // new blocks.
        const quire_rect bounds = block->bounds;
        quire_dispose_text_block(block);
        quire_delete_records(d->text_blocks, index, 1);
        auto* placed = static_cast<quire_text_block*>(
            quire_insert_records_in_place(d->text_blocks, index, batch_count));
        // Copies the block records byte for byte, so the document's records now refer to the same
        // text memory as the batch's. Both must not dispose of it, which is why the batch count
        // drops to 0 below.
        std::memcpy(static_cast<void*>(placed), first, batch_count * sizeof(quire_text_block));
        for (std::int32_t i = 0; i < batch_count; ++i) {
            placed[i].bounds = bounds;
            placed[i].flags |= kQuireBlockNew;
        }
        // The batch no longer owns the blocks it gave away.
        quire_set_memory_count(batch.blocks, 0);
        // A last block cut inside a paragraph joins the block after it.
        const std::int32_t last_index = index + batch_count - 1;
        if (last_index + 1 < quire_get_memory_count(d->text_blocks)) {
            quire_text_block& end_block =
                quire_records_of<quire_text_block>(d->text_blocks)[last_index];
            const auto par_end =
                static_cast<std::uint8_t>(d->globals->control_codes[kQuireParEndCode]);
            const std::int32_t held = quire_get_memory_count(end_block.text);
            // An empty last block joins the next one as well, as it has no paragraph end of its
            // own.
            if (held == 0 || quire_memory_data(end_block.text)[held - 1] != par_end) {
                quire_text_block& next =
                    quire_records_of<quire_text_block>(d->text_blocks)[last_index + 1];
                // The next block's text must be loaded before its bytes can be copied.
                d->hooks.load_block(d->self, &next);
                quire_text_block& joined =
                    quire_records_of<quire_text_block>(d->text_blocks)[last_index];
                // Both blocks are fetched again after the load hook, which may have moved the
                // block list.
                const quire_text_block& following =
                    quire_records_of<quire_text_block>(d->text_blocks)[last_index + 1];
                AppendBytes(&joined, quire_memory_data(following.text),
                            quire_get_memory_count(following.text));
                // The text of the joined block is released before its record goes, as deleting the
                // record alone would lose the reference to it.
                quire_dispose_text_block(quire_records_of<quire_text_block>(d->text_blocks) +
                                         last_index + 1);
                quire_delete_records(d->text_blocks, last_index + 1, 1);
            }
        }
    }
    // Every block from the splice on gets consecutive bounds.
    auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    // Bounds are rebuilt from the text counts, which replaces the batch's own offsets. If the
    // block before ends at 100 and the new ones hold 30 and 50 bytes, they become 100 to 130 and
    // 130 to 180.
    std::int32_t at = index ? blocks[index - 1].end : 0;
    for (std::int32_t i = index; i < count; ++i) {
        const std::int32_t size = quire_get_memory_count(blocks[i].text);
        blocks[i].start = at;
        blocks[i].end = at + size;
        at += size;
        // The block at index was marked as new above; the ones after it are marked as moved too.
        if (i > index)
            blocks[i].flags |= kQuireBlockMove;
    }
}

// The runs of the batch spliced into the document's runs, their uses moved
// with them.
void SpliceRuns(quire_document* d, quire_insert_batch& batch, bool styles)
{
    quire_memory_ref runs = styles ? d->style_runs : d->par_runs;
    quire_memory_ref table = styles ? d->style_table : d->par_table;
    quire_memory_ref inserted = styles ? batch.style_runs : batch.par_runs;
    const std::int32_t inserted_count = quire_get_memory_count(inserted);
    std::int32_t position = 0;
    // The run in force at the offset is copied before the unlock, as both its offset and its index
    // are needed afterwards.
    const quire_run found = *quire_find_run(runs, batch.offset, &position);
    quire_unlock_memory(runs);
    // The run the batch's first run replaces gives back its use; the run after
    // the batch text takes one.
    if (inserted_count > 0 && found.offset == batch.offset)
        quire_change_run_use(table, styles, found.index, -1);
    // Needs text_size to include the batch already, so that the difference is the old size. With
    // an old size of 100 and 20 bytes added, a batch at 40 has text after it that resumes the old
    // run, but a batch at 100 has none.
    if (batch.offset < d->text_size - batch.total)
        quire_change_run_use(table, styles, -1, found.index);
    quire_splice_runs(batch.offset, d, quire_records_of<quire_run>(inserted), inserted_count, runs,
                      batch.total);
    // The batch's runs are the document's now.
    quire_set_memory_count(inserted, 0);
}

void PlaceCaret(quire_document* d, std::int32_t offset)
{
    // A caret is a pair of equal records with a selection count of 0. The flag is set before the
    // copy, so both are marked stale.
    quire_set_memory_count(d->selections, 2);
    auto* records = quire_records_of<quire_selection_record>(d->selections);
    records[0].offset = offset;
    records[0].flags |= kQuireSelectionStale;
    records[1] = records[0];
    d->selection_count = 0;
    // The anchor moves with the caret, so extending the selection later starts from here and not
    // from a place before the batch.
    d->extend_anchor = offset;
    d->caret_window_position = {};
}

} // namespace

void quire_begin_insert_batch(quire_document_ref ref, std::int32_t offset)
{
    StLockedDocument d(ref);
    quire_insert_batch batch{};
    // Clamped to the text, so the batch offset is never negative; quire_insert_embed_styled relies
    // on this.
    batch.offset = std::clamp(offset, 0, d->text_size);
    // The style and paragraph in force at the offset become the current ones of the batch, so text
    // added without formatting needs no run of its own.
    quire_get_indexes_at(d.Get(), batch.offset, &batch.style_index, &batch.par_index, false);
    quire_style_info style{};
    quire_get_record(d->style_table, batch.style_index, &style);
    batch.font_index = style.font_index;
    batch.blocks = NewList(d.Get(), sizeof(quire_text_block));
    quire_text_block first{};
    // The list starts with one empty block at 0, so CollectText and CollectPar can always take the
    // last block.
    quire_init_text_block(d.Get(), 0, nullptr, &first, false);
    *static_cast<quire_text_block*>(quire_append_records_in_place(batch.blocks, 1, false)) = first;
    batch.style_runs = NewList(d.Get(), sizeof(quire_run));
    batch.par_runs = NewList(d.Get(), sizeof(quire_run));
    batch.source_links = NewList(d.Get(), sizeof(quire_link));
    batch.target_links = NewList(d.Get(), sizeof(quire_link));
    // Links to the batch that was open before, if there is one. Batches therefore nest, and ending
    // the newest makes the older one current again.
    batch.next = d->insertion_batches;
    quire_memory_ref record = quire_new_memory_with_id(
        d->globals->memory_globals, sizeof(quire_insert_batch), 1, 0, d->memory_id, false);
    *quire_records_of<quire_insert_batch>(record) = batch;
    d->insertion_batches = record;
}

std::int16_t quire_batch_insert(quire_document_ref ref, const void* text, std::int32_t length,
                                const quire_font_info* font, const quire_style_info* style,
                                const par_info* par, std::int16_t draw_mode)
{
    // Empty text stops here, so a font, style or paragraph record given with it has no effect.
    if (length <= 0)
        return 0;
    // The record is read in a scope of its own, so this function's lock is released before the
    // direct insertion takes its own.
    quire_memory_ref record = nullptr;
    {
        StLockedDocument d(ref);
        record = d->insertion_batches;
    }
    if (!record)
        return InsertWithoutBatch(ref, text, length, font, style, par, draw_mode);
    StLockedDocument d(ref);
    auto* batch = static_cast<quire_insert_batch*>(quire_lock_memory(record));
    // The order matters: the style and paragraph steps work out where the text starts from the
    // total and the bytes stored here.
    CollectText(d.Get(), *batch, static_cast<const std::uint8_t*>(text), length);
    CollectStyle(d.Get(), *batch, length, font, style);
    CollectPar(d.Get(), *batch, par);
    quire_unlock_memory(record);
    // Nothing is drawn while a batch is open. The draw mode given when the batch ends decides
    // that.
    return 0;
}

void quire_end_insert_batch(quire_document_ref ref, bool caret_at_start, std::int16_t draw_mode)
{
    StLockedDocument d(ref);
    quire_memory_ref record = d->insertion_batches;
    if (!record)
        return;
    auto* batch = static_cast<quire_insert_batch*>(quire_lock_memory(record));
    // Taken off the list first, so the next older batch is current while this one is spliced in.
    d->insertion_batches = batch->next;
    // A batch without text changes nothing in the document: the caret, change counter and screen
    // are left alone.
    if (batch->total == 0) {
        quire_unlock_memory(record);
        DisposeBatch(record);
        return;
    }
    const std::int32_t batch_count = quire_get_memory_count(batch->blocks);
    if (batch_count > 1) {
        quire_text_block* last = BatchBlocks(*batch) + batch_count - 1;
        // An empty last block would otherwise enter the document as a block without text.
        if (last->end == last->start) {
            quire_dispose_text_block(last);
            quire_delete_records(batch->blocks, batch_count - 1, 1);
        }
    }
    // The blocks are spliced while text_size still has its old value. The size must then grow
    // before the runs, because SpliceRuns subtracts the batch total from it.
    SpliceBlocks(d.Get(), *batch);
    d->text_size += batch->total;
    SpliceRuns(d.Get(), *batch, true);
    SpliceRuns(d.Get(), *batch, false);
    quire_splice_links(batch->offset, d.Get(), quire_records_of<quire_link>(batch->source_links),
                       quire_get_memory_count(batch->source_links), d->source_links, batch->total);
    quire_splice_links(batch->offset, d.Get(), quire_records_of<quire_link>(batch->target_links),
                       quire_get_memory_count(batch->target_links), d->target_links, batch->total);
    quire_clean_document_runs(d.Get(), true, true);
    // With a batch of 20 bytes at 40, the caret goes to 40 or to 60.
    const std::int32_t caret = caret_at_start ? batch->offset : batch->offset + batch->total;
    PlaceCaret(d.Get(), caret);
    d->change_counter += 1;
    // DisposeBatch locks the record itself, so this lock is given back first. The batch must not
    // be read after that.
    quire_unlock_memory(record);
    DisposeBatch(record);
    quire_forget_doc_positions(d.Get());
    quire_update_text_end_flag(d.Get());
    quire_reset_insertion_style(d.Get());
    // A batch may leave a block longer than line pieces can address.
    quire_split_long_blocks(d.Get());
    // Redraws the whole text, since everything after the batch may have moved.
    quire_redraw_text(d.Get(), 0, -1, draw_mode);
}

// Inserts an item with its own style and font. With a batch open, the item becomes a style carried
// by two characters of batch text; with none open, the style and font are set on the insertion
// point and the item goes in directly.
std::int16_t quire_insert_embed_styled(quire_document_ref ref, quire_document_ref,
                                       quire_memory_ref record, quire_embed_proc proc,
                                       std::int32_t reference, const quire_font_info* font,
                                       const quire_style_info* style, std::int16_t draw_mode)
{
    // Stays -1 when no batch is open. An open batch cannot give a negative offset, so the sign
    // alone tells the two cases apart.
    std::int32_t batch_offset = -1;
    quire_style_info carrier{};
    {
        StLockedDocument d(ref);
        if (d->insertion_batches) {
            const auto* batch =
                static_cast<const quire_insert_batch*>(quire_lock_memory(d->insertion_batches));
            batch_offset = batch->offset;
            quire_unlock_memory(d->insertion_batches);
            // Without a given style the item starts from the document's default style, not from
            // the style the batch is using.
            carrier = style ? *style : d->globals->default_style;
        }
    }
    if (batch_offset < 0) {
        // The style and font are for the item: a selected range goes first,
        // so that they land on the insertion point and not on the range.
        bool selected = false;
        {
            StLockedDocument d(ref);
            selected = d->selection_count > 0;
        }
        if (selected)
            quire_delete_text(ref, nullptr, 0);
        // The full masks apply all of the given style and font to the insertion point, in draw
        // mode 0, so that only the insertion itself draws.
        quire_style_info style_mask{};
        quire_init_style_mask(&style_mask, 0xFF);
        quire_font_info font_mask{};
        quire_init_font_mask(&font_mask, 0xFF);
        if (font && style)
            quire_set_style_and_font(ref, nullptr, style, &style_mask, font, &font_mask, 0);
        else if (font)
            quire_set_font_info(ref, nullptr, font, &font_mask, 0);
        else if (style)
            quire_set_style_info(ref, nullptr, style, &style_mask, 0);
        return quire_insert_embed(ref, record, -1, 0, proc, reference, draw_mode);
    }
    quire_attach_embed(ref, batch_offset, record, 0, proc, reference, &carrier, nullptr, nullptr,
                       nullptr, true);
    // The stored copy carries the clearing form, as an inserted item's does.
    carrier.procs.adjust_insertion_style(ref, &carrier, batch_offset);
    // These two characters stand for the item in the text. They share one style run, so the batch
    // total grows by 2 for each item.
    static constexpr std::uint8_t kPair[] = {'[', ']'};
    // The carrier goes in as a given style, so the item gets its own run. Later text without a
    // style has the item removed again in CollectStyle.
    return quire_batch_insert(ref, kPair, 2, font, &carrier, nullptr, draw_mode);
}

quire_file_ref quire_get_source_file(quire_document_ref ref)
{
    StLockedDocument d(ref);
    return d->source_file;
}

// Gives an empty run list its first run, at offset 0 with the given index. The answer is index +
// 1, so a run added for index 0 still answers 1 and differs from the 0 that means the list had
// already begun. The caller counts the use of the new run.
std::int32_t quire_start_batch_runs(quire_memory_ref runs, std::uint16_t index)
{
    if (quire_get_memory_count(runs) != 0)
        return 0;
    AppendRun(runs, {0, index});
    return index + 1;
}
