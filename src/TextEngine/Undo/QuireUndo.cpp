/*
 * Keeps what an edit is about to change in an undo record and later puts it back.
 * quire_prepare_undo fills a record before the edit: typing and single-character deletions go to
 * PrepareTyping, which may extend the record it is given, and the other verbs go to PrepareOther.
 * quire_perform_undo restores from the record and can return a redo record, itself a record whose
 * verb is usually the negated one. Text edits also save link tables and paragraph formats, which
 * go back after the text does. After a format change, quire_settle_undo shrinks the record's whole
 * copy of the runs to the stretch that differs. Failures are caught in frames at the public entry
 * points, which then return null.
 */
#include "QuireUndo.h"

#include "QuireBoundaries.h"
#include "QuireDefaultProcs.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireFailure.h"
#include "QuireHighlight.h"
#include "QuireInsertion.h"
#include "QuireLink.h"
#include "QuireMemory.h"
#include "QuirePositions.h"
#include "QuireQueries.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRun.h"
#include "QuireRuns.h"
#include "QuireScraps.h"
#include "QuireSelection.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Compared without the maintenance word and use count that follow.
constexpr std::size_t kStyleCompareBytes = sizeof(quire_style_identity);
constexpr std::size_t kParCompareBytes = sizeof(par_identity);
// Passed as the last argument to a style's char_info procedure. ContinuesCharacter takes a nonzero
// answer to mean that the byte belongs to the character before it.
constexpr std::int32_t kContinuationQuery = 0x3000;
// These verbs tell a style's or paragraph's procedures why they are called. Whole tables being
// copied use kDuplicateVerb, a single record kept for undo uses kUndoHookVerb, and text or records
// going back into the document use kRestoreVerb.
constexpr std::int16_t kDuplicateVerb = 1;
constexpr std::int16_t kUndoHookVerb = 2;
constexpr std::int16_t kRestoreVerb = 3;
constexpr std::int16_t kTablesGoingVerb = 4;
constexpr std::int16_t kDisposeVerb = 12;

quire_memory_globals* UndoMemoryOf(quire_globals* globals)
{
    return globals->memory_globals;
}

// The record behind the ref for as long as the guard lives.
class StLockedUndo
{
public:
    // The lock taken here is given back in the destructor, so the pair stays balanced on each way
    // out of a scope. As a temporary, in StLockedUndo(redo)->verb, the guard holds the lock until
    // the end of the full expression.
    explicit StLockedUndo(quire_undo_ref ref)
        : mRef(ref), mRecord(static_cast<quire_undo_record*>(quire_lock_memory(ref)))
    {}
    ~StLockedUndo() { quire_unlock_memory(mRef); }
    StLockedUndo(const StLockedUndo&) = delete;
    StLockedUndo& operator=(const StLockedUndo&) = delete;
    quire_undo_record* operator->() const { return mRecord; }
    quire_undo_record* Get() const { return mRecord; }

private:
    quire_undo_ref mRef;
    quire_undo_record* mRecord;
};

quire_undo_ref NewRecord(quire_globals* globals)
{
    quire_undo_ref ref =
        quire_new_memory(UndoMemoryOf(globals), sizeof(quire_undo_record), 1, 0, true);
    // The record carries its globals because ReleaseContents has no document to take them from,
    // yet needs them to notify the style procedures.
    quire_records_of<quire_undo_record>(ref)->globals = globals;
    return ref;
}

std::int32_t UndoInsertionPoint(quire_document* d)
{
    // This is the first selection entry's offset, read whatever selection_count says. Callers that
    // care whether text is selected test that separately.
    return quire_records_of<quire_selection_record>(d->selections)[0].offset;
}

// A copy for the record; a copy that failed fails the record with it.
quire_document_ref CopyOrRaise(quire_document_ref document, const std::int32_t* range)
{
    // A null copy without a memory error is returned as null rather than raised. PrepareTyping
    // turns that case into an out-of-memory failure itself, while PrepareOther leaves text_copy
    // null.
    quire_memory_globals* memory = UndoMemoryOf(quire_get_globals(document));
    quire_document_ref copy = quire_copy_to_document(document, nullptr, range);
    if (!copy && memory->last_error != 0)
        quire_raise_failure(memory, memory->last_error, nullptr);
    return copy;
}

quire_text_range FirstRange(quire_memory_ref list)
{
    // The list must hold at least one range, since the count is not tested here.
    return quire_records_of<quire_text_range>(list)[0];
}

// The deleted characters go to their styles' slot-11 procedures, last
// deleted first, one call per stretch of one style.
void HandDeletedToStyles(quire_undo_record* r)
{
    // Backspacing over "abc" appends c, b, a, so walking from the last entry down gathers a, b, c,
    // the order of the text. The style indexes refer to r->styles, which therefore has to outlive
    // this call.
    const std::int32_t count = quire_get_memory_count(r->deleted_chars);
    if (count == 0)
        return;
    const auto* chars = quire_records_of<quire_deleted_char>(r->deleted_chars);
    std::vector<std::uint8_t> gathered;
    std::int32_t style = chars[count - 1].style;
    // Hands over the stretch gathered so far. The bytes are cleared even when the style has no
    // procedure, so that they do not run into the next style's stretch.
    auto hand = [&] {
        quire_style_info record{};
        quire_get_record(r->styles, style, &record);
        if (record.procs.redo_hook && !gathered.empty())
            record.procs.redo_hook(nullptr, nullptr, kDisposeVerb, &record, 0, 0, gathered.data(),
                                   static_cast<std::int32_t>(gathered.size()));
        gathered.clear();
    };
    for (std::int32_t i = count - 1; i >= 0; --i) {
        if (chars[i].style != style) {
            hand();
            style = chars[i].style;
        }
        gathered.push_back(chars[i].byte);
    }
    // The loop hands over a stretch only when the style changes, so the last stretch is still
    // waiting here.
    hand();
}

// A copy of a link table whose links own copies of their long names.
quire_memory_ref CopyUndoLinks(quire_memory_ref table, std::int32_t memory_id)
{
    // The duplicated table at first holds the same long_name refs as the original. They are
    // cleared before any name is duplicated, so that at no point do two tables own one name, even
    // if a later duplication fails.
    quire_memory_ref copy = quire_duplicate_memory(table);
    auto* links = quire_records_of<quire_link>(copy);
    const std::int32_t count = quire_get_memory_count(copy);
    for (std::int32_t i = 0; i < count; ++i)
        links[i].long_name = nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_memory_ref name = quire_records_of<quire_link>(table)[i].long_name;
        if (!name)
            continue;
        quire_memory_ref kept = quire_duplicate_memory(name);
        quire_set_memory_id(kept, memory_id);
        // The table's data is looked up again after the name is duplicated, instead of going on
        // with the pointer taken before the allocation.
        quire_records_of<quire_link>(copy)[i].long_name = kept;
    }
    return copy;
}

quire_memory_ref DisposeLinks(quire_memory_ref table)
{
    if (!table)
        return nullptr;
    // The names go first because the table holds the refs to them.
    for (std::int32_t i = 0; i < quire_get_memory_count(table); ++i)
        quire_dispose_memory_or_null(quire_records_of<quire_link>(table)[i].long_name);
    return quire_dispose_memory(table);
}

// A paragraph format kept with the offset of its paragraph.
struct SavedPar
{
    // This is the paragraph's start in the text as it stood before the edit. RestorePars can use
    // it unchanged because the text has that shape again by the time it runs.
    std::int32_t offset;
    par_info format;
};

// Keeps the formats of the paragraphs that [low, high] meets.
void SavePars(quire_document* d, quire_undo_record* r, std::int32_t low, std::int32_t high)
{
    // The first save wins. A typing record is prepared again for each key, and it must keep the
    // formats from before the first one.
    if (r->saved_pars)
        return;
    low = std::clamp(low, 0, d->text_size);
    high = std::clamp(high, low, d->text_size);
    r->saved_pars = quire_new_memory(UndoMemoryOf(d->globals), sizeof(SavedPar), 0, 2, false);
    // A paragraph that starts exactly at high is saved too. With paragraphs at 0..5 and 5..9, low
    // 2 and high 5, the first pass saves offset 0 and goes on because 5 is not above high, and the
    // second saves offset 5 and stops at 9. The test for end <= at stops the loop at an empty last
    // paragraph.
    for (std::int32_t at = low;;) {
        std::int32_t start = 0;
        std::int32_t end = 0;
        quire_find_paragraph_bounds(d->self, at, &start, &end);
        SavedPar saved{start, {}};
        // Finding a run leaves the run list locked, so each lookup of this kind is followed by an
        // unlock once the index has been used. The same pairing holds for style runs and text
        // blocks.
        quire_get_record(d->par_table, quire_find_par_run(d, start, nullptr)->index, &saved.format);
        quire_unlock_memory(d->par_runs);
        *static_cast<SavedPar*>(quire_append_records_in_place(r->saved_pars, 1, false)) = saved;
        if (end <= at || end > high)
            break;
        at = end;
    }
}

// The region of the document a record's perform changes, in the text as it
// stands before the perform.
void RecordRegion(const quire_undo_record* r, std::int32_t* low, std::int32_t* high)
{
    *low = r->start;
    *high = r->end;
    // The ranges are taken to be in ascending order: the lowest start is read from the first and
    // the highest end from the last.
    if (r->ranges && quire_get_memory_count(r->ranges) > 0) {
        const auto* ranges = quire_records_of<quire_text_range>(r->ranges);
        *low = std::min(*low, ranges[0].start);
        *high = std::max(*high, ranges[quire_get_memory_count(r->ranges) - 1].end);
    }
}

