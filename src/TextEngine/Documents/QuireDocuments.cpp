/*
 * Creates text documents, links them to a source whose tables and areas they borrow, changes their
 * settings and page geometry, and disposes them. A document is one record in a memory ref; the
 * functions here lock it through StLockedDocument and work on the tables it refers to. Creation
 * gives a document a memory id of its own, and disposal frees by that id, so ownership of the
 * device and of borrowed parts is kept in attribute and sharing bits. Setters do no layout: they
 * copy the new value in, mark the device record and flag text blocks for a later build. Page
 * rectangles are numbered from 1 and run parallel to page_values, which is brought to the same
 * length before either is edited.
 */
#include "QuireDocuments.h"

#include "QuireExclusionAnchor.h"
#include "QuireFailure.h"
#include "QuireLink.h"
#include "QuireMemory.h"
#include "QuirePositions.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRun.h"
#include "QuireSelectionRecord.h"
#include "QuireSupport.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr std::int16_t kDragDrawMode = 9;
constexpr std::uint16_t kRunsPurge = 160;
constexpr std::int32_t kNamedStyleSize = 68;
constexpr std::int32_t kUserTableBase = 16; // item -16 is entry 0
constexpr std::uint32_t kDocInfoDefault = 0x40;
constexpr std::uint32_t kDocInfoKeepFlags = 0x4;
constexpr std::uint32_t kPaginationChanged = 0x02000000; // attribute bit 25
// A change to one of these bits makes quire_set_attributes flag the whole text for layout.
constexpr std::uint32_t kAttributeInvalidating = 0x00000001 | kQuireHideText;
constexpr std::uint32_t kChangedByAttribute30 = 0x3;

quire_memory_globals* DocumentMemoryOf(const quire_document* document)
{
    return document->globals->memory_globals;
}

// The record size is narrowed to 16 bits, so a record type kept in a table has to be smaller than
// 65536 bytes.
quire_memory_ref NewTable(quire_memory_globals* memory, std::size_t record_size, std::int32_t count,
                          std::int16_t extra)
{
    return quire_new_memory(memory, static_cast<std::uint16_t>(record_size), count, extra, true);
}

// Copies three sides and leaves page_bounds.bottom as it was. A caller that shifts the page
// vertically has to move the bottom itself, as quire_offset_areas does.
void SetPageBoundsFromArea(quire_document* document)
{
    quire_rect bounds{};
    quire_get_shape_bounds(document->page_area, &bounds);
    document->page_bounds.top = bounds.top;
    document->page_bounds.left = bounds.left;
    document->page_bounds.right = bounds.right;
}

// vis_corner repeats the top left of vis_area, vertical value first. quire_set_areas and
// quire_offset_areas call this again after they change the shape, or the corner would still
// describe the old one.
void CacheVisCorner(quire_document* document)
{
    quire_rect bounds{};
    quire_get_shape_bounds(document->vis_area, &bounds);
    document->vis_corner = {bounds.top, bounds.left};
}

// The bits are added to those already there, so several changes made one after another stay marked
// together.
void MarkDevice(quire_document* document, std::int32_t bits)
{
    document->device.change_flags |= bits;
}