void RestorePars(quire_document* d, quire_undo_record* r)
{
    if (!r->saved_pars)
        return;
    const std::int32_t count = quire_get_memory_count(r->saved_pars);
    for (std::int32_t i = 0; i < count; ++i) {
        const SavedPar saved = quire_records_of<SavedPar>(r->saved_pars)[i];
        // An offset equal to the text size is still accepted, because an empty last paragraph
        // starts there.
        if (saved.offset > d->text_size)
            continue;
        par_info current{};
        quire_get_record(d->par_table, quire_find_par_run(d, saved.offset, nullptr)->index,
                         &current);
        quire_unlock_memory(d->par_runs);
        // Only the identity part is compared, so a difference in bookkeeping alone does not cause
        // the format to be applied again.
        if (std::memcmp(&current, &saved.format, kParCompareBytes) == 0)
            continue;
        std::int32_t end = 0;
        quire_find_paragraph_bounds(d->self, saved.offset, nullptr, &end);
        quire_apply_par_format(d, saved.offset, std::max(end, saved.offset), &saved.format);
    }
}

void SaveLinks(quire_document* d, quire_undo_record* r)
{
    // The tables kept are those from before the first edit the record covers. Later calls for the
    // same run of typing leave them alone, and ReleaseContents clears them when the record starts
    // over.
    if (r->saved_source_links)
        return;
    r->saved_source_links = CopyUndoLinks(d->source_links, 0);
    r->saved_target_links = CopyUndoLinks(d->target_links, 0);
}

// Puts the saved tables back over the document's, the end markers at the
// text's end.
void RestoreLinks(quire_document* d, quire_undo_record* r)
{
    if (!r->saved_source_links)
        return;
    // The document receives copies, so the record still owns its own tables and can be disposed
    // independently afterwards.
    quire_memory_ref source = CopyUndoLinks(r->saved_source_links, d->memory_id);
    quire_memory_ref target = CopyUndoLinks(r->saved_target_links, d->memory_id);
    for (quire_memory_ref* table : {&d->source_links, &d->target_links}) {
        // Callers further up may hold locks on the table being replaced. The new table takes over
        // its memory id and as many locks, so that their later unlocks still balance.
        const std::int32_t lock = quire_get_lock_count(*table);
        quire_memory_ref fresh = table == &d->source_links ? source : target;
        quire_set_memory_id(fresh, quire_get_memory_id(*table));
        DisposeLinks(*table);
        *table = fresh;
        for (std::int32_t i = 0; i < lock; ++i)
            quire_lock_memory(fresh);
        // The last link of each table is its end marker, so a table has at least one entry. The
        // marker is set from the present text size, which is why the text must be restored before
        // the links.
        auto& marker = quire_records_of<quire_link>(fresh)[quire_get_memory_count(fresh) - 1];
        marker.start = marker.end = d->text_size + kQuireTerminatorPad;
    }
}

// Releases everything the record holds, leaving the fields cleared but for
// the globals.
void ReleaseContents(quire_undo_record* r)
{
    if (r->text_copy)
        quire_dispose_document(r->text_copy);
    quire_dispose_memory_or_null(r->ranges);
    quire_dispose_memory_or_null(r->saved_area);
    quire_dispose_memory_or_null(r->saved_doc_info);
    quire_dispose_memory_or_null(r->saved_values);
    DisposeLinks(r->saved_source_links);
    DisposeLinks(r->saved_target_links);
    quire_dispose_memory_or_null(r->saved_pars);
    quire_dispose_memory_or_null(r->formats.styles);
    quire_dispose_memory_or_null(r->formats.pars);
    // The deleted characters are handed over before their lists are disposed, because their style
    // indexes are looked up in r->styles and the procedures are then told about both record lists.
    if (r->deleted_chars && quire_get_memory_count(r->deleted_chars) > 0) {
        HandDeletedToStyles(r);
        quire_notify_styles_and_pars(nullptr, r->globals, kDisposeVerb, r->styles, r->paragraphs);
    }
    quire_dispose_memory_or_null(r->deleted_chars);
    quire_dispose_memory_or_null(r->styles);
    quire_dispose_memory_or_null(r->paragraphs);
    // Clearing the whole record also resets the verb, the kind and user_value. Globals survive so
    // that PrepareTyping can go on using the same record, and verb 0 then marks it as not yet
    // prepared.
    quire_globals* globals = r->globals;
    *r = {};
    r->globals = globals;
}

std::uint16_t KeepRecord(quire_memory_ref list, const void* record, std::size_t size,
                         std::size_t compare, quire_document_ref document, bool style)
{
    // Characters of one format share one kept record, found by its first compare bytes. Entries
    // are only appended, because the deleted characters refer to them by index.
    const std::int32_t count = quire_get_memory_count(list);
    for (std::int32_t i = 0; i < count; ++i)
        if (std::memcmp(quire_memory_data(list) + i * size, record, compare) == 0)
            return static_cast<std::uint16_t>(i);
    void* at = quire_append_records_in_place(list, 1, false);
    std::memcpy(at, record, size);
    if (style) {
        auto* kept = static_cast<quire_style_info*>(at);
        // Only a newly appended record has its duplicate procedure called, on the kept entry
        // itself. A record that was found has been through this already.
        if (kept->procs.duplicate)
            kept->procs.duplicate(document, document, kUndoHookVerb, list, kept);
    } else {
        auto* kept = static_cast<par_info*>(at);
        if (kept->procs.duplicate)
            kept->procs.duplicate(document, document, kUndoHookVerb, list, kept);
    }
    // The count taken before the append is the index of the new entry.
    return static_cast<std::uint16_t>(count);
}

// Whether the byte at offset continues the character before it.
bool ContinuesCharacter(quire_document* d, std::int32_t offset, std::int32_t block_start,
                        std::int32_t block_end, const std::uint8_t* bytes)
{
    quire_style_walker walker{};
    quire_prepare_style_walk(d, offset, &walker, false);
    // A style without a char_info procedure has no multi-byte characters here, so each of its
    // bytes counts as a character of its own. Offsets are passed relative to the start of the
    // block.
    const auto info = walker.style->procs.char_info;
    const bool continues =
        info && (info(d->self, &walker, bytes, block_start, 0, block_end - block_start,
                      offset - block_start, kContinuationQuery) != 0);
    // This second call, without a walker, closes the walk opened above, and it runs whatever the
    // answer was.
    quire_prepare_style_walk(d, 0, nullptr, false);
    return continues;
}

// Saves the character before c (backspace) into the record.
void SaveCharacterBefore(quire_document* d, quire_undo_record* r, std::int32_t c)
{
    // The offset c must be at least 1, since the lookup is made for the byte before it. The
    // callers see to that: PrepareTyping returns early for a backspace at 0, and a forward delete
    // moves c on by at least one byte.
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, c - 1, &index, true);
    const std::int32_t block_start = block->start;
    const std::int32_t block_end = block->end;
    quire_memory_ref text = block->text;
    quire_unlock_memory(d->text_blocks);
    const auto* bytes = static_cast<const std::uint8_t*>(quire_lock_memory(text));
    std::int32_t first = c - 1;
    // Steps back to the character's first byte without leaving the block. For a two-byte character
    // at 4 and 5 with c = 6, byte 5 continues and byte 4 does not, so first ends at 4 and two
    // bytes are saved.
    while (first > block_start && ContinuesCharacter(d, first, block_start, block_end, bytes))
        --first;
    // The bytes are copied out so that the text can be unlocked before style procedures and
    // allocations run.
    const std::vector<std::uint8_t> copy(bytes + (first - block_start), bytes + (c - block_start));
    quire_unlock_memory(text);
    const auto length = static_cast<std::int32_t>(copy.size());

    quire_style_info style{};
    quire_get_record(d->style_table, quire_find_style_run(d, first, nullptr)->index, &style);
    quire_unlock_memory(d->style_runs);
    par_info par{};
    quire_get_record(d->par_table, quire_find_par_run(d, first, nullptr)->index, &par);
    quire_unlock_memory(d->par_runs);
    if (style.procs.undo_hook)
        style.procs.undo_hook(d->self, nullptr, kUndoHookVerb, &style, 0, 0, copy.data(), length);

    const std::uint16_t style_index =
        KeepRecord(r->styles, &style, sizeof style, kStyleCompareBytes, d->self, true);
    const std::uint16_t par_index =
        KeepRecord(r->paragraphs, &par, sizeof par, kParCompareBytes, d->self, false);
    // Deleting a paragraph end joins the next paragraph into this one, and
    // its format would be lost with it.
    std::uint16_t next_index = kQuireNoRecord;
    if (quire_is_paragraph_end(d, c)) {
        par_info next{};
        quire_get_record(d->par_table, quire_find_par_run(d, c, nullptr)->index, &next);
        quire_unlock_memory(d->par_runs);
        next_index =
            KeepRecord(r->paragraphs, &next, sizeof next, kParCompareBytes, d->self, false);
    }
    auto* room = static_cast<quire_deleted_char*>(
        quire_append_records_in_place(r->deleted_chars, length, false));
    // Only the character's last byte carries the following paragraph's format. PutBackDeleted
    // reads next_par from the last byte of each group it inserts, so the two must agree.
    for (std::int32_t i = 0; i < length; ++i)
        room[i] = {copy[i], style_index, par_index, i + 1 == length ? next_index : kQuireNoRecord};

    // With start and end both 10, backspacing one byte leaves both at 9. For a forward delete
    // PrepareTyping has just raised end and replaced_end by the same length, so the subtractions
    // cancel that and the range stays at the caret.
    r->end -= length;
    if (r->end < r->start)
        r->start = r->end;
    if (r->replaced_end > r->replaced_start)
        r->replaced_end -= length;
}

quire_undo_ref PrepareTyping(quire_document* d, std::int16_t verb, quire_undo_ref given,
                             quire_undo_ref* made)
{
    // The result is either the given record, extended or emptied and refilled, or a new one. Only
    // a new one is reported through made, so a failure does not dispose a record the caller
    // already owns.
    quire_document_ref document = d->self;
    // Ranges that are all empty select nothing to replace.
    quire_memory_ref list =
        d->selection_count > 0 ? quire_get_range_list(document, nullptr, false, false) : nullptr;
    bool selection = false;
    for (std::int32_t i = 0; list && i < quire_get_memory_count(list); ++i)
        selection = selection || quire_records_of<quire_text_range>(list)[i].end >
                                     quire_records_of<quire_text_range>(list)[i].start;
    if (!selection)
        list = quire_dispose_memory_or_null(list);
    const std::int32_t p = UndoInsertionPoint(d);
    // There is nothing to delete before the start or after the end of the text. The given record
    // comes back untouched, and it may be null.
    if (!selection && ((verb == kQuireUndoBackspace && p == 0) ||
                       (verb == kQuireUndoForwardDelete && p == d->text_size)))
        return given;
    struct DisposeList
    {
        // Held by reference on purpose: when the list is moved into the record below, this sees
        // null and disposes nothing. On the other returns it frees the list.
        quire_memory_ref& list;
        ~DisposeList() { quire_dispose_memory_or_null(list); }
    } dispose_list{list};
    // Bytes in the typing buffer are not in the text yet, but the record has counted them already.
    // With the caret at 10 and three bytes waiting, q is 13, which is the end of a typing record
    // that started at 10.
    const std::int32_t q =
        p + (d->waiting_draw_mode != 0 ? quire_get_memory_count(d->typing_buffer) : 0);

    quire_undo_ref ref = given;
    if (!ref) {
        ref = *made = NewRecord(d->globals);
    } else {
        // The record is extended only if it is of the same kind, ends where the next change
        // happens and nothing is selected. Otherwise its contents are released and the same ref is
        // filled anew.
        StLockedUndo r(ref);
        if (!(r->kind == verb && r->end == q && !selection))
            ReleaseContents(r.Get());
    }
    StLockedUndo r(ref);
    std::int32_t typed_start = p;
    // Replacing a selection keeps the selected text as a document copy and the ranges it came
    // from. Ownership of the list passes to the record here.
    if (selection) {
        quire_dispose_memory_or_null(r->ranges);
        r->ranges = std::exchange(list, nullptr);
        if (r->text_copy)
            quire_dispose_document(r->text_copy);
        r->text_copy = CopyOrRaise(document, nullptr);
        if (!r->text_copy)
            quire_raise_failure(UndoMemoryOf(d->globals), kQuireOutOfMemory, nullptr);
        typed_start = FirstRange(r->ranges).start;
        // Deleting a selection saves no single characters. The kind is set to backspace with an
        // empty range, so Perform finds nothing typed to remove and simply pastes text_copy back,
        // while verb still tells the caller what was done.
        if (verb != kQuireUndoTyping) {
            r->kind = kQuireUndoBackspace;
            r->verb = verb;
            r->start = r->end = typed_start;
            r->replaced_start = r->replaced_end = typed_start;
            return ref;
        }
    }
    if (verb != kQuireUndoTyping) {
        // The probe is the byte about to go: the one before q for a backspace, the one at q for a
        // forward delete. If it is hidden text, while the document hides such text, the record
        // returns without saving a character.
        const std::int32_t probe = verb == kQuireUndoBackspace ? q - 1 : q;
        if ((d->attributes & kQuireHideText) && q != 0 && probe < d->text_size) {
            quire_style_info style{};
            quire_get_record(d->style_table, quire_find_style_run(d, probe, nullptr)->index,
                             &style);
            quire_unlock_memory(d->style_runs);
            if (style.styles[kQuireHidden] != 0)
                return ref;
        }
        // The lists can be absent although the verb is set: that is a backspace following one that
        // deleted a selection. The lists are then started here, while text_copy stays and is
        // pasted back after the characters.
        if (r->verb == 0 || !r->deleted_chars) {
            r->kind = r->verb = verb;
            quire_memory_globals* memory = UndoMemoryOf(d->globals);
            r->deleted_chars = quire_new_memory(memory, sizeof(quire_deleted_char), 0, 16, false);
            r->styles = quire_new_memory(memory, sizeof(quire_style_info), 0, 2, false);
            r->paragraphs = quire_new_memory(memory, sizeof(par_info), 0, 1, false);
            r->start = r->end = q;
        }
        std::int32_t c = r->end;
        if (verb == kQuireUndoForwardDelete) {
            // Forward delete saves the whole character after the caret.
            std::int32_t index = 0;
            quire_text_block* block = quire_find_text_block(d, c, &index, true);
            const std::int32_t block_start = block->start;
            const std::int32_t block_end = block->end;
            quire_memory_ref text = block->text;
            quire_unlock_memory(d->text_blocks);
            const auto* bytes = static_cast<const std::uint8_t*>(quire_lock_memory(text));
            // Takes at least one byte and then those that continue it. For a two-byte character at
            // 10, c goes to 12, and SaveCharacterBefore saves bytes 10 and 11 and brings r->end
            // back to 10.
            do {
                ++c;
                ++r->end;
                ++r->replaced_end;
            } while (c < block_end && ContinuesCharacter(d, c, block_start, block_end, bytes));
            quire_unlock_memory(text);
        }
        SaveCharacterBefore(d, r.Get(), c);
        return ref;
    }
    // A fresh record starts where the typed text will stand: at the first selected offset if a
    // selection is replaced, else at the caret. Its end takes in bytes that are still waiting in
    // the typing buffer.
    if (r->verb == 0) {
        r->kind = r->verb = kQuireUndoTyping;
        r->start = typed_start;
        r->end = selection ? typed_start : q;
    }
    // Each call accounts for one typed byte, so this must run once per byte for the record to go
    // on matching the caret. Typing one byte over a selection of 4..9 gives a record of 4..5.
    r->end += 1;
    return ref;
}

quire_shape DuplicateOrNull(quire_memory_ref ref)
{
    return ref ? quire_duplicate_memory(ref) : nullptr;
}

// A new document holding copies of the document's runs and format tables.
quire_document_ref CopyUndoFormats(quire_document* d)
{
    // The copy holds runs and format tables but no text. The document's text size is stored beside
    // it by PrepareOther, and SettleFormats later compares it with the size at that time.
    quire_document_ref copy = quire_new_default_document(d->globals);
    if (!copy)
        quire_raise_failure(UndoMemoryOf(d->globals), kQuireOutOfMemory, nullptr);
    StLockedDocument c(copy);
    quire_copy_memory(d->style_runs, c->style_runs);
    quire_copy_memory(d->par_runs, c->par_runs);
    quire_copy_memory(d->style_table, c->style_table);
    quire_copy_memory(d->par_table, c->par_table);
    quire_copy_memory(d->font_table, c->font_table);
    // The tables were copied byte for byte, so each record's duplicate procedure is called on the
    // copy to give it data of its own. The record is looked up afresh by index on every pass.
    for (std::int32_t i = 0; i < quire_get_memory_count(c->style_table); ++i) {
        auto* style = quire_records_of<quire_style_info>(c->style_table) + i;
        if (style->procs.duplicate)
            style->procs.duplicate(d->self, copy, kDuplicateVerb, c->style_table, style);
    }
    for (std::int32_t i = 0; i < quire_get_memory_count(c->par_table); ++i) {
        auto* par = quire_records_of<par_info>(c->par_table) + i;
        if (par->procs.duplicate)
            par->procs.duplicate(d->self, copy, kDuplicateVerb, c->par_table, par);
    }
    return copy;
}