// Fills in a locked record whose memory_id the caller has set. It runs inside the failure frame of
// quire_new_document, so a failed allocation can leave it at any step, with the later tables still
// missing; Dispose allows for that.
void BuildDocument(quire_globals* globals, quire_document* d, quire_document_ref ref,
                   std::intptr_t device_mode, quire_shape vis, quire_shape page,
                   quire_shape exclude, std::uint32_t attributes)
{
    quire_memory_globals* memory = globals->memory_globals;
    d->globals = globals;
    d->version = kQuireDocumentVersion;
    d->version2 = kQuireDocumentVersion2;
    d->root = ref;
    d->self = ref;
    // The caller cannot claim or disclaim the device: the bit is dropped here and set again below
    // if the shared default device is taken.
    d->attributes = attributes & ~kQuireDeviceNotOwned;
    // Bit 30 brings bits 0 and 1 with it: 0x40000000 is stored as 0x40000003. quire_set_attributes
    // applies the same rule.
    if (attributes & kQuireAttribute30)
        d->attributes |= kChangedByAttribute30;
    d->scroll_masks[0] = -1;
    d->scroll_masks[1] = -1;
    d->drag_draw_mode = kDragDrawMode;
    d->platform_word = quire_platform_new_document_word();
    std::memcpy(d->bg_color, globals->default_bg_color, sizeof d->bg_color);
    // The hooks have to be in place before the first font is stored, because normalize_font is
    // called through them further down.
    d->hooks = globals->default_hooks;

    // device_mode is either one of two special values or a context pointer carried as an integer.
    // The default device belongs to the globals and is marked as not owned, so that disposing this
    // document leaves it to the others; a device set up here is the document's own.
    if (device_mode == kQuireDefaultDevice) {
        d->device = globals->default_device;
        d->attributes |= kQuireDeviceNotOwned;
    } else {
        void* context = device_mode == kQuireDeviceOnGlobalsContext
                            ? globals->default_context
                            : reinterpret_cast<void*>(device_mode);
        quire_init_device(globals, context, 0, &d->device);
    }
    // Packs both resolutions into one long, the first in the high half: 72 and 72 give 0x00480048.
    // The cast to unsigned keeps a negative second value from spreading its sign over the first.
    d->resolution = (std::int32_t{d->device.resolution[0]} << 16) |
                    static_cast<std::uint16_t>(d->device.resolution[1]);
    d->device.scaling = d->scaling;

    d->selections = NewTable(memory, sizeof(quire_selection_record), 2, 4);
    // The caller's shapes are duplicated, so the caller keeps its own and the document can dispose
    // these. A null shape gives a new one instead.
    d->vis_area = vis ? quire_duplicate_memory(vis) : quire_new_shape(memory, nullptr);
    d->page_area = page ? quire_duplicate_memory(page) : quire_new_shape(memory, nullptr);
    d->exclude_area = exclude ? quire_duplicate_memory(exclude) : quire_new_shape(memory, nullptr);
    CacheVisCorner(d);
    d->text_blocks = NewTable(memory, sizeof(quire_text_block), 1, 0);
    d->current_blocks = d->text_blocks;
    // The block is set up in a local and copied over afterwards, so the address inside the table
    // is taken only once the call that may allocate has returned.
    quire_text_block first{};
    quire_init_text_block(d, 0, nullptr, &first, false);
    *quire_records_of<quire_text_block>(d->text_blocks) = first;
    d->highlight = quire_new_shape(memory, nullptr);
    d->previous_highlight = quire_new_shape(memory, nullptr);
    d->style_table = NewTable(memory, sizeof(quire_style_info), 1, 1);
    d->par_table = NewTable(memory, sizeof(par_info), 1, 1);
    d->font_table = NewTable(memory, sizeof(quire_font_info), 1, 1);
    d->source_links = NewTable(memory, sizeof(quire_link), 1, 2);
    d->target_links = NewTable(memory, sizeof(quire_link), 1, 2);
    d->style_runs = NewTable(memory, sizeof(quire_run), 2, 4);
    d->par_runs = NewTable(memory, sizeof(quire_run), 2, 4);
    d->named_styles = NewTable(memory, kNamedStyleSize, 0, 0);
    d->exclusion_anchors = NewTable(memory, sizeof(quire_exclusion_anchor), 0, 2);
    d->typing_buffer = NewTable(memory, 1, 0, 16);
    d->page_values = NewTable(memory, sizeof(std::int32_t), 0, 4);
    d->exclusion_values = NewTable(memory, sizeof(std::int32_t), 0, 4);
    d->transform_buffer = NewTable(memory, 1, 0, 24);

    auto* font = quire_records_of<quire_font_info>(d->font_table);
    *font = globals->default_font;
    // Record 0 of the font, style and paragraph tables holds the document's defaults. The font is
    // normalized first because the style's init procedure is given the result.
    d->hooks.normalize_font(ref, font);
    auto* style = quire_records_of<quire_style_info>(d->style_table);
    *style = globals->default_style;
    if (style->procs.init_style) {
        // The procedure gets a copy of the font, so nothing it does to its argument reaches the
        // font table.
        quire_font_info font_copy = *font;
        style->procs.init_style(ref, style, &font_copy);
    }
    style->procs.duplicate(nullptr, ref, kQuireVerbNewDocument, d->style_table, style);
    // The use count is set after the duplicate procedure has run, which replaces whatever count
    // that call left. The record is looked up again because the procedure was handed the table and
    // may have moved it.
    quire_records_of<quire_style_info>(d->style_table)->used_ctr = 2;
    auto* par = quire_records_of<par_info>(d->par_table);
    *par = globals->default_par;
    par->procs.duplicate(nullptr, ref, kQuireVerbNewDocument, d->par_table, par);
    quire_records_of<par_info>(d->par_table)->used_ctr = 2;

    // An empty document has one run of each kind, followed by this terminator record. Code that
    // walks the runs needs the terminator's offset to see where the last run stops.
    quire_records_of<quire_run>(d->style_runs)[1].offset = kQuireTerminatorPad;
    quire_records_of<quire_run>(d->par_runs)[1].offset = kQuireTerminatorPad;
    // The single record in each link table is a terminator too, so a new document has no links.
    for (quire_memory_ref links : {d->source_links, d->target_links}) {
        quire_records_of<quire_link>(links)->start = kQuireTerminatorPad;
        quire_records_of<quire_link>(links)->end = kQuireTerminatorPad;
    }
    SetPageBoundsFromArea(d);

    // These refs, the document record among them, are exempt from purging. The run tables get a
    // purge level of their own instead.
    for (quire_memory_ref kept : {d->vis_area, d->selections, d->highlight, d->text_blocks, ref})
        quire_set_memory_purge(kept, kQuireNeverPurge, false);
    quire_set_memory_purge(d->style_runs, kRunsPurge, false);
    quire_set_memory_purge(d->par_runs, kRunsPurge, false);
    d->doc_info.flags = kDocInfoDefault;
}

// A creation that failed part-way leaves records that were never filled in;
// they have no procedures to call.
void NotifyRecordsGoing(quire_document* d)
{
    const std::int32_t styles = quire_get_memory_count(d->style_table);
    for (std::int32_t i = 0; i < styles; ++i) {
        // The procedure works on a copy, so its argument stays valid if the call moves the table.
        // What it changes in the copy is not written back.
        quire_style_info style = quire_records_of<quire_style_info>(d->style_table)[i];
        if (style.procs.delete_style)
            style.procs.delete_style(d->self, d->globals, kQuireVerbDocumentGoing, d->style_table,
                                     &style);
    }
    const std::int32_t pars = quire_get_memory_count(d->par_table);
    for (std::int32_t i = 0; i < pars; ++i) {
        par_info par = quire_records_of<par_info>(d->par_table)[i];
        if (par.procs.delete_par)
            par.procs.delete_par(d->self, d->globals, kQuireVerbDocumentGoing, d->par_table, &par);
    }
}

// Disposal of a document or a subordinate one; list_entry removes the
// document from the memory globals' list first.
void Dispose(quire_document_ref ref, bool subordinate)
{
    // The lock is not released: the record itself goes with the rest of the document's memory at
    // the end. That is also why the globals and the id are copied out first.
    quire_document* d = static_cast<quire_document*>(quire_lock_memory(ref));
    quire_globals* globals = d->globals;
    quire_memory_globals* memory = globals->memory_globals;
    const std::int32_t id = d->memory_id;
    // A subordinate document skips the hook and the document list. A creation that failed comes
    // this way too, since its platform hook was not called with 1 and so should not be called with
    // 2.
    if (!subordinate) {
        globals->platform_hook(ref, 2);
        // The position counts from 1 and 0 means not listed, so position 3 removes record 2.
        if (const std::int32_t position = quire_find_document(memory, ref)) {
            quire_delete_records(memory->document_list, position - 1, 1);
            d->source_file = nullptr;
        }
    }
    // Empty slots hold null, which the child call ignores.
    for (quire_document_ref& child : d->children) {
        quire_dispose_child_document(child);
        child = nullptr;
    }
    // Shared tables belong to the source document, whose records must not be told they are going.
    // A subordinate document may be a half-built one, so it is asked for its four tables first; a
    // full document has them from creation.
    const bool tables = d->style_table && d->par_table && d->style_runs && d->par_runs;
    if (!(d->sharing_flags & kQuireSharesTables) && (!subordinate || tables))
        NotifyRecordsGoing(d);
    if (d->temporary_document) {
        if (subordinate)
            quire_dispose_child_document(d->temporary_document);
        else
            quire_dispose_document(d->temporary_document);
        d->temporary_document = nullptr;
    }
    d->copied_ranges = quire_force_dispose_memory_or_null(d->copied_ranges);
    d->disposed_ref = quire_force_dispose_memory_or_null(d->disposed_ref);
    // The device goes only if neither bit says it belongs elsewhere. Disposing a borrowed one
    // would take it from the globals or from the source document.
    if (!(d->attributes & kQuireDeviceNotOwned) && !(d->sharing_flags & kQuireSharesDevice))
        quire_dispose_device(globals, &d->device);
    // Memory ids are reused: no later document may find this one's positions.
    quire_forget_doc_positions(d);
    // Frees what was allocated under this id, the document record included, so nothing may use d
    // afterwards. Tables and areas borrowed from a source were allocated under the source's id and
    // stay.
    quire_dispose_all_memory(memory, id);
}

// Page values follow the page area: one long per rectangle.
void SyncPageValues(quire_document* d)
{
    const std::int32_t rects = quire_get_page_rect_count(d->self);
    const std::int32_t before = quire_get_memory_count(d->page_values);
    if (rects == before)
        return;
    // Growing from 1 value to 3 rectangles zeroes entries 1 and 2. When the count shrinks, the
    // values at the end are dropped and the loop does not run.
    quire_set_memory_count(d->page_values, rects);
    auto* values = quire_records_of<std::int32_t>(d->page_values);
    for (std::int32_t i = before; i < rects; ++i)
        values[i] = 0;
}

// Marks text from the first place rectangle n can reach; answers its offset.
std::int32_t InvalidateFromRect(quire_document* d, std::int32_t n)
{
    MarkDevice(d, kQuirePageAreaChanged);
    // With the first rectangle changed no earlier text can keep its place, so the whole text is
    // flagged. That call also bumps the change counter, which the path below does for itself.
    if (n <= 1) {
        quire_invalidate_all_text(d);
        return 0;
    }
    auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(d->text_blocks));
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    // Stays at count if no block qualifies; then no block is flagged and the offset returned is
    // the end of the text.
    std::int32_t from = count;
    for (std::int32_t i = 0; i < count; ++i) {
        const bool built = blocks[i].flags & kQuireBlockBuilt;
        const auto* pieces = quire_records_of<quire_line_piece>(blocks[i].lines);
        // A block that is not built has no line areas to go by, so the search stops there.
        // Otherwise the first line decides: for n = 4 the first block whose first line has area 3
        // or more is taken, and it and the blocks after it are flagged.
        if (!built || pieces[0].area >= n - 1) {
            from = i;
            break;
        }
    }
    const std::int32_t offset = from < count ? blocks[from].start : d->text_size;
    for (std::int32_t i = from; i < count; ++i)
        blocks[i].flags |= kQuireBlockNew;
    quire_unlock_memory(d->text_blocks);
    d->change_counter += 1;
    return offset;
}

// Record 0 of the shape comes before the rectangles, so rectangle n is simply record n. Take the
// address afresh after records are inserted or deleted.
quire_rect* DocumentPageRects(quire_document* d)
{
    return quire_records_of<quire_rect>(d->page_area);
}

// Shifts finished layout instead of building it again, which holds only while the text would break
// the same way at the new place. quire_offset_areas decides when that is so.
void MoveBlocks(quire_document* d, std::int32_t dh, std::int32_t dv)
{
    auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(d->text_blocks));
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_text_block& block = blocks[i];
        // A block still to be built from scratch has no position worth moving.
        if (block.flags & kQuireBlockFromScratch)
            continue;
        quire_offset_rect(&block.bounds, dh, dv);
        quire_offset_rect(&block.last_line.rect, dh, dv);
        // The bounds have moved but the lines cannot be relied on, so the block is left for a
        // later build and its pieces are not touched.
        if (!(block.flags & kQuireBlockBuilt)) {
            block.flags |= kQuireBlockNew;
            continue;
        }
        auto* pieces = static_cast<quire_line_piece*>(quire_lock_memory(block.lines));
        // The list is walked to its terminator piece rather than by a count, so a built block must
        // have one.
        for (std::int32_t p = 0; pieces[p].flags != kQuirePieceTerminator; ++p)
            quire_offset_rect(&pieces[p].rect, dh, dv);
        quire_unlock_memory(block.lines);
    }
    quire_unlock_memory(d->text_blocks);
}

} // namespace

// The record address holds only while the guard lives. Locks nest: several functions here keep a
// guard and call others that lock the same document again.
StLockedDocument::StLockedDocument(quire_document_ref ref)
    : mRef(ref), mDocument(static_cast<quire_document*>(quire_lock_memory(ref)))
{}

StLockedDocument::~StLockedDocument()
{
    quire_unlock_memory(mRef);
}