quire_undo_ref PrepareOther(quire_document* d, std::int16_t verb, void* argument,
                            quire_undo_ref* made)
{
    quire_document_ref document = d->self;
    // Reported through made before anything that can fail, so that PrepareRaising can dispose a
    // half-filled record.
    quire_undo_ref ref = *made = NewRecord(d->globals);
    StLockedUndo r(ref);
    r->kind = r->verb = verb;
    r->ranges = quire_get_range_list(document, nullptr, false, false);
    // With nothing selected, performing leaves the caret where it is now.
    r->start = r->end = UndoInsertionPoint(d);
    const bool selection = d->selection_count > 0;
    // Copies the selected text, which the edit is going to replace. Without a selection text_copy
    // stays null, and Perform then has nothing to paste back.
    auto copy_selection = [&] {
        if (selection)
            r->text_copy = CopyOrRaise(document, nullptr);
    };
    switch (verb) {
    case kQuireUndoDelete:
    case -kQuireUndoDelete: {
        // The redo kind keeps only the ranges.
        const auto* range =
            verb == kQuireUndoDelete ? static_cast<const std::int32_t*>(argument) : nullptr;
        // Only the positive verb reads the argument as a pair of offsets. Perform passes a text
        // copy along with the negative one, and that must not be taken for a range.
        if (verb == kQuireUndoDelete)
            r->text_copy = CopyOrRaise(document, range);
        // An explicit range takes the place of the selection's ranges. Its offsets may come in
        // either order and are stored low to high.
        if (range) {
            quire_dispose_memory_or_null(r->ranges);
            r->ranges =
                quire_new_memory(UndoMemoryOf(d->globals), sizeof(quire_text_range), 1, 0, false);
            *quire_records_of<quire_text_range>(r->ranges) = {std::min(range[0], range[1]),
                                                              std::max(range[0], range[1])};
        }
        break;
    }
    case kQuireUndoPaste: {
        auto scrap = static_cast<quire_document_ref>(argument);
        copy_selection();
        // The start has to be read from the selection's ranges before they are disposed on the
        // next line.
        r->start = selection ? FirstRange(r->ranges).start : UndoInsertionPoint(d);
        quire_dispose_memory_or_null(r->ranges);
        // A redo of typing that put in no text pastes nothing: it has no
        // scrap.
        if (!scrap) {
            r->end = r->start;
            r->ranges =
                quire_new_memory(UndoMemoryOf(d->globals), sizeof(quire_text_range), 1, 0, false);
            *quire_records_of<quire_text_range>(r->ranges) = {0, 0};
        } else {
            // The record describes the text as it will be after the paste: it ends at the start
            // plus the scrap's size, and its ranges are first written relative to the scrap.
            StLockedDocument s(scrap);
            r->end = r->start + s->text_size;
            if (s->copied_ranges && quire_get_memory_count(s->copied_ranges) > 0)
                r->ranges = quire_duplicate_memory(s->copied_ranges);
            else {
                r->ranges = quire_new_memory(UndoMemoryOf(d->globals), sizeof(quire_text_range), 1,
                                             0, false);
                *quire_records_of<quire_text_range>(r->ranges) = {0, s->text_size};
            }
        }
        // Moves the ranges from scrap offsets to document offsets. Scrap ranges 0..3 and 5..8
        // pasted at 10 become 10..13 and 15..18.
        auto* pairs = quire_records_of<quire_text_range>(r->ranges);
        for (std::int32_t i = 0; i < quire_get_memory_count(r->ranges); ++i) {
            pairs[i].start += r->start;
            pairs[i].end += r->start;
        }
        break;
    }
    case kQuireUndoInsert:
    case kQuireUndoEmbedInsert:
    case kQuireUndoInsertAt: {
        // The meaning of the values depends on the verb: for kQuireUndoInsert the first is the
        // length, for the other two it is the offset, clamped to the text. An embed insert counts
        // as two bytes, and kQuireUndoInsertAt takes its length from the second value.
        const auto* values = static_cast<const std::int32_t*>(argument);
        if (verb != kQuireUndoInsertAt)
            copy_selection();
        std::int32_t length = 0;
        if (verb == kQuireUndoInsert) {
            r->start = selection ? FirstRange(r->ranges).start : UndoInsertionPoint(d);
            length = values ? values[0] : 0;
        } else {
            r->start = std::clamp(values ? values[0] : 0, 0, d->text_size);
            length = verb == kQuireUndoEmbedInsert ? 2 : (values ? values[1] : 0);
        }
        // Undone like any insertion, since Perform switches on the kind, but the verb still
        // reports what was asked for.
        if (verb == kQuireUndoInsertAt)
            r->kind = kQuireUndoInsert;
        r->end = r->start + length;
        quire_dispose_memory_or_null(r->ranges);
        r->ranges =
            quire_new_memory(UndoMemoryOf(d->globals), sizeof(quire_text_range), 1, 0, false);
        *quire_records_of<quire_text_range>(r->ranges) = {r->start, r->end};
        break;
    }
    case kQuireUndoFormat:
    case -kQuireUndoFormat:
        // The whole set of runs is copied because the extent of the change is not known before it
        // is made. SettleFormats can cut the copy down afterwards.
        r->text_copy = CopyUndoFormats(d);
        r->formats.text_size = d->text_size;
        quire_get_selection(document, &r->start, &r->end);
        break;
    case kQuireUndoPageArea:
    case -kQuireUndoPageArea:
    case kQuireUndoPageSetup:
    case -kQuireUndoPageSetup:
        r->saved_area = quire_duplicate_memory(d->page_area);
        r->saved_values = DuplicateOrNull(d->page_values);
        if (verb == kQuireUndoPageSetup || verb == -kQuireUndoPageSetup)
            r->saved_doc_info = quire_new_memory_from_bytes(UndoMemoryOf(d->globals), &d->doc_info,
                                                            sizeof(quire_doc_info), 1);
        break;
    case kQuireUndoVisArea:
    case -kQuireUndoVisArea:
        r->saved_area = quire_duplicate_memory(d->vis_area);
        break;
    case kQuireUndoExcludeArea:
    case -kQuireUndoExcludeArea:
        r->saved_area = quire_duplicate_memory(d->exclude_area);
        r->saved_values = DuplicateOrNull(d->exclusion_values);
        break;
    // Perform has already selected the text about to be removed, so copying the selection keeps
    // exactly what the redo must put in again.
    case -kQuireUndoPaste:
    case -kQuireUndoInsert:
    case -kQuireUndoEmbedInsert:
        copy_selection();
        r->start = r->end = selection ? FirstRange(r->ranges).start : UndoInsertionPoint(d);
        break;
    case kQuireUndoTypingRedo: {
        quire_dispose_memory_or_null(r->ranges);
        r->ranges = nullptr;
        if (!argument)
            break;
        // The argument is the typing record that is about to be undone. It is read while the
        // document still holds the typed text, so this has to run before Perform changes anything.
        StLockedUndo t(static_cast<quire_undo_ref>(argument));
        const bool deleted = t->deleted_chars && quire_get_memory_count(t->deleted_chars) > 0;
        if (!deleted) {
            // Redoing plain typing is treated as redoing a paste: the typed bytes are copied from
            // the document now and pasted later. Typed text at 10..13 gives a three-byte copy that
            // goes in at 10.
            r->kind = -kQuireUndoPaste;
            r->start = r->end = t->start;
            if (t->end > t->start) {
                const std::int32_t typed[2] = {t->start, t->end};
                r->text_copy = CopyOrRaise(document, typed);
            } else if (t->text_copy) {
                // Nothing was typed but a selection was deleted. An empty document is kept, since
                // Perform pastes whenever text_copy is set, and pasting it over the selection
                // removes the text again.
                r->text_copy = quire_new_document_like(t->text_copy);
            }
            if (t->text_copy) {
                StLockedDocument c(t->text_copy);
                if (c->copied_ranges) {
                    // The replaced text will be back in the document when the redo runs. Its
                    // ranges, moved to where the text started, are what the redo selects before it
                    // pastes over them.
                    r->ranges = quire_duplicate_memory(c->copied_ranges);
                    auto* pairs = quire_records_of<quire_text_range>(r->ranges);
                    for (std::int32_t i = 0; i < quire_get_memory_count(r->ranges); ++i) {
                        pairs[i].start += t->start;
                        pairs[i].end += t->start;
                    }
                }
            }
        } else {
            // Redoing a deletion is treated as undoing a paste: the text that comes back is
            // selected and deleted again. With a start of 7, three saved bytes and no text copy,
            // the range is 7..10.
            r->kind = kQuireUndoPaste;
            if (t->replaced_end > t->replaced_start) {
                const std::int32_t replaced[2] = {t->replaced_start, t->replaced_end};
                r->text_copy = CopyOrRaise(document, replaced);
            }
            r->start = t->start;
            r->end = r->start + quire_get_memory_count(t->deleted_chars) +
                     (t->text_copy ? quire_get_text_size(t->text_copy) : 0);
            r->ranges =
                quire_new_memory(UndoMemoryOf(d->globals), sizeof(quire_text_range), 1, 0, false);
            *quire_records_of<quire_text_range>(r->ranges) = {r->start, r->end};
        }
        break;
    }
    default:
        break;
    }
    return ref;
}

// Selects the record's ranges, or [start, end] when it has none.
void SelectRanges(quire_document_ref document, quire_undo_record* r)
{
    // Besides showing what was restored, this sets up the next step: deletions without an explicit
    // range and the redo preparation both work on the document's selection.
    if (r->ranges && quire_get_memory_count(r->ranges) > 0)
        quire_set_selection_list(document, r->ranges, 0, false);
    else
        quire_set_selection(document, r->start, r->end, 0, false);
}

// Pastes a text copy back; the copy's paragraphs take their own formats.
void PasteCopy(quire_document_ref document, quire_document_ref copy, std::int32_t offset)
{
    // The attribute is set on the copy only for the length of the paste, and the copy's own
    // attributes are put back afterwards. The callers pass -1 as the offset after placing the
    // caret themselves.
    const std::uint32_t saved = quire_get_extended_attributes(copy);
    quire_set_extended_attributes(copy, saved | kQuireCopyParFormats);
    quire_paste_document(document, copy, offset, false, 0, 0);
    quire_set_extended_attributes(copy, saved);
}

std::int32_t CopiedSize(quire_document_ref copy)
{
    return copy ? quire_get_text_size(copy) : 0;
}

void PutBackDeleted(quire_document* d, quire_undo_record* r)
{
    quire_document_ref document = d->self;
    if (r->replaced_end > r->replaced_start) {
        const std::int32_t replaced[2] = {r->replaced_start, r->replaced_end};
        quire_delete_text(document, replaced, 0);
    }
    quire_set_insertion(d, r->start);
    r->end = r->start;
    const std::int32_t count = quire_get_memory_count(r->deleted_chars);
    // Backspaced characters were saved from the caret backwards, so they go in from the end of the
    // list to come out in text order. Forward-deleted ones are already in text order.
    const bool backward = r->verb != kQuireUndoForwardDelete;
    std::int32_t i = backward ? count - 1 : 0;
    bool past_paragraph_end = false;
    while (backward ? i >= 0 : i < count) {
        const quire_deleted_char saved = quire_records_of<quire_deleted_char>(r->deleted_chars)[i];
        quire_style_info style{};
        quire_get_record(r->styles, saved.style, &style);
        // Inserts one whole character at a time, char_bytes + 1 bytes, but no more than are left.
        // Two backspaced two-byte characters are stored as b1 b2 a1 a2: the first pass takes i = 3
        // and first = 2 and inserts a1 a2, the second inserts b1 b2.
        const std::int32_t group =
            std::min<std::int32_t>(style.char_bytes + 1, backward ? i + 1 : count - i);
        const std::int32_t first = backward ? i - group + 1 : i;
        std::vector<std::uint8_t> bytes;
        for (std::int32_t k = 0; k < group; ++k)
            bytes.push_back(quire_records_of<quire_deleted_char>(r->deleted_chars)[first + k].byte);
        // The counters belong to the table the style was copied from and would be wrong in the
        // document's. The style is then made the insertion style, so that the bytes inserted next
        // take it on.
        style.used_ctr = 0;
        style.maintenance = 0;
        d->insertion_style = quire_add_style(d, document, kRestoreVerb, &style);
        quire_insert_text(document, bytes.data(), group, -1, kQuireDataInsert, 0, 0);
        r->end += group;

        par_info saved_par{};
        quire_get_record(r->paragraphs, saved.par, &saved_par);
        // The caret now stands after the inserted bytes, so at - 1 lies in the paragraph that
        // received them.
        const std::int32_t at = UndoInsertionPoint(d);
        par_info current{};
        quire_get_record(d->par_table, quire_find_par_run(d, std::max(at - 1, 0), nullptr)->index,
                         &current);
        quire_unlock_memory(d->par_runs);
        // Characters a forward delete took after a paragraph end were saved
        // with the format of the paragraph they had been joined into; the
        // paragraph end's saved follower format stands for them.
        if ((backward || !past_paragraph_end) &&
            std::memcmp(&current, &saved_par, kParCompareBytes) != 0) {
            std::int32_t start = 0;
            std::int32_t end = 0;
            quire_find_paragraph_bounds(document, std::max(at - 1, 0), &start, &end);
            quire_apply_par_format(d, start, std::max(end, start + 1), &saved_par);
        }
        const std::uint16_t next_index =
            quire_records_of<quire_deleted_char>(r->deleted_chars)[first + group - 1].next_par;
        // A paragraph end has come back and splits the paragraph in two. The part from at onward
        // takes the format it had before the deletion joined it to the paragraph before.
        if (next_index != kQuireNoRecord) {
            past_paragraph_end = true;
            par_info next{};
            quire_get_record(r->paragraphs, next_index, &next);
            std::int32_t end = 0;
            quire_find_paragraph_bounds(document, at, nullptr, &end);
            quire_apply_par_format(d, at, std::max(end, at), &next);
        }
        i += backward ? -group : group;
    }
    if (r->start < r->end)
        quire_call_range_style_procs(d, nullptr, kRestoreVerb, r->start, r->end - r->start, 1);
    // Forward deletion took the characters after the caret: it goes back
    // before them.
    if (r->verb == kQuireUndoForwardDelete && !r->text_copy)
        quire_set_insertion(d, r->start);
    // A selection deleted before the single characters stood right after them, so its copy goes in
    // at the caret they leave. With three bytes put back from 7, the caret is at 10, and a
    // five-byte copy ends up selected as 10..15.
    if (r->text_copy) {
        const std::int32_t old_point = UndoInsertionPoint(d);
        PasteCopy(document, r->text_copy, -1);
        quire_set_selection(document, old_point, UndoInsertionPoint(d), 0, false);
    }
}