// Returns null on failure instead of raising it. The allocations run in a frame that catches a
// failure, after which the part-built document is taken apart.
quire_document_ref quire_new_document(quire_globals* globals, std::intptr_t device_mode,
                                      quire_shape vis, quire_shape page, quire_shape exclude,
                                      std::uint32_t attributes)
{
    quire_memory_globals* memory = globals->memory_globals;
    quire_document_ref ref = nullptr;
    const auto failed = quire_run_in_frame(memory, [&] {
        // The id is drawn before the first allocation, so the record and the tables made after it
        // belong to it and can be freed together.
        const std::int32_t id = quire_new_memory_id(memory);
        ref = quire_new_memory(memory, sizeof(quire_document), 1, 0, true);
        auto* d = static_cast<quire_document*>(quire_lock_memory(ref));
        d->memory_id = id;
        // Style record 0 is a real record, so "none held" has to be stored explicitly.
        d->held_style = kQuireNoRecord;
        BuildDocument(globals, d, ref, device_mode, vis, page, exclude, attributes);
        // The id may have served an earlier document, whose remembered positions must not be taken
        // for this one's.
        quire_forget_doc_positions(d);
        quire_unlock_memory(ref);
    });
    // Moves on to another id, on success and failure alike, so that later allocations do not join
    // this document and vanish with it.
    quire_new_memory_id(memory);
    if (failed) {
        if (ref) {
            // A failure jumps over the unlock above, so the locks are cleared before disposal.
            quire_clear_locks(ref);
            quire_dispose_child_document(ref);
        }
        return nullptr;
    }
    globals->platform_hook(ref, 1);
    return ref;
}

quire_document_ref quire_new_default_document(quire_globals* globals)
{
    return quire_new_document(globals, kQuireDefaultDevice, nullptr, nullptr, nullptr, 0);
}

// The new document has copies of the source's areas, attributes and document info, but no text,
// and it draws on the default device whatever the source uses. Unlike quire_new_document, it
// raises a failure when creation fails.
quire_document_ref quire_new_document_like(quire_document_ref source)
{
    StLockedDocument s(source);
    quire_document_ref made = quire_new_document(s->globals, kQuireDefaultDevice, s->vis_area,
                                                 s->page_area, s->exclude_area, s->attributes);
    quire_memory_globals* memory = s->globals->memory_globals;
    if (!made) {
        // Out of memory stands in when no error was recorded, so the failure raised is not zero.
        quire_raise_failure(memory, memory->last_error ? memory->last_error : kQuireOutOfMemory,
                            memory->failed_ref);
        return nullptr;
    }
    StLockedDocument d(made);
    d->doc_info = s->doc_info;
    d->extended_attributes = s->extended_attributes;
    return made;
}

// A shape that is passed is duplicated for the new document; a null one is borrowed from the
// source. The text is not copied. Returns null if creation fails.
quire_document_ref quire_duplicate_document(quire_document_ref source, bool share_vis,
                                            quire_shape vis, quire_shape page, quire_shape exclude,
                                            std::uint32_t attributes)
{
    quire_document_ref made = quire_new_document(quire_get_globals(source), kQuireDefaultDevice,
                                                 vis, page, exclude, attributes);
    if (!made)
        return nullptr;
    // share_vis affects only the device: when true, the new document keeps the default device it
    // was created with. With no shapes and share_vis false the flags come to 0x1E, and sharing the
    // tables makes them 0x1F.
    std::uint32_t flags = 0;
    if (vis)
        flags = share_vis ? 0 : kQuireSharesDevice;
    else
        flags = share_vis ? kQuireSharesVisArea : (kQuireSharesDevice | kQuireSharesVisArea);
    if (!page)
        flags |= kQuireSharesPageArea;
    if (!exclude)
        flags |= kQuireSharesExcludeArea;
    quire_share_document_parts(made, source, flags);
    return made;
}

// Swaps the document's own parts for the source's refs. The tables and the areas named in flags
// are disposed first, so the document must still own them, as a new one does. The source has to
// outlive it, because the parts stay the source's.
void quire_share_document_parts(quire_document_ref document, quire_document_ref source,
                                std::uint32_t flags)
{
    StLockedDocument d(document);
    StLockedDocument s(source);
    // The borrowing document's first runs refer to style and paragraph record 0, so both records
    // gain a use before its own tables go.
    quire_records_of<quire_style_info>(s->style_table)->used_ctr += 1;
    quire_records_of<par_info>(s->par_table)->used_ctr += 1;
    // Kept from before the flags are overwritten, because it tells whether the current device was
    // itself borrowed.
    const std::uint32_t previous = d->sharing_flags;
    d->shared_from = source;
    d->sharing_flags = flags | kQuireSharesTables;
    d->style_table = quire_dispose_memory(d->style_table);
    d->par_table = quire_dispose_memory(d->par_table);
    d->font_table = quire_dispose_memory(d->font_table);
    d->named_styles = quire_dispose_memory(d->named_styles);
    d->style_table = s->style_table;
    d->par_table = s->par_table;
    d->font_table = s->font_table;
    d->named_styles = s->named_styles;
    if (flags & kQuireSharesDevice) {
        if (!(d->attributes & kQuireDeviceNotOwned) && !(previous & kQuireSharesDevice))
            quire_dispose_device(d->globals, &d->device);
        d->device = s->device;
        // The ownership bit follows the device. If the source owns its device the bit ends up
        // clear, and kQuireSharesDevice alone keeps Dispose from releasing it.
        d->attributes =
            (d->attributes & ~kQuireDeviceNotOwned) | (s->attributes & kQuireDeviceNotOwned);
    }
    if (flags & kQuireSharesVisArea) {
        quire_dispose_memory(d->vis_area);
        d->vis_area = s->vis_area;
    }
    if (flags & kQuireSharesPageArea) {
        quire_dispose_memory(d->page_area);
        d->page_area = s->page_area;
    }
    if (flags & kQuireSharesExcludeArea) {
        quire_dispose_memory_or_null(d->exclude_area);
        d->exclude_area = s->exclude_area;
    }
}

void quire_dispose_document(quire_document_ref document)
{
    Dispose(document, false);
}

// Accepts null, so a slot that may be empty can be passed as it is. The platform hook is not
// called and the document list is left alone.
void quire_dispose_child_document(quire_document_ref document)
{
    if (document)
        Dispose(document, true);
}

// The temporary guard lasts to the end of the full expression, so the value is copied out before
// the document is unlocked. The other one-line getters rely on this too.
quire_globals* quire_get_globals(quire_document_ref document)
{
    return StLockedDocument(document)->globals;
}

std::uint32_t quire_get_attributes(quire_document_ref document)
{
    return StLockedDocument(document)->attributes;
}

// Replaces the whole set of bits, apart from device ownership, and answers whether anything
// changed. To switch one bit, read the attributes and pass them back with that bit altered.
bool quire_set_attributes(quire_document_ref document, std::uint32_t attributes)
{
    StLockedDocument d(document);
    if (attributes & kQuireAttribute30)
        attributes |= kChangedByAttribute30;
    // Whether the document owns its device is its own affair, not a caller's.
    attributes = (attributes & ~kQuireDeviceNotOwned) | (d->attributes & kQuireDeviceNotOwned);
    // Has a one for each bit that differs: going from 0x10 to 0x50 gives 0x40, so only the work
    // tied to bit 6 is done.
    const std::uint32_t changed = attributes ^ d->attributes;
    if (!changed)
        return false;
    d->attributes = attributes;
    if (changed & kAttributeInvalidating)
        quire_invalidate_all_text(d.Get());
    // The remembered positions sit in the globals, so this clears the slots for other documents as
    // well; they only have to be found again. A block start of -1 matches no block.
    if (changed & kQuireHideText)
        for (auto& cache : d->globals->position_slots)
            cache.block_start = -1;
    // Only switching the bit on resets the offset. Switching it off leaves the offset where it is.
    if ((changed & kQuireFixedDisplayOffset) && (attributes & kQuireFixedDisplayOffset))
        d->display_offset = {};
    return true;
}

std::uint32_t quire_get_extended_attributes(quire_document_ref document)
{
    return StLockedDocument(document)->extended_attributes;
}

// Unlike quire_set_attributes, this just stores the bits; the text is not flagged for layout.
bool quire_set_extended_attributes(quire_document_ref document, std::uint32_t attributes)
{
    StLockedDocument d(document);
    const bool changed = d->extended_attributes != attributes;
    d->extended_attributes = attributes;
    return changed;
}

std::int32_t quire_get_text_size(quire_document_ref document)
{
    return StLockedDocument(document)->text_size;
}

void* quire_get_user_pointer(quire_document_ref document)
{
    return StLockedDocument(document)->user_pointer;
}

void quire_set_user_pointer(quire_document_ref document, void* pointer)
{
    StLockedDocument(document)->user_pointer = pointer;
}

std::int32_t quire_get_change_counter(quire_document_ref document)
{
    return StLockedDocument(document)->change_counter;
}

std::int64_t quire_get_runs_examined(quire_document_ref document)
{
    return StLockedDocument(document)->runs_examined;
}

std::int64_t quire_get_blocks_laid_out(quire_document_ref document)
{
    return StLockedDocument(document)->blocks_laid_out;
}

std::int64_t quire_get_lines_placed(quire_document_ref document)
{
    return StLockedDocument(document)->lines_placed;
}

std::int64_t quire_get_runs_walked(quire_document_ref document)
{
    return StLockedDocument(document)->runs_walked;
}

void quire_set_change_counter(quire_document_ref document, std::int32_t value)
{
    StLockedDocument(document)->change_counter = value;
}

std::int32_t quire_get_owner_tag(quire_document_ref document)
{
    return StLockedDocument(document)->owner_tag;
}

// The first nonzero tag claims the document. With 5 stored, 7 is refused, 5 is accepted again, and
// 0 gives the document up, after which 7 succeeds.
bool quire_set_owner_tag(quire_document_ref document, std::int32_t tag)
{
    StLockedDocument d(document);
    if (tag != 0 && d->owner_tag != 0 && d->owner_tag != tag)
        return false;
    d->owner_tag = tag;
    return true;
}

std::int32_t quire_get_device_word(quire_document_ref document)
{
    return StLockedDocument(document)->device.device_word;
}

void quire_set_device_word(quire_document_ref document, std::int32_t value)
{
    StLockedDocument(document)->device.device_word = value;
}

void quire_get_device_origin(quire_document_ref document, quire_point* out)
{
    *out = StLockedDocument(document)->device.origin;
}

void quire_set_device_origin(quire_document_ref document, const quire_point* origin)
{
    StLockedDocument(document)->device.origin = *origin;
}

void quire_get_scaling(quire_document_ref document, quire_scaling* out)
{
    StLockedDocument d(document);
    *out = d->scaling;
    // Gives back the factor the caller asked for, since the one in effect may have been replaced
    // by 0.
    out->factor = d->requested_scale;
}

// The caret and selection were placed at the old scale, so they are marked stale. No text block is
// flagged here.
void quire_set_scaling(quire_document_ref document, const quire_scaling* scaling, std::int16_t)
{
    StLockedDocument d(document);
    quire_mark_selection_stale(d.Get());
    MarkDevice(d.Get(), kQuireScalingChanged);
    d->scaling = *scaling;
    d->requested_scale = scaling->factor;
    // Equal halves mean no scaling, which is stored as 0 so that a plain test of the factor shows
    // it: 0x00030003 becomes 0, while 0x00030002 is kept. The low half is compared as signed, to
    // match the arithmetic shift of the high one.
    if ((scaling->factor >> 16) == static_cast<std::int16_t>(scaling->factor & 0xFFFF))
        d->scaling.factor = 0;
    // The device carries its own copy of the scaling, which has to be renewed whenever the
    // document's changes.
    d->device.scaling = d->scaling;
}

void quire_get_hooks(quire_document_ref document, quire_hook_record* out)
{
    *out = StLockedDocument(document)->hooks;
}

void quire_set_hooks(quire_document_ref document, const quire_hook_record* hooks, bool invalidate)
{
    StLockedDocument d(document);
    d->hooks = *hooks;
    if (invalidate)
        quire_invalidate_all_text(d.Get());
}

void quire_get_device(quire_document_ref document, quire_device* out)
{
    *out = StLockedDocument(document)->device;
}