// The offsets from the first to the last at which the runs differ: [start,
// end) widened to hold them.
void WidenToDifferingRuns(quire_memory_ref now, quire_memory_ref then, std::int32_t text_size,
                          std::int32_t& start, std::int32_t& end)
{
    // Must be called while the document still has its old runs, because it compares both lists.
    // With runs at 0, 10, 20, 30 against 0, 10, 15, 30, two are alike at the start and one at the
    // end, which gives 10..30.
    const std::int32_t count_now = quire_get_memory_count(now);
    const std::int32_t count_then = quire_get_memory_count(then);
    const auto* a = quire_records_of<quire_run>(now);
    const auto* b = quire_records_of<quire_run>(then);
    std::int32_t head = 0;
    while (head < count_now && head < count_then && a[head] == b[head])
        ++head;
    if (head == count_now && head == count_then)
        return;
    // The runs counted at the head are left out, so that no run is counted from both ends when the
    // lists differ in length.
    std::int32_t tail = 0;
    while (tail < count_now - head && tail < count_then - head &&
           a[count_now - 1 - tail] == b[count_then - 1 - tail])
        ++tail;
    // From the run before the first that differs to the one after the last.
    const auto offset_at = [&](std::int32_t i) {
        // An index can lie beyond one of the lists. The text size then stands in, and the lower of
        // the offsets is taken, so the stretch errs on the wide side.
        std::int32_t at = text_size;
        if (i < count_now)
            at = std::min(at, a[i].offset);
        if (i < count_then)
            at = std::min(at, b[i].offset);
        return std::max(at, 0);
    };
    start = std::min(start, head > 0 ? offset_at(head - 1) : 0);
    const std::int32_t last_now = count_now - tail;
    const std::int32_t last_then = count_then - tail;
    std::int32_t after = text_size;
    if (last_now < count_now && last_then < count_then)
        after = std::max(a[last_now].offset, b[last_then].offset);
    end = std::max(end, std::min(after, text_size));
}

// A record with no procedures of its own, or with the default ones, can be copied as plain bytes
// and dropped without calling anything. SettleFormats relies on this.
bool OwnsNothing(const quire_style_info& style)
{
    return (!style.procs.duplicate || style.procs.duplicate == quire_default_duplicate) &&
           (!style.procs.delete_style || style.procs.delete_style == quire_default_delete_record);
}

bool OwnsNothing(const par_info& par)
{
    return (!par.procs.duplicate || par.procs.duplicate == quire_default_duplicate) &&
           (!par.procs.delete_par || par.procs.delete_par == quire_default_delete_record);
}

// The stretches of runs settling has compared record by record.
std::int64_t gFormatRunsCompared = 0;
// The runs settling has compared one at a time to find where the runs alike
// at either end stop.
std::int64_t gFormatRunsStepped = 0;

// A run as a settled record keeps it: its offset and its whole record.
template <typename Record> struct KeptRun
{
    std::int32_t offset;
    // The record itself is kept, not its index, because the document's table may change before the
    // undo and an index would then mean another format.
    Record record;
};

std::size_t CompareBytes(const quire_style_info*)
{
    // The pointer argument only selects the overload. It is passed as null and not read.
    return kStyleCompareBytes;
}

std::size_t CompareBytes(const par_info*)
{
    return kParCompareBytes;
}

// One list of runs over a text of text_size bytes: the record in force at
// each position from 0 to text_size is that of the last run at or before it.
template <typename Record> class RunWalk
{
public:
    // The walk keeps raw pointers into both blocks, so neither may be resized while it is in use.
    // The end is one past text_size because the position at the very end of the text has a format
    // too.
    RunWalk(quire_memory_ref runs, quire_memory_ref table, std::int32_t text_size)
        : mRuns(quire_records_of<quire_run>(runs)), mCount(quire_get_memory_count(runs)),
          mRecords(quire_records_of<Record>(table)), mTableCount(quire_get_memory_count(table)),
          mEnd(text_size + 1)
    {}

    // Takes the run at the index as the one in force.
    void Seek(std::int32_t index) { mAt = index; }
    // Moves to the run in force at the position.
    void MoveTo(std::int32_t at)
    {
        // Moves forward only, so positions must not decrease between calls unless Seek sets a new
        // starting run.
        while (mAt + 1 < mCount && mRuns[mAt + 1].offset <= at)
            ++mAt;
    }
    // Where the next run starts, at most just past the text.
    std::int32_t NextStart() const
    {
        // With runs at 0 and 10 and a text of 25 bytes, the answer is 10 from the first run and 26
        // from the last.
        return mAt + 1 < mCount ? std::min(mRuns[mAt + 1].offset, mEnd) : mEnd;
    }
    // To be checked before InForce, which indexes the run list and the table without a test.
    bool Valid() const { return mCount > 0 && mRuns[mAt].index < mTableCount; }
    const Record& InForce() const { return mRecords[mRuns[mAt].index]; }
    const quire_run* Runs() const { return mRuns; }
    std::int32_t Count() const { return mCount; }

private:
    const quire_run* mRuns;
    std::int32_t mCount;
    const Record* mRecords;
    std::int32_t mTableCount;
    std::int32_t mEnd;
    std::int32_t mAt = 0;
};

// Runs compared a stretch of memory at a time: equal bytes are equal runs.
constexpr std::int32_t kRunsCompared = 64;

// How many runs from the start of both lists are alike, of the first count.
std::int32_t AlikeRunsFromStart(const quire_run* a, const quire_run* b, std::int32_t count)
{
    // Steps through single runs only inside a stretch whose bytes differ. If run 69 is the first
    // to differ, runs 0 to 63 pass in one comparison, and the second stretch is stepped from 64
    // until i = 5 returns 69.
    std::int32_t at = 0;
    while (at < count) {
        const std::int32_t n = std::min(kRunsCompared, count - at);
        if (std::memcmp(a + at, b + at, static_cast<std::size_t>(n) * sizeof(quire_run)) != 0) {
            // Unequal bytes may lie in the padding of runs that are alike.
            for (std::int32_t i = 0; i < n; ++i) {
                ++gFormatRunsStepped;
                if (!(a[at + i] == b[at + i]))
                    return at + i;
            }
        }
        at += n;
    }
    return count;
}

// How many runs before the ends of both lists are alike, of at most count.
std::int32_t AlikeRunsFromEnd(const quire_run* a_end, const quire_run* b_end, std::int32_t count)
{
    // Each stretch is taken from the back, and within it the last run is looked at first. If i =
    // 60 is the last run to differ in the final 64, three runs are alike and 3 is returned.
    std::int32_t at = 0;
    while (at < count) {
        const std::int32_t n = std::min(kRunsCompared, count - at);
        const quire_run* a = a_end - at - n;
        const quire_run* b = b_end - at - n;
        if (std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(quire_run)) != 0) {
            for (std::int32_t i = n - 1; i >= 0; --i) {
                ++gFormatRunsStepped;
                if (!(a[i] == b[i]))
                    return at + (n - 1 - i);
            }
        }
        at += n;
    }
    return count;
}