// The document takes ownership of the device passed in and disposes it later. Any earlier
// borrowing ends here, because both the attribute and the sharing bit are cleared.
void quire_set_device(quire_document_ref document, const quire_device* device)
{
    StLockedDocument d(document);
    // A device taken from another document is that document's to dispose.
    if (!(d->attributes & kQuireDeviceNotOwned) && !(d->sharing_flags & kQuireSharesDevice))
        quire_dispose_device(d->globals, &d->device);
    d->device = *device;
    d->attributes &= ~kQuireDeviceNotOwned;
    d->sharing_flags &= ~kQuireSharesDevice;
    // The document's scaling wins over the one that came with the device.
    quire_apply_scaling(d.Get());
    d->device.scaling = d->scaling;
    MarkDevice(d.Get(), kQuireScalingChanged);
}

// Sets up a separate device on the same context. The document keeps no note of it, so it is the
// caller's to dispose.
void quire_new_device_like(quire_document_ref document, quire_device* out)
{
    StLockedDocument d(document);
    quire_init_device(d->globals, d->device.context, 0, out);
}

void quire_get_doc_info(quire_document_ref document, quire_doc_info* out)
{
    *out = StLockedDocument(document)->doc_info;
}

void quire_set_doc_info(quire_document_ref document, const quire_doc_info* info, bool invalidate,
                        std::int16_t)
{
    StLockedDocument d(document);
    // The attributes, the page-break rules' two line counts and the two page
    // gaps decide pagination.
    const quire_doc_info& now = d->doc_info;
    // Compared before the new info is stored, because now refers to the document's own copy.
    const bool paging_changed = info->flags != now.flags || info->f8 != now.f8 ||
                                info->f9 != now.f9 || info->f10 != now.f10 || info->f11 != now.f11;
    if (paging_changed)
        MarkDevice(d.Get(), kQuirePageAreaChanged);
    // Without invalidate a pagination change is marked on the device only; the attribute bit is
    // set together with the flagging of the text.
    if (invalidate) {
        quire_invalidate_all_text(d.Get());
        if (paging_changed)
            d->attributes |= kPaginationChanged;
    }
    d->doc_info = *info;
    // Unless bit 0x4 is given, bit 0x40 is forced on: flags of 0x1 are stored as 0x41, while 0x5
    // stays 0x5.
    if (!(d->doc_info.flags & kDocInfoKeepFlags))
        d->doc_info.flags |= kDocInfoDefault;
}

void quire_set_default_font(quire_document_ref document, const quire_font_info* font, std::int16_t)
{
    StLockedDocument d(document);
    *quire_records_of<quire_font_info>(d->font_table) = *font;
    quire_invalidate_all_text(d.Get());
}

void quire_set_default_paragraph(quire_document_ref document, const par_info* par, std::int16_t)
{
    StLockedDocument d(document);
    par_info& target = *quire_records_of<par_info>(d->par_table);
    // The use count belongs to this table, not to the caller's record, so it is carried across the
    // assignment. Losing it would misstate how many uses the record still has.
    const std::int32_t uses = target.used_ctr;
    target = *par;
    target.used_ctr = uses;
    quire_invalidate_all_text(d.Get());
}

// Overwrites the record that default_style names, which need not be record 0. Text whose runs
// refer to that record changes with it, hence the invalidation.
void quire_set_default_style(quire_document_ref document, const quire_style_info* style,
                             std::int16_t)
{
    StLockedDocument d(document);
    assert(d->default_style < quire_get_memory_count(d->style_table));
    quire_style_info& target = quire_records_of<quire_style_info>(d->style_table)[d->default_style];
    const std::int32_t uses = target.used_ctr;
    target = *style;
    target.used_ctr = uses;
    quire_invalidate_all_text(d.Get());
}

std::uint16_t quire_get_default_style(quire_document_ref document, quire_style_info* out)
{
    StLockedDocument d(document);
    *out = quire_records_of<quire_style_info>(d->style_table)[d->default_style];
    return d->default_style;
}

// Copies into shapes the caller already has; a null shape skips that area.
void quire_get_areas(quire_document_ref document, quire_shape vis, quire_shape page,
                     quire_shape exclude)
{
    StLockedDocument d(document);
    if (vis)
        quire_copy_memory(d->vis_area, vis);
    if (page)
        quire_copy_memory(d->page_area, page);
    if (exclude)
        quire_copy_memory(d->exclude_area, exclude);
}

// The contents are copied, so the caller keeps its shapes; null leaves an area unchanged. A new
// visible area needs no layout, while page and exclusion areas decide where lines go and so flag
// the whole text.
void quire_set_areas(quire_document_ref document, quire_shape vis, quire_shape page,
                     quire_shape exclude)
{
    StLockedDocument d(document);
    if (vis) {
        quire_copy_memory(vis, d->vis_area);
        CacheVisCorner(d.Get());
        MarkDevice(d.Get(), kQuireVisAreaChanged);
    }
    if (page) {
        quire_copy_memory(page, d->page_area);
        MarkDevice(d.Get(), kQuirePageAreaChanged);
    }
    if (exclude) {
        quire_copy_memory(exclude, d->exclude_area);
        MarkDevice(d.Get(), kQuireExcludeAreaChanged);
    }
    if (page || exclude) {
        SetPageBoundsFromArea(d.Get());
        quire_invalidate_all_text(d.Get());
    }
}

void quire_offset_areas(quire_document_ref document, std::int32_t dh, std::int32_t dv, bool page,
                        bool vis, bool exclude)
{
    if (dh == 0 && dv == 0)
        return;
    StLockedDocument d(document);
    if (page) {
        quire_offset_shape(d->page_area, dh, dv);
        // SetPageBoundsFromArea renews the other three sides below but not this one.
        d->page_bounds.bottom += dv;
        MarkDevice(d.Get(), kQuirePageAreaChanged);
    }
    if (vis) {
        quire_offset_shape(d->vis_area, dh, dv);
        CacheVisCorner(d.Get());
        MarkDevice(d.Get(), kQuireVisAreaChanged);
    }
    if (exclude) {
        quire_offset_shape(d->exclude_area, dh, dv);
        MarkDevice(d.Get(), kQuireExcludeAreaChanged);
    }
    SetPageBoundsFromArea(d.Get());
    // Exclusions that stay behind lie differently against the text, so lines may break elsewhere
    // and the text is laid out again. If there are none, or they move along with the page, the
    // finished lines are shifted by the same amount. If the page stays put, the text is flagged
    // too.
    if (!exclude && !quire_is_empty_shape(d->exclude_area))
        quire_invalidate_all_text(d.Get());
    else if (page)
        MoveBlocks(d.Get(), dh, dv);
    else
        quire_invalidate_all_text(d.Get());
}