// The runs of then over the positions where its formats differ from now's,
// from the first such position to the end of the last (*end); null when
// they differ nowhere or cannot be read.
template <typename Record>
quire_memory_ref KeepDifferingRuns(quire_memory_globals* memory, quire_memory_ref then_runs,
                                   quire_memory_ref then_table, quire_memory_ref now_runs,
                                   quire_memory_ref now_table, std::int32_t text_size,
                                   std::int32_t* end)
{
    // Works in two passes: the first finds where the formats first and last differ, the second
    // collects the runs of then over that whole span. Stretches in between that are alike are kept
    // as well.
    const std::size_t compare = CompareBytes(static_cast<const Record*>(nullptr));
    RunWalk<Record> then(then_runs, then_table, text_size);
    RunWalk<Record> now(now_runs, now_table, text_size);
    // Runs alike at either end (one offset, one index, records alike) put
    // alike formats over their positions: only what lies between them is
    // walked, so that settling a change costs what it changed rather than
    // a comparison of every run of the text.
    const std::int32_t then_count = then.Count();
    const std::int32_t now_count = now.Count();
    const Record* then_records = quire_records_of<Record>(then_table);
    const Record* now_records = quire_records_of<Record>(now_table);
    const std::int32_t tables =
        std::min(quire_get_memory_count(then_table), quire_get_memory_count(now_table));
    // Remembers the outcome for each record index: -1 for not compared yet, then 0 or 1. However
    // many runs share a record, its bytes are compared once.
    std::vector<std::int8_t> alike(static_cast<std::size_t>(std::max(tables, 0)), -1);
    const auto same = [&](const quire_run& a, const quire_run& b) {
        ++gFormatRunsStepped;
        if (a.offset != b.offset || a.index != b.index || a.index >= tables)
            return false;
        std::int8_t& known = alike[a.index];
        if (known < 0)
            known = std::memcmp(&then_records[a.index], &now_records[a.index], compare) == 0;
        return known == 1;
    };
    const quire_run* then_list = then.Runs();
    const quire_run* now_list = now.Runs();
    const std::int32_t both = std::min(then_count, now_count);
    // Where every record of both tables is alike (a Return or an element
    // change adds records, it does not rewrite them), runs are alike when
    // their bytes are, and the runs either side of the change are passed
    // over by comparing memory rather than one run after another.
    bool records_alike = tables <= both;
    // All records are compared up front only when there are no more of them than runs in the
    // shorter list, which bounds the cost. The results stay in alike, so the slower path below
    // does not repeat them.
    for (std::int32_t i = 0; records_alike && i < tables; ++i) {
        alike[static_cast<std::size_t>(i)] =
            std::memcmp(&then_records[i], &now_records[i], compare) == 0;
        records_alike = alike[static_cast<std::size_t>(i)] == 1;
    }
    std::int32_t head = 0;
    std::int32_t tail = 0;
    if (records_alike) {
        head = AlikeRunsFromStart(then_list, now_list, both);
        // One list is the start of the other, so the extra runs may change formats anywhere after
        // it. With 0, 10 against 0, 10, 20, leaving head at 2 would set from past the text and the
        // walk would find nothing. Head 0 makes it start from the beginning.
        if (head == both && then_count != now_count)
            head = 0;
        // Limited to what head has left, so the two counts cannot overlap in the shorter list.
        tail = AlikeRunsFromEnd(then_list + then_count, now_list + now_count, both - head);
    } else {
        while (head < both && same(then_list[head], now_list[head]))
            ++head;
        if (head == both && then_count != now_count)
            head = 0;
        while (tail < both - head &&
               same(then_list[then_count - 1 - tail], now_list[now_count - 1 - tail]))
            ++tail;
    }
    std::int32_t from = 0;
    // Both walks start at the last run alike, which is still in force up to the first one that
    // differs. If the lists are alike throughout, from lies past the text and nothing is walked.
    if (head > 0) {
        then.Seek(head - 1);
        now.Seek(head - 1);
        from =
            head < both ? std::min(then_list[head].offset, now_list[head].offset) : text_size + 1;
    }
    const std::int32_t to = tail > 0 ? then_list[then_count - tail].offset : text_size + 1;
    std::int32_t first = -1;
    *end = -1;
    for (std::int32_t at = from; at <= text_size && at < to;) {
        then.MoveTo(at);
        now.MoveTo(at);
        if (!then.Valid() || !now.Valid())
            return nullptr;
        // Between two starts of runs neither format can change, so one comparison covers the
        // stretch up to the nearer start. Moving on by at least one position keeps the loop going
        // even where runs share an offset.
        const std::int32_t next = std::min(then.NextStart(), now.NextStart());
        ++gFormatRunsCompared;
        if (std::memcmp(&then.InForce(), &now.InForce(), compare) != 0) {
            if (first < 0)
                first = at;
            *end = next;
        }
        at = std::max(next, at + 1);
    }
    if (first < 0)
        return nullptr;
    quire_memory_ref kept = quire_new_memory(memory, sizeof(KeptRun<Record>), 0, 2, false);
    // A new walk is needed because the first one has already moved past the positions to collect.
    RunWalk<Record> again(then_runs, then_table, text_size);
    // The first kept run starts at first, even if its run began earlier. If the old run covers
    // 0..20 and the formats differ over 10..15, a single kept run at 10 results and *end is 15.
    for (std::int32_t at = first; at < *end;) {
        again.MoveTo(at);
        const KeptRun<Record> run{at, again.InForce()};
        *static_cast<KeptRun<Record>*>(quire_append_records_in_place(kept, 1, false)) = run;
        at = std::max(again.NextStart(), at + 1);
    }
    return kept;
}

template <typename Record> bool RecordsOwnNothing(quire_memory_ref table)
{
    const auto* records = quire_records_of<Record>(table);
    return std::all_of(records, records + quire_get_memory_count(table),
                       [](const Record& record) { return OwnsNothing(record); });
}

// Keeps of a format record's whole copy of the runs and tables only the
// runs that differ from the document's as it stands, so that a Return or an
// element change costs what it changed, not every run and format of the
// document. A record whose text has changed since, or whose records'
// procedures may own data, keeps the copy.
void SettleFormats(quire_document* d, quire_undo_record* r)
{
    // Applies once to a format record: settling leaves text_copy null. The text size is what tells
    // whether the text has changed, and the kept offsets mean nothing in a text of another length.
    if (std::abs(r->kind) != kQuireUndoFormat || !r->text_copy ||
        r->formats.text_size != d->text_size)
        return;
    quire_memory_globals* memory = UndoMemoryOf(d->globals);
    quire_undo_formats kept{d->text_size, true, nullptr, nullptr, -1, -1};
    {
        StLockedDocument c(r->text_copy);
        // Records that may own data need their duplicate and delete procedures called, which the
        // plain byte copies made below do not do.
        if (!RecordsOwnNothing<quire_style_info>(c->style_table) ||
            !RecordsOwnNothing<par_info>(c->par_table))
            return;
        kept.styles = KeepDifferingRuns<quire_style_info>(memory, c->style_runs, c->style_table,
                                                          d->style_runs, d->style_table,
                                                          d->text_size, &kept.styles_end);
        kept.pars = KeepDifferingRuns<par_info>(memory, c->par_runs, c->par_table, d->par_runs,
                                                d->par_table, d->text_size, &kept.pars_end);
    }
    // The inner scope has ended the lock on the copy before it is disposed here.
    quire_dispose_document(std::exchange(r->text_copy, nullptr));
    r->formats = kept;
}

std::uint16_t AddKept(quire_document* d, quire_style_info style)
{
    // The style is taken by value, so the kept record stays as it was while the counters of the
    // one going into the table start from zero.
    style.used_ctr = 0;
    style.maintenance = 0;
    return quire_add_style(d, d->self, kRestoreVerb, &style);
}

std::uint16_t AddKept(quire_document* d, const par_info& par)
{
    return quire_add_par(d, d->self, kRestoreVerb, &par);
}

// Puts the kept runs back over their stretch of the document's runs, with
// records of the document's table, and counts the uses they change.
template <typename Record>
void PutBackKeptRuns(quire_document* d, quire_memory_ref runs, quire_memory_ref kept,
                     std::int32_t end, bool styles)
{
    const std::int32_t kept_count = quire_get_memory_count(kept);
    if (kept_count == 0)
        return;
    quire_memory_ref table = styles ? d->style_table : d->par_table;
    // Works from a snapshot of the run list, because the list is rewritten at the end while the
    // old runs are still needed.
    const std::vector<quire_run> now(quire_records_of<quire_run>(runs),
                                     quire_records_of<quire_run>(runs) +
                                         quire_get_memory_count(runs));
    const std::int32_t start = quire_records_of<KeptRun<Record>>(kept)[0].offset;
    std::vector<quire_run> fresh;
    std::int32_t in_force_at_end = -1;
    bool run_at_end = false;
    // Runs before the stretch stay, and those inside it give up one use of their record. The last
    // run at or before end is remembered, since its format must carry on after the stretch.
    for (const quire_run& run : now) {
        if (run.offset <= end)
            in_force_at_end = run.index;
        run_at_end = run_at_end || run.offset == end;
        if (run.offset < start)
            fresh.push_back(run);
        else if (run.offset < end)
            quire_change_run_use(table, styles, run.index, -1);
    }
    for (std::int32_t i = 0; i < kept_count; ++i) {
        const KeptRun<Record> run = quire_records_of<KeptRun<Record>>(kept)[i];
        const std::uint16_t index = AddKept(d, run.record);
        // Adding a record may change which block the document uses for its table, so the ref is
        // read again before uses are counted in it.
        table = styles ? d->style_table : d->par_table;
        quire_change_run_use(table, styles, -1, index);
        fresh.push_back({run.offset, index});
    }
    // The old format has to resume where the stretch ends. With runs A at 0 and C at 20, and B
    // kept for 5..12, the result is A at 0, B at 5, A again at 12 and C at 20. Without the added
    // run, B would reach to 20.
    if (end <= d->text_size && !run_at_end && in_force_at_end >= 0) {
        quire_change_run_use(table, styles, -1, in_force_at_end);
        fresh.push_back({end, static_cast<std::uint16_t>(in_force_at_end)});
    }
    for (const quire_run& run : now)
        if (run.offset >= end)
            fresh.push_back(run);
    // Neighbours of one record are one run.
    std::vector<quire_run> merged;
    for (const quire_run& run : fresh) {
        // A dropped run gives back the use counted for it. Runs that start beyond the text stay
        // even if their record is the same as the one before.
        if (!merged.empty() && merged.back().index == run.index && run.offset <= d->text_size) {
            quire_change_run_use(table, styles, run.index, -1);
            continue;
        }
        merged.push_back(run);
    }
    // The size is set before the data pointer is taken, so the copy goes into the resized block.
    quire_set_memory_count(runs, static_cast<std::int32_t>(merged.size()));
    std::copy(merged.begin(), merged.end(), quire_records_of<quire_run>(runs));
}