// Returns the document's own ref, not a copy, so the caller must not dispose it. Changes made
// through it skip the marks and the flagging that quire_set_areas does. The same goes for the page
// and exclusion areas below.
quire_shape quire_get_vis_area(quire_document_ref document)
{
    return StLockedDocument(document)->vis_area;
}

quire_shape quire_get_page_area(quire_document_ref document)
{
    return StLockedDocument(document)->page_area;
}

quire_shape quire_get_exclude_area(quire_document_ref document)
{
    return StLockedDocument(document)->exclude_area;
}

// An empty shape is reported as 0 without asking for its rectangle count, and the insert and
// delete functions rely on that.
std::uint16_t quire_get_page_rect_count(quire_document_ref document)
{
    StLockedDocument d(document);
    return quire_is_empty_shape(d->page_area) ? 0 : quire_count_shape_rects(d->page_area);
}

// Accepts 0 as well, which reads the record before the first rectangle. The display offset is
// taken off before scaling; quire_find_page_rect undoes the two in the opposite order.
void quire_get_page_rect(quire_document_ref document, std::int32_t n, bool apply_offset,
                         bool apply_scaling, quire_rect* out)
{
    StLockedDocument d(document);
    assert(n >= 0 && n <= quire_count_shape_rects(d->page_area));
    quire_get_record(d->page_area, n, out);
    if (apply_offset)
        quire_offset_rect(out, -d->display_offset.h, -d->display_offset.v);
    if (apply_scaling)
        quire_scale_rect(&d->scaling, apply_offset ? &d->display_offset : nullptr, out);
}

void quire_set_page_rect(quire_document_ref document, const quire_rect* rect, std::int32_t n,
                         std::int16_t)
{
    StLockedDocument d(document);
    // Brought level before the edit, so that value n - 1 belongs to rectangle n. The other
    // rectangle functions do this first as well.
    SyncPageValues(d.Get());
    if (n < 1 || n > quire_get_page_rect_count(document)) {
        assert(!"page rectangle out of range");
        return;
    }
    DocumentPageRects(d.Get())[n] = *rect;
    // Order matters: the shape's bounds are recomputed from the new rectangle, and the page bounds
    // are then read from them.
    quire_recompute_shape_bounds(d->page_area);
    SetPageBoundsFromArea(d.Get());
    InvalidateFromRect(d.Get(), n);
}

// The rectangle goes in after rectangle n; 0 puts it first and a number past the end puts it last.
void quire_insert_page_rect(quire_document_ref document, const quire_rect* rect, std::int32_t n,
                            std::int32_t value, std::int16_t)
{
    StLockedDocument d(document);
    SyncPageValues(d.Get());
    const std::int32_t count = quire_get_page_rect_count(document);
    n = std::clamp(n, 0, count);
    // An empty area is turned into a one-rectangle shape as a whole, since it has no rectangle to
    // insert after. Otherwise, with 3 rectangles and n = 1, the new one becomes record 2, its
    // value becomes entry 1, and text is flagged from rectangle 2.
    if (count == 0)
        quire_set_shape_rect(d->page_area, rect);
    else
        *static_cast<quire_rect*>(quire_insert_records_in_place(d->page_area, n + 1, 1)) = *rect;
    *static_cast<std::int32_t*>(quire_insert_records_in_place(d->page_values, n, 1)) = value;
    quire_recompute_shape_bounds(d->page_area);
    SetPageBoundsFromArea(d.Get());
    InvalidateFromRect(d.Get(), n + 1);
}

void quire_delete_page_rect(quire_document_ref document, std::int32_t n, std::int16_t)
{
    StLockedDocument d(document);
    SyncPageValues(d.Get());
    const std::int32_t count = quire_get_page_rect_count(document);
    if (n < 1 || n > count) {
        assert(!"page rectangle out of range");
        return;
    }
    // The last rectangle is not deleted as a record; the shape is made empty instead, which
    // quire_get_page_rect_count reports as 0.
    if (count == 1)
        quire_set_shape_rect(d->page_area, nullptr);
    else
        quire_delete_records(d->page_area, n, 1);
    quire_delete_records(d->page_values, n - 1, 1);
    quire_recompute_shape_bounds(d->page_area);
    SetPageBoundsFromArea(d.Get());
    InvalidateFromRect(d.Get(), n);
}

void quire_swap_page_rects(quire_document_ref document, std::int32_t n, std::int32_t m,
                           std::int16_t)
{
    StLockedDocument d(document);
    SyncPageValues(d.Get());
    const std::int32_t count = quire_get_page_rect_count(document);
    if (n < 1 || m < 1 || n > count || m > count) {
        assert(!"page rectangle out of range");
        return;
    }
    // Each value moves with its rectangle. The two rectangles cover the same ground as before, so
    // the page bounds need no refresh, but text flows through them in number order and is flagged
    // from the lower one.
    std::swap(DocumentPageRects(d.Get())[n], DocumentPageRects(d.Get())[m]);
    auto* values = quire_records_of<std::int32_t>(d->page_values);
    std::swap(values[n - 1], values[m - 1]);
    quire_recompute_shape_bounds(d->page_area);
    InvalidateFromRect(d.Get(), std::min(n, m));
}

std::int32_t quire_get_page_value(quire_document_ref document, std::int32_t n)
{
    StLockedDocument d(document);
    // After this the value count equals the rectangle count, so the range check below also rejects
    // numbers with no rectangle.
    SyncPageValues(d.Get());
    if (n < 1 || n > quire_get_memory_count(d->page_values)) {
        assert(!"page value out of range");
        return 0;
    }
    return quire_records_of<std::int32_t>(d->page_values)[n - 1];
}

void quire_set_page_value(quire_document_ref document, std::int32_t n, std::int32_t value)
{
    StLockedDocument d(document);
    SyncPageValues(d.Get());
    if (n < 1 || n > quire_get_memory_count(d->page_values)) {
        assert(!"page value out of range");
        return;
    }
    quire_records_of<std::int32_t>(d->page_values)[n - 1] = value;
}

// Returns the rectangle's number, or 0 if the point hits none, in which case out is not written.
std::uint16_t quire_find_page_rect(quire_document_ref document, const quire_point* point,
                                   quire_rect* out)
{
    StLockedDocument d(document);
    quire_point at = *point;
    if (d->scaling.factor) {
        // The negated factor asks for the reverse scaling, taking the point back to unscaled
        // coordinates.
        const quire_scaling inverse{d->scaling.origin_v, d->scaling.origin_h, -d->scaling.factor};
        quire_scale_point(&inverse, nullptr, &at);
    }
    // Added after unscaling, because the offset is in unscaled units: with a vertical offset of
    // 100 and no scaling, a point at 20 is looked up at 120.
    at.v += d->display_offset.v;
    at.h += d->display_offset.h;
    const std::uint16_t n = quire_find_point_rect(d->page_area, &at, nullptr, nullptr, nullptr);
    if (n && out)
        quire_get_record(d->page_area, n, out);
    return n;
}

// Items are numbered from -16, so item n is entry n + 16. A missing table, a number out of range
// and an entry holding null all answer null.
void* quire_get_user_item(quire_document_ref document, std::int32_t n)
{
    StLockedDocument d(document);
    if (!d->user_table || n < -kUserTableBase ||
        n + kUserTableBase >= quire_get_memory_count(d->user_table))
        return nullptr;
    return quire_records_of<void*>(d->user_table)[n + kUserTableBase];
}

void quire_set_user_item(quire_document_ref document, std::int32_t n, void* pointer)
{
    StLockedDocument d(document);
    if (n < -kUserTableBase) {
        assert(!"user item below -16");
        return;
    }
    // Made on first use, long after creation, so the document's memory id is given explicitly;
    // otherwise disposal by id would miss the table. The pointers stored in it are not freed by
    // the document.
    if (!d->user_table)
        d->user_table = quire_new_memory_with_id(DocumentMemoryOf(d.Get()), sizeof(void*),
                                                 kUserTableBase, 4, d->memory_id, true);
    const std::int32_t count = quire_get_memory_count(d->user_table);
    // Item n needs n + 17 entries: storing item 0 in a new table of 16 adds one.
    if (n + kUserTableBase + 1 > count) {
        quire_append_records_in_place(d->user_table, n + kUserTableBase + 1 - count, true);
    }
    quire_records_of<void*>(d->user_table)[n + kUserTableBase] = pointer;
}

std::int32_t quire_next_user_item(quire_document_ref document)
{
    StLockedDocument d(document);
    if (!d->user_table)
        return kUserTableBase;
    const std::int32_t count = quire_get_memory_count(d->user_table);
    void* const* items = quire_records_of<void*>(d->user_table);
    // The table is created with 16 entries and only grows here, so the counted range cannot start
    // past its end.
    return kUserTableBase +
           static_cast<std::int32_t>(std::count_if(items + kUserTableBase, items + count,
                                                   [](void* item) { return item != nullptr; }));
}

// Answers a position counted from 1, leaving 0 for a document that is not listed or a list that
// does not exist.
std::int32_t quire_find_document(quire_memory_globals* globals, quire_document_ref document)
{
    if (!globals->document_list)
        return 0;
    const std::int32_t count = quire_get_memory_count(globals->document_list);
    const auto* documents = quire_records_of<quire_document_ref>(globals->document_list);
    for (std::int32_t i = 0; i < count; ++i)
        if (documents[i] == document)
            return i + 1;
    return 0;
}

// Only flags are changed: block starts and text stay as they are, and the lines are built when
// layout is next needed.
void quire_invalidate_all_text(quire_document* document)
{
    auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(document->text_blocks));
    const std::int32_t count = quire_get_memory_count(document->text_blocks);
    // Not built any more: a build that kept the lines still marked valid
    // would keep their areas and breaks from the old layout, and those areas
    // may be past the page area's rectangles now.
    for (std::int32_t i = 0; i < count; ++i)
        blocks[i].flags =
            static_cast<std::uint16_t>((blocks[i].flags & ~kQuireBlockBuilt) | kQuireBlockNew);
    quire_unlock_memory(document->text_blocks);
    // The caret and the selection were placed on those lines: a caret drawn
    // from its old line would take that line's area into the new layout.
    quire_mark_selection_stale(document);
    // Tells anyone who kept an earlier counter value that the layout may have changed since.
    document->change_counter += 1;
}

std::int32_t quire_clamp_offset(const quire_document* document, std::int32_t offset)
{
    // The limit passed on is the earlier of the first two selection offsets, the second counting
    // only when a selection exists. Offsets 12 and 5 give 5 with one selection and 12 with none.
    const auto* selection = quire_records_of<quire_selection_record>(document->selections);
    std::int32_t first = selection[0].offset;
    if (document->selection_count > 0)
        first = std::min(first, selection[1].offset);
    return quire_clamp_offset(offset, document->text_size, first);
}

void quire_apply_scaling(quire_document* document)
{
    // Puts back the factor as it was requested, without replacing one with equal halves by 0.
    document->scaling.factor = document->requested_scale;
}

std::int32_t quire_get_current_named_style(quire_document_ref document)
{
    return StLockedDocument(document)->current_named_style;
}

void quire_set_current_named_style(quire_document_ref document, std::int32_t n)
{
    // Callers number named styles from 1 here while the record counts from 0: 3 is stored as 2,
    // and both 1 and anything lower as 0. quire_get_current_named_style returns the stored number,
    // not the one passed in.
    StLockedDocument(document)->current_named_style = n < 1 ? 0 : n - 1;
}