// A settled record puts back its runs over their stretches alone.
void RestoreSettledFormats(quire_document* d, quire_undo_record* r)
{
    // The region to lay out again starts as the record's selection and is widened by the stretches
    // put back, which may lie elsewhere.
    std::int32_t start = std::clamp(std::min(r->start, r->end), 0, d->text_size);
    std::int32_t end = std::clamp(std::max(r->start, r->end), 0, d->text_size);
    if (r->formats.styles) {
        PutBackKeptRuns<quire_style_info>(d, d->style_runs, r->formats.styles,
                                          r->formats.styles_end, true);
        start = std::min(start,
                         quire_records_of<KeptRun<quire_style_info>>(r->formats.styles)[0].offset);
        end = std::max(end, std::min(r->formats.styles_end, d->text_size));
    }
    if (r->formats.pars) {
        PutBackKeptRuns<par_info>(d, d->par_runs, r->formats.pars, r->formats.pars_end, false);
        start = std::min(start, quire_records_of<KeptRun<par_info>>(r->formats.pars)[0].offset);
        end = std::max(end, std::min(r->formats.pars_end, d->text_size));
    }
    quire_invalidate_range(d->self, std::clamp(start, 0, d->text_size),
                           std::clamp(end, 0, d->text_size));
    quire_forget_doc_positions(d);
    quire_reset_insertion_style(d);
}

void RestoreFormats(quire_document* d, quire_undo_record* r)
{
    if (r->formats.settled) {
        RestoreSettledFormats(d, r);
        return;
    }
    quire_document_ref document = d->self;
    // The procedures are told while the present tables are still whole, because the copying below
    // overwrites their records.
    quire_notify_styles_and_pars(document, d->globals, kTablesGoingVerb, d->style_table,
                                 d->par_table);
    StLockedDocument c(r->text_copy);
    // The formats put back may differ anywhere, not only in the selection
    // the record keeps (an element is given to a paragraph away from the
    // caret): every paragraph whose runs change is laid out again.
    std::int32_t start = std::clamp(std::min(r->start, r->end), 0, d->text_size);
    std::int32_t end = std::clamp(std::max(r->start, r->end), 0, d->text_size);
    WidenToDifferingRuns(d->style_runs, c->style_runs, d->text_size, start, end);
    WidenToDifferingRuns(d->par_runs, c->par_runs, d->text_size, start, end);
    quire_copy_memory(c->style_table, d->style_table);
    quire_copy_memory(c->par_table, d->par_table);
    quire_copy_memory(c->style_runs, d->style_runs);
    quire_copy_memory(c->par_runs, d->par_runs);
    // The records now in the document are byte copies of the undo record's. Duplicating gives the
    // document its own data, so that disposing the undo record later does not touch it.
    for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i) {
        auto* style = quire_records_of<quire_style_info>(d->style_table) + i;
        if (style->procs.duplicate)
            style->procs.duplicate(r->text_copy, document, kDuplicateVerb, d->style_table, style);
    }
    for (std::int32_t i = 0; i < quire_get_memory_count(d->par_table); ++i) {
        auto* par = quire_records_of<par_info>(d->par_table) + i;
        if (par->procs.duplicate)
            par->procs.duplicate(r->text_copy, document, kDuplicateVerb, d->par_table, par);
    }
    quire_invalidate_range(document, start, end);
    quire_forget_doc_positions(d);
    quire_reset_insertion_style(d);
}

void RestoreAreas(quire_document* d, quire_undo_record* r)
{
    const std::int16_t kind = static_cast<std::int16_t>(std::abs(r->kind));
    // The document settings go back first. The saved page area and values are copied over
    // afterwards, so they hold whatever quire_set_doc_info did to them.
    if (kind == kQuireUndoPageSetup) {
        quire_doc_info info{};
        quire_get_record(r->saved_doc_info, 0, &info);
        quire_set_doc_info(d->self, &info, true, 0);
    }
    // The record keeps its own shape in each case: absent values are removed from the document,
    // present ones are copied in place, and a duplicate is made if the document has none now.
    auto restore_values = [](quire_memory_ref saved, quire_memory_ref& values) {
        if (!saved)
            values = quire_dispose_memory_or_null(values);
        else if (values)
            quire_copy_memory(saved, values);
        else
            values = quire_duplicate_memory(saved);
    };
    switch (kind) {
    // The visible area returns at once, whereas the other areas go on to invalidate all the text.
    case kQuireUndoVisArea:
        quire_copy_memory(r->saved_area, d->vis_area);
        return;
    case kQuireUndoExcludeArea:
        quire_copy_memory(r->saved_area, d->exclude_area);
        restore_values(r->saved_values, d->exclusion_values);
        break;
    default:
        quire_copy_memory(r->saved_area, d->page_area);
        restore_values(r->saved_values, d->page_values);
        break;
    }
    quire_invalidate_all_text(d);
}

quire_undo_ref Prepare(quire_document_ref document, std::int16_t verb, void* argument,
                       quire_undo_ref* made)
{
    StLockedDocument d(document);
    quire_undo_ref result = nullptr;
    if (verb == kQuireUndoTyping || verb == kQuireUndoBackspace || verb == kQuireUndoForwardDelete)
        result = PrepareTyping(d.Get(), verb, static_cast<quire_undo_ref>(argument), made);
    else
        result = PrepareOther(d.Get(), verb, argument, made);
    const std::int16_t kind = static_cast<std::int16_t>(std::abs(verb));
    // Format and area changes leave the text alone, so their records save neither links nor
    // paragraph formats here.
    const bool text_kind =
        kind != kQuireUndoFormat && (kind < kQuireUndoPageArea || kind > kQuireUndoPageSetup);
    if (result && text_kind) {
        StLockedUndo r(result);
        SaveLinks(d.Get(), r.Get());
        // Records with single deleted characters keep a paragraph format for each of them instead.
        // A verb of 0 means that nothing was prepared, as for hidden text.
        if (!r->deleted_chars && r->verb != 0) {
            std::int32_t low = UndoInsertionPoint(d.Get());
            std::int32_t high = low;
            // The paragraphs to save are those the edit touches: the range given for a deletion,
            // the offset given for an insertion elsewhere, else the selection or the caret.
            if (verb == kQuireUndoDelete && argument) {
                const auto* range = static_cast<const std::int32_t*>(argument);
                low = std::min(range[0], range[1]);
                high = std::max(range[0], range[1]);
            } else if (verb == kQuireUndoInsertAt && argument) {
                low = high = static_cast<const std::int32_t*>(argument)[0];
            } else if (d->selection_count > 0) {
                quire_get_selection(document, &low, &high);
            }
            SavePars(d.Get(), r.Get(), low, high);
        }
    }
    return result;
}

// Prepares with extended attribute bit 21 set meanwhile, so that text
// copies keep their paragraph formats. A failure disposes what was made and
// is raised again to the caller's frame.
quire_undo_ref PrepareRaising(quire_document_ref document, std::int16_t verb, void* argument)
{
    quire_memory_globals* memory = UndoMemoryOf(quire_get_globals(document));
    std::uint32_t old_bit = 0;
    {
        StLockedDocument d(document);
        old_bit = d->extended_attributes & kQuireCopyParFormats;
        // The bit's former state is kept apart and put back after the frame, whether the
        // preparation succeeded or failed.
        d->extended_attributes |= kQuireCopyParFormats;
    }
    quire_undo_ref made = nullptr;
    quire_undo_ref result = nullptr;
    const auto failed = quire_run_in_frame(memory, [&] {
        result = Prepare(document, verb, argument, &made);
        StLockedDocument d(document);
        // The hook is told with 0 after preparing and, in quire_perform_undo, with 1 after
        // performing. It runs inside the frame, so a failure in it disposes a newly made record as
        // well.
        if (result && d->hooks.undo_notice)
            d->hooks.undo_notice(document, result, argument, 0);
    });
    {
        StLockedDocument d(document);
        d->extended_attributes = (d->extended_attributes & ~kQuireCopyParFormats) | old_bit;
    }
    if (failed) {
        // A record the caller passed in for extension is not disposed, because made is set only
        // for records created here.
        if (made)
            quire_dispose_undo(made);
        quire_raise_failure(memory, *failed, nullptr);
        return nullptr;
    }
    return result;
}

bool HasDeleted(const quire_undo_record* r)
{
    return r->deleted_chars && quire_get_memory_count(r->deleted_chars) > 0;
}

void SetRedoRanges(quire_document_ref document, quire_undo_ref redo)
{
    // The redo was prepared before the undo changed the text. The selection now covers what the
    // undo put back, and that is what the redo must replace.
    if (!redo)
        return;
    StLockedUndo r(redo);
    quire_dispose_memory_or_null(r->ranges);
    r->ranges = quire_get_range_list(document, nullptr, false, false);
}

// Undoes the locked record; answers the redo record when wanted.
quire_undo_ref Perform(quire_document_ref document, quire_undo_ref ref, quire_undo_record* r,
                       bool want_redo)
{
    StLockedDocument d(document);
    quire_undo_ref redo = nullptr;
    const std::int16_t kind = r->kind;
    // The redo record puts the links back as they are now, before this undo.
    quire_undo_record links_now{};
    // A scratch record on the stack holds the links, and for text kinds the paragraph formats,
    // until the redo record can take them over.
    SaveLinks(d.Get(), &links_now);
    const std::int16_t magnitude = static_cast<std::int16_t>(std::abs(kind));
    const bool text_kind = magnitude != kQuireUndoFormat &&
                           (magnitude < kQuireUndoPageArea || magnitude > kQuireUndoPageSetup);
    if (text_kind) {
        std::int32_t low = 0;
        std::int32_t high = 0;
        RecordRegion(r, &low, &high);
        SavePars(d.Get(), &links_now, low, high);
    }
    switch (kind) {
    case kQuireUndoTyping:
    case kQuireUndoBackspace:
    case kQuireUndoForwardDelete: {
        // The redo is prepared before anything is changed, because it copies the typed text out of
        // the document. Its verb is then set to the negated kind, since PrepareOther stored its
        // own.
        if (want_redo) {
            redo = PrepareRaising(document, kQuireUndoTypingRedo, ref);
            StLockedUndo made(redo);
            made->verb = static_cast<std::int16_t>(-kind);
        }
        if (HasDeleted(r)) {
            PutBackDeleted(d.Get(), r);
            break;
        }
        // Takes out the typed stretch, and then, if a selection had been replaced, pastes its copy
        // at the first old range and selects the old ranges again.
        quire_set_selection(document, r->start, r->end, 0, false);
        if (r->end > r->start)
            quire_delete_text(document, nullptr, 0);
        if (r->text_copy) {
            quire_set_insertion(d.Get(), r->ranges ? FirstRange(r->ranges).start : r->start);
            PasteCopy(document, r->text_copy, -1);
            SelectRanges(document, r);
        }
        break;
    }
    case kQuireUndoDelete:
        quire_set_insertion(d.Get(), r->ranges ? FirstRange(r->ranges).start : r->start);
        if (r->text_copy)
            PasteCopy(document, r->text_copy, -1);
        SelectRanges(document, r);
        // Here the redo is made after the text is back, because it stores only ranges and takes
        // them from the selection just set.
        if (want_redo) {
            redo = PrepareRaising(document, -kind, r->text_copy);
            if (r->verb != kind)
                StLockedUndo(redo)->verb = static_cast<std::int16_t>(-r->verb);
        }
        break;
    case kQuireUndoPaste:
    case kQuireUndoInsert:
    case kQuireUndoEmbedInsert:
        // The inserted text is selected first: the redo copies it from the selection, and the
        // deletion that follows removes it.
        SelectRanges(document, r);
        if (want_redo)
            redo =
                PrepareRaising(document, -kind, kind == kQuireUndoPaste ? r->text_copy : nullptr);
        quire_delete_text(document, nullptr, 0);
        if (r->text_copy) {
            // Read before the paste, since the copy's ranges count from the point where it goes
            // in.
            const std::int32_t at = UndoInsertionPoint(d.Get());
            PasteCopy(document, r->text_copy, -1);
            StLockedDocument c(r->text_copy);
            if (c->copied_ranges)
                quire_set_selection_list(document, c->copied_ranges, at, false);
        }
        SetRedoRanges(document, redo);
        break;
    case kQuireUndoFormat:
    case -kQuireUndoFormat:
        SelectRanges(document, r);
        if (want_redo)
            redo = PrepareRaising(document, -kind, nullptr);
        RestoreFormats(d.Get(), r);
        // Settling has to wait until the old formats are back. Only then does the redo's copy
        // differ from the document by exactly what this undo changed.
        if (redo)
            SettleFormats(d.Get(), StLockedUndo(redo).Get());
        break;
    case kQuireUndoPageArea:
    case kQuireUndoVisArea:
    case kQuireUndoExcludeArea:
    case kQuireUndoPageSetup:
    case -kQuireUndoPageArea:
    case -kQuireUndoVisArea:
    case -kQuireUndoExcludeArea:
    case -kQuireUndoPageSetup:
        if (want_redo)
            redo = PrepareRaising(document, -kind, nullptr);
        RestoreAreas(d.Get(), r);
        break;
    case -kQuireUndoPaste:
    case -kQuireUndoInsert:
    case -kQuireUndoEmbedInsert: {
        SelectRanges(document, r);
        if (want_redo) {
            // Each redo gets the argument its verb expects: the pasted document, a length of
            // inserted text, or the offset of the embed.
            if (kind == -kQuireUndoPaste) {
                redo = PrepareRaising(document, kQuireUndoPaste, r->text_copy);
            } else if (kind == -kQuireUndoInsert) {
                std::int32_t length = CopiedSize(r->text_copy);
                redo = PrepareRaising(document, kQuireUndoInsert, &length);
            } else {
                std::int32_t at = UndoInsertionPoint(d.Get());
                if (d->selection_count > 0)
                    quire_get_selection(document, &at, nullptr);
                redo = PrepareRaising(document, kQuireUndoEmbedInsert, &at);
            }
        }
        // Pasting goes over the selection made above. Without a copy there is nothing to put in,
        // and only the selected text is removed.
        if (r->text_copy)
            quire_paste_document(document, r->text_copy, -1, false, 0, 0);
        else if (d->selection_count > 0)
            quire_delete_text(document, nullptr, 0);
        break;
    }
    case -kQuireUndoDelete: {
        SelectRanges(document, r);
        if (want_redo)
            redo = PrepareRaising(document, kQuireUndoDelete, nullptr);
        quire_delete_text(document, nullptr, 0);
        break;
    }
    default:
        break;
    }
    // Both steps need the final text: paragraph offsets count in it, and the link tables' end
    // markers are set from its size. They also override what the pastes and deletions above did to
    // formats and links.
    RestorePars(d.Get(), r);
    RestoreLinks(d.Get(), r);
    // What the redo saved for itself may date from after the text was changed, as it does for an
    // undone deletion. The state taken at the start of this function replaces it.
    if (redo) {
        StLockedUndo made(redo);
        if (links_now.saved_pars) {
            quire_dispose_memory_or_null(made->saved_pars);
            made->saved_pars = std::exchange(links_now.saved_pars, nullptr);
        }
        DisposeLinks(made->saved_source_links);
        DisposeLinks(made->saved_target_links);
        made->saved_source_links = std::exchange(links_now.saved_source_links, nullptr);
        made->saved_target_links = std::exchange(links_now.saved_target_links, nullptr);
    }
    // With a redo these refs were handed over and are null. Without one, the saved state is freed
    // here.
    DisposeLinks(links_now.saved_source_links);
    DisposeLinks(links_now.saved_target_links);
    quire_dispose_memory_or_null(links_now.saved_pars);
    return redo;
}

} // namespace

quire_undo_ref quire_prepare_undo(quire_document_ref document, std::int16_t verb, void* argument)
{
    // Null can mean a failure as well as that there was nothing to delete. After a failure the
    // locks on the document's memory are cleared together, by its memory id.
    quire_memory_globals* memory = UndoMemoryOf(quire_get_globals(document));
    quire_undo_ref result = nullptr;
    const auto failed =
        quire_run_in_frame(memory, [&] { result = PrepareRaising(document, verb, argument); });
    if (failed) {
        quire_unlock_all_memory(memory, StLockedDocument(document)->memory_id);
        return nullptr;
    }
    return result;
}

quire_undo_ref quire_perform_undo(quire_document_ref document, quire_undo_ref record,
                                  bool want_redo, std::int16_t draw_mode)
{
    // The record is not disposed here, so the caller still owns it, and it owns the returned redo
    // record as well.
    if (!record)
        return nullptr;
    if (draw_mode == kQuireDrawChanged)
        draw_mode = kQuireDrawErase;
    quire_memory_globals* memory = UndoMemoryOf(quire_get_globals(document));
    quire_undo_ref redo = nullptr;
    std::int32_t counter = 0;
    std::int16_t kind = 0;
    const auto failed = quire_run_in_frame(memory, [&] {
        StLockedDocument d(document);
        StLockedUndo r(record);
        // Counter and kind are read before the undo, because the edits inside Perform may move the
        // counter on.
        counter = d->change_counter;
        kind = r->kind;
        if (draw_mode != 0)
            quire_erase_hilite(d.Get(), true);
        redo = Perform(document, record, r.Get(), want_redo);
        if (d->hooks.undo_notice)
            d->hooks.undo_notice(document, record, nullptr, 1);
        if (draw_mode != 0)
            quire_update_text(d.Get(), nullptr, 0, -1, nullptr, nullptr, draw_mode, 1);
    });
    if (failed) {
        // The record stays with the caller, so any locks left on it are cleared. A partly made
        // redo is disposed, and null is accepted there.
        quire_clear_locks(record);
        quire_dispose_undo(redo);
        quire_unlock_all_memory(memory, StLockedDocument(document)->memory_id);
        return nullptr;
    }
    // Sets the counter from its value before the undo, whatever the single edits added to it: one
    // less for a kind of 0 or above, one more for a negative kind.
    quire_set_change_counter(document, kind >= 0 ? counter - 1 : counter + 1);
    return redo;
}

void quire_settle_undo(quire_document_ref document, quire_undo_ref record)
{
    // Belongs after the format change, not before it. Until the change is made, the copy equals
    // the document, so settling would find no difference and keep nothing to restore.
    if (!record)
        return;
    StLockedDocument d(document);
    StLockedUndo r(record);
    SettleFormats(d.Get(), r.Get());
}

void quire_dispose_undo(quire_undo_ref record)
{
    if (!record)
        return;
    {
        // The guard's scope ends before the record itself is disposed, so that the block is not
        // unlocked after it is gone.
        StLockedUndo r(record);
        ReleaseContents(r.Get());
    }
    quire_dispose_memory(record);
}

std::int16_t quire_get_undo_verb(quire_undo_ref record)
{
    // The verb, not the kind: the two differ where one edit is undone in the manner of another. A
    // null record gives 0.
    return record ? StLockedUndo(record)->verb : std::int16_t{0};
}

std::int32_t quire_get_undo_refcon(quire_undo_ref record)
{
    return record ? StLockedUndo(record)->user_value : 0;
}

void quire_set_undo_refcon(quire_undo_ref record, std::int32_t value)
{
    // The value lasts only as long as the record's contents. When PrepareTyping empties a record
    // to start a new run, it goes back to zero.
    if (record)
        StLockedUndo(record)->user_value = value;
}

std::int64_t quire_format_runs_compared()
{
    // The count runs on over all documents and is not set back here, so the cost of one settling
    // is the difference between two readings.
    return gFormatRunsCompared;
}

std::int64_t quire_format_runs_stepped()
{
    return gFormatRunsStepped;
}
