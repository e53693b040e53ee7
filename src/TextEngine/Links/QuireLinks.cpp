/*
 * Keeps a document's links as records in two tables, source and target, whose last record is a
 * marker rather than a link. Lookups scan forward with quire_find_link_index, which leaves the
 * table locked until the caller unlocks it. Creating a link fills in a record and hands it to
 * AddRecord; changing one takes the record out, edits it and sends it through AddRecord again.
 * Edits of the text reach the tables through quire_adjust_links and quire_splice_links, and the
 * style indexes held in the records have to follow removals from the style table through
 * quire_renumber_link_styles.
 */
#include "QuireLinks.h"

#include "QuireDeletion.h"
#include "QuireGlobals.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRun.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::int16_t kLinkTextDrawMode = 2;
constexpr std::uint16_t kLinkBlue = 0xE000;
constexpr std::uint16_t kVisitedGrey = 128;

quire_memory_ref LinkTableOf(const quire_document* document, quire_link_table table)
{
    return table == quire_link_table::source ? document->source_links : document->target_links;
}

quire_link* LinksOf(quire_memory_ref table)
{
    return reinterpret_cast<quire_link*>(quire_memory_data(table));
}

// Index of the link of the table holding offset, or -1.
std::int32_t HoldingIndex(quire_memory_ref table, std::int32_t offset)
{
    std::int32_t index = 0;
    const quire_link* link = quire_find_link_index(table, offset, &index);
    // The scan yields the first link ending after offset, which may still begin beyond it or be
    // the marker, so both are ruled out here. With links 0-5 and 8-12, offset 6 stops at the
    // second link, whose start 8 is too high, and the result is -1.
    const bool holds =
        index < quire_get_memory_count(table) - 1 && link->start <= offset && offset < link->end;
    // link points into the locked table, so it must not be read after this.
    quire_unlock_memory(table);
    return holds ? index : -1;
}

// Lines of the blocks that hold [low, high] must be built again.
void InvalidateText(quire_document* document, std::int32_t low, std::int32_t high)
{
    auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(document->text_blocks));
    const std::int32_t count = quire_get_memory_count(document->text_blocks);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_text_block& block = blocks[i];
        // The last block qualifies even when it ends at or before low; otherwise a range at the
        // very end of the text would match no block.
        if (block.start <= high && (block.end > low || i == count - 1))
            quire_invalidate_block_lines(document, &block, low, high - low);
    }
    quire_unlock_memory(document->text_blocks);
}

void DisposeLongName(quire_link* link)
{
    link->long_name = quire_dispose_memory_or_null(link->long_name);
}

// Stores name inline when it fits with its terminator, else in a block of its own. The old name is
// wiped first, so name must not point into this link's own storage. long_name must hold a valid
// handle or null on entry, because it is disposed of here.
void SetLinkName(quire_document* document, quire_link* link, const char* name)
{
    std::memset(link->name, 0, sizeof link->name);
    DisposeLongName(link);
    const std::size_t length = std::strlen(name);
    // Strictly less, because the terminator needs a byte too: a name of exactly kQuireLinkNameSize
    // bytes already goes to a long_name block.
    if (length < static_cast<std::size_t>(kQuireLinkNameSize)) {
        std::memcpy(link->name, name, length + 1);
        return;
    }
    link->long_name = quire_new_memory_with_id(document->globals->memory_globals, 1,
                                               static_cast<std::int32_t>(length + 1), 0,
                                               document->memory_id, false);
    std::memcpy(quire_memory_data(link->long_name), name, length + 1);
}

// Lowest and highest offsets of the selection, or the insertion point twice.
void SelectionRange(const quire_document* document, std::int32_t* low, std::int32_t* high)
{
    const auto* records =
        reinterpret_cast<const quire_selection_record*>(quire_memory_data(document->selections));
    *low = *high = records[0].offset;
    // Each selection takes two records, one per end, and the ends may come in either order, hence
    // the min and max over all of them. With no selections the loop does not run and record 0
    // supplies both results.
    const std::int32_t used = document->selection_count * 2;
    for (std::int32_t i = 0; i < used; ++i) {
        *low = std::min(*low, records[i].offset);
        *high = std::max(*high, records[i].offset);
    }
}

// Builds a style from zeroed fields plus the default style's procs and returns its index in the
// document's style table. The colour goes to either the background or the foreground, never both.
std::uint16_t AddLinkStyle(quire_document* document, std::uint16_t red, std::uint16_t green,
                           std::uint16_t blue, bool underline, bool background)
{
    quire_style_info style{};
    style.procs = document->globals->default_style.procs;
    std::uint16_t* colour = background ? style.bg_color : style.fg_color;
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    if (underline)
        style.styles[kQuireUnderline] = 1;
    return quire_add_style(document, nullptr, 0, &style);
}

// Keeps unused style records while a link that draws with them is out of
// its table.
class StKeepStyleRecords
{
public:
    explicit StKeepStyleRecords(quire_document_ref ref) : mDocument(ref)
    {
        // The earlier state of the flag is remembered so that nested keepers, or a flag set by
        // someone else, survive the destructor: only the object that turned it on turns it off.
        mWasSet = (mDocument->extended_attributes & kQuireKeepUnusedRecords) != 0;
        mDocument->extended_attributes |= kQuireKeepUnusedRecords;
    }
    ~StKeepStyleRecords()
    {
        if (!mWasSet)
            mDocument->extended_attributes &= ~kQuireKeepUnusedRecords;
    }
    StKeepStyleRecords(const StKeepStyleRecords&) = delete;
    StKeepStyleRecords& operator=(const StKeepStyleRecords&) = delete;

private:
    StLockedDocument mDocument;
    bool mWasSet = false;
};

// Puts a filled-in record into its table: range, name and text as the
// creating operations take them.
void AddRecord(quire_document_ref ref, quire_link_table table, quire_link record,
               const std::int32_t* range, const char* name, const char* text, bool)
{
    // The order matters: the range is settled first, then the name, then the text is inserted, and
    // only then is the record's place in the table looked up. The record passed in must not be in
    // the table at this point.
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    if (range) {
        // The two ends may be given in either order and beyond the text. In a text of 20, {25, 4}
        // becomes 4-20. The limit is the size before any new text goes in.
        record.start = std::clamp(std::min(range[0], range[1]), 0, d->text_size);
        record.end = std::clamp(std::max(range[0], range[1]), 0, d->text_size);
    } else {
        SelectionRange(d, &record.start, &record.end);
    }
    if (name)
        SetLinkName(d, &record, name);
    if (text) {
        // The record is still outside its table, so quire_links_use_style cannot see the styles it
        // draws with; without the flag they would count as unused during the insertion.
        StKeepStyleRecords keep(ref);
        const auto length = static_cast<std::int32_t>(std::strlen(text));
        quire_insert_text(ref, text, length, record.start, kQuireDataInsert, 0, kLinkTextDrawMode);
        record.end = record.start + length;
    }
    // Looked up only after the insertion, since that can shift the other links. The new record
    // goes before the first link that ends after its start, which keeps the forward scan of
    // quire_find_link_index valid.
    quire_memory_ref links = LinkTableOf(d, table);
    std::int32_t index = 0;
    quire_find_link_index(links, record.start, &index);
    quire_unlock_memory(links);
    *static_cast<quire_link*>(quire_insert_records_in_place(links, index, 1)) = record;
    InvalidateText(d, record.start, record.end);
    // With the draw flag the whole text is redrawn (mode 5) once drawing
    // stands.
}

// Takes the link holding offset out of its table; false when none does.
bool TakeLink(quire_document* document, quire_link_table table, std::int32_t offset,
              quire_link* out)
{
    // Ownership of the long_name block moves to *out with the record. The caller must either put
    // the record back or dispose of the name, or the block is lost.
    quire_memory_ref links = LinkTableOf(document, table);
    const std::int32_t index = HoldingIndex(links, offset);
    if (index < 0)
        return false;
    *out = LinksOf(links)[index];
    quire_delete_records(links, index, 1);
    return true;
}

// Compares byte by byte until wanted runs out. A shorter have ends in a zero that differs from the
// next wanted byte, so the loop stops before reading past it. "Intro" matches "Introduction" only
// with prefix set, and case folding covers A to Z only.
bool NamesMatch(const char* have, const char* wanted, bool prefix, bool ignore_case)
{
    auto fold = [ignore_case](unsigned char c) {
        return ignore_case && c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
    };
    for (std::size_t i = 0;; ++i) {
        const auto w = static_cast<unsigned char>(wanted[i]);
        const auto h = static_cast<unsigned char>(have[i]);
        if (w == 0)
            return prefix || h == 0;
        if (fold(w) != fold(h))
            return false;
    }
}

bool IsMarker(quire_memory_ref table, std::int32_t index)
{
    return index == quire_get_memory_count(table) - 1;
}

} // namespace

// The result points either into the long_name block or into the record itself, so it lasts only as
// long as that storage stays in place.
const char* quire_link_name(const quire_link* link)
{
    return link->long_name ? reinterpret_cast<const char*>(quire_memory_data(link->long_name))
                           : link->name;
}

void quire_default_source_link_proc(quire_document_ref document, quire_link* link,
                                    std::int16_t verb, std::int32_t, const char*)
{
    if (verb != kQuireLinkMouseDown)
        return;
    const std::int32_t start = link->start;
    // Resetting every link first, including any in state 2, is what leaves the clicked one alone
    // in state 1; swapping the two calls would wipe the click.
    quire_set_link_state(document, quire_link_table::source, -1, 0, true);
    quire_set_link_state(document, quire_link_table::source, start, 1, true);
}

void quire_default_target_link_proc(quire_document_ref, quire_link*, std::int16_t, std::int32_t,
                                    const char*)
{}

// Fills in all three state styles up front, so that quire_set_link_state only has to copy an
// index. The link starts out in state 0.
void quire_new_source_link(quire_document_ref document, const std::int32_t* range, const char* name,
                           const char* text, quire_link_proc procedure, std::int16_t normal_style,
                           std::int16_t state1_style, std::int16_t state2_style, bool draw)
{
    quire_link record{};
    {
        StLockedDocument d(document);
        record.procedure = procedure ? procedure : quire_default_source_link_proc;
        // Index 0 means "not given", so style record 0 cannot be requested explicitly through
        // these parameters.
        record.state_styles[0] =
            normal_style ? normal_style : AddLinkStyle(d.Get(), 0, 0, kLinkBlue, true, false);
        record.state_styles[1] =
            state1_style ? state1_style : AddLinkStyle(d.Get(), kLinkBlue, 0, 0, true, false);
        record.state_styles[2] = state2_style ? state2_style
                                              : AddLinkStyle(d.Get(), kVisitedGrey, kVisitedGrey,
                                                             kVisitedGrey, true, false);
        record.current_style = record.state_styles[0];
    }
    AddRecord(document, quire_link_table::source, record, range, name ? name : "", text, draw);
}

// A target link has a single style, by default a yellow background without underline. Its
// state_styles stay zero, which is why the style functions at the end look at them for source
// links only.
void quire_new_target_link(quire_document_ref document, const std::int32_t* range, const char* name,
                           quire_link_proc procedure, std::int16_t style, bool draw)
{
    quire_link record{};
    {
        StLockedDocument d(document);
        record.procedure = procedure ? procedure : quire_default_target_link_proc;
        record.current_style =
            style ? style : AddLinkStyle(d.Get(), 0xFFFF, 0xFFFF, 0, false, true);
    }
    AddRecord(document, quire_link_table::target, record, range, name ? name : "", nullptr, draw);
}

// Takes the link out, edits the copy and adds it again, so a changed range also finds its new
// place in the table. When no link holds offset, nothing changes. Null or zero arguments keep the
// old value.
void quire_change_source_link(quire_document_ref document, std::int32_t offset,
                              const std::int32_t* range, const char* name, const char* text,
                              quire_link_proc procedure, std::int16_t normal_style,
                              std::int16_t state1_style, std::int16_t state2_style, bool draw)
{
    quire_link record{};
    {
        StLockedDocument d(document);
        if (!TakeLink(d.Get(), quire_link_table::source, offset, &record))
            return;
    }
    if (text) {
        // With the link out of its table, adjusting for this deletion cannot collapse it and
        // report it as deleted. Its styles need the keep flag for the same time.
        StKeepStyleRecords keep(document);
        const std::int32_t old_text[2] = {record.start, record.end};
        quire_delete_text(document, old_text, 0);
        record.end = record.start;
    }
    // Taken after the deletion. A link at 10-15 given the text "abc" is emptied to 10-10, and
    // AddRecord then inserts the text there and makes it 10-13. A range passed along with text is
    // likewise read against the shortened text.
    std::int32_t kept[2] = {record.start, record.end};
    // Without a new name the inline name and the long_name block travel back into the table
    // untouched. With one, the old block is released before AddRecord copies the new name, so name
    // must not come from this link.
    if (name) {
        std::memset(record.name, 0, sizeof record.name);
        DisposeLongName(&record);
    }
    if (procedure)
        record.procedure = procedure;
    const std::int16_t styles[3] = {normal_style, state1_style, state2_style};
    for (int state = 0; state < 3; ++state)
        if (styles[state])
            record.state_styles[state] = styles[state];
    // A new normal style also returns the link to its state 0 look. New styles for states 1 and 2
    // show only at the next quire_set_link_state.
    if (normal_style)
        record.current_style = normal_style;
    AddRecord(document, quire_link_table::source, record, range ? range : kept, name, text, draw);
}

void quire_change_target_link(quire_document_ref document, std::int32_t offset,
                              const std::int32_t* range, const char* name,
                              quire_link_proc procedure, std::int16_t style, bool draw)
{
    quire_link record{};
    {
        StLockedDocument d(document);
        if (!TakeLink(d.Get(), quire_link_table::target, offset, &record))
            return;
    }
    const std::int32_t kept[2] = {record.start, record.end};
    if (name) {
        std::memset(record.name, 0, sizeof record.name);
        DisposeLongName(&record);
    }
    if (procedure)
        record.procedure = procedure;
    if (style)
        record.current_style = style;
    AddRecord(document, quire_link_table::target, record, range ? range : kept, name, nullptr,
              draw);
}

// Removes the record and leaves the text alone. The link's procedure is not told, unlike when
// quire_adjust_links drops a link whose text has gone.
void quire_delete_link(quire_document_ref document, quire_link_table table, std::int32_t offset,
                       bool)
{
    StLockedDocument d(document);
    quire_link record{};
    if (!TakeLink(d.Get(), table, offset, &record))
        return;
    DisposeLongName(&record);
    InvalidateText(d.Get(), record.start, record.end);
    // With the draw flag the whole text is redrawn once drawing stands.
}

// With any set, the first link ending after offset also counts, even if it begins later. The
// record is copied out before the unlock, but its long_name still belongs to the table, so callers
// must not dispose of it.
bool quire_get_link(quire_document_ref document, quire_link_table table, std::int32_t offset,
                    bool any, quire_link* out)
{
    StLockedDocument d(document);
    quire_memory_ref links = LinkTableOf(d.Get(), table);
    std::int32_t index = 0;
    const quire_link link = *quire_find_link_index(links, offset, &index);
    quire_unlock_memory(links);
    // The marker stands beyond the text, so comparing start with text_size rules it out even when
    // any is set.
    const bool found =
        link.start < d->text_size && (any || (link.start <= offset && offset < link.end));
    if (found && out)
        *out = link;
    return found;
}

bool quire_get_link_name(quire_document_ref document, quire_link_table table, std::int32_t offset,
                         char* out, std::int32_t size)
{
    if (!out || size <= 0)
        return false;
    StLockedDocument d(document);
    quire_memory_ref links = LinkTableOf(d.Get(), table);
    const std::int32_t index = HoldingIndex(links, offset);
    if (index < 0)
        return false;
    const char* name = quire_link_name(&LinksOf(links)[index]);
    // Cuts by bytes, not characters: with size 4, "chapter" is returned as "cha" plus the
    // terminator.
    const std::size_t length = std::min(std::strlen(name), static_cast<std::size_t>(size - 1));
    std::memcpy(out, name, length);
    out[length] = 0;
    return true;
}

bool quire_is_source_link_at(quire_document_ref document, std::int32_t offset)
{
    StLockedDocument d(document);
    return HoldingIndex(d->source_links, std::clamp(offset, 0, d->text_size)) >= 0;
}

bool quire_is_target_link_at(quire_document_ref document, std::int32_t offset)
{
    StLockedDocument d(document);
    return HoldingIndex(d->target_links, std::clamp(offset, 0, d->text_size)) >= 0;
}

std::int32_t quire_link_at_point(quire_document_ref document, quire_link_table table,
                                 const quire_point* point)
{
    StLockedDocument d(document);
    // Without a hit test hook a point cannot be turned into an offset, so no link is reported.
    if (!d->hooks.hit_test)
        return -1;
    quire_selection_record hit{};
    const std::int32_t offset = d->hooks.hit_test(document, point, 0, &hit);
    quire_memory_ref links = LinkTableOf(d.Get(), table);
    const std::int32_t index = HoldingIndex(links, offset);
    return index < 0 ? -1 : LinksOf(links)[index].start;
}

// A link that already holds from is the first candidate. To walk through all matches, pass the
// returned end as the next from. end_out is written only on a match, and an empty name with prefix
// set matches the first candidate.
std::int32_t quire_find_link_by_name(quire_document_ref document, quire_link_table table,
                                     std::int32_t from, std::int32_t* end_out, const char* name,
                                     bool prefix, bool ignore_case, bool)
{
    if (!name)
        return -1;
    StLockedDocument d(document);
    quire_memory_ref links = LinkTableOf(d.Get(), table);
    std::int32_t index = 0;
    quire_find_link_index(links, from, &index);
    const std::int32_t count = quire_get_memory_count(links);
    std::int32_t found = -1;
    for (; index < count - 1; ++index) {
        const quire_link& link = LinksOf(links)[index];
        if (NamesMatch(quire_link_name(&link), name, prefix, ignore_case)) {
            found = link.start;
            if (end_out)
                *end_out = link.end;
            break;
        }
    }
    // Reached on both outcomes, and needed to balance the lock taken by quire_find_link_index.
    quire_unlock_memory(links);
    // With the show flag the document scrolls the link into view once
    // scrolling stands.
    return found;
}

void quire_set_link_state(quire_document_ref document, quire_link_table table, std::int32_t offset,
                          std::int16_t state, bool)
{
    // state indexes the three entries of state_styles, so anything else must be turned away before
    // the tables are touched.
    if (state < 0 || state > 2)
        return;
    StLockedDocument d(document);
    quire_memory_ref links = LinkTableOf(d.Get(), table);
    const std::int32_t count = quire_get_memory_count(links);
    if (offset == -1) {
        for (std::int32_t i = 0; i < count - 1; ++i) {
            quire_link& link = LinksOf(links)[i];
            link.current_style = link.state_styles[state];
        }
    } else if (const std::int32_t index = HoldingIndex(links, offset); index >= 0) {
        quire_link& link = LinksOf(links)[index];
        link.current_style = link.state_styles[state];
    }
    // With the draw flag the changed links are redrawn once drawing stands.
}

// Replaces the procedures of existing links, and a null argument brings back that table's default.
// Links made later get theirs from their own creating call, not from here.
void quire_set_link_procedures(quire_document_ref document, quire_link_proc source,
                               quire_link_proc target)
{
    StLockedDocument d(document);
    const quire_link_proc procedures[2] = {source ? source : quire_default_source_link_proc,
                                           target ? target : quire_default_target_link_proc};
    const quire_memory_ref tables[2] = {d->source_links, d->target_links};
    for (int t = 0; t < 2; ++t) {
        const std::int32_t count = quire_get_memory_count(tables[t]);
        // Runs over the marker as well. That has no effect in quire_adjust_links, which never
        // drops the marker and so never calls its procedure.
        for (std::int32_t i = 0; i < count; ++i)
            LinksOf(tables[t])[i].procedure = procedures[t];
    }
}

// The table must hold at least its marker, which is the result when no link ends after offset. The
// pointer is good only while the lock is held, and every call needs a matching
// quire_unlock_memory.
quire_link* quire_find_link_index(quire_memory_ref table, std::int32_t offset,
                                  std::int32_t* index_out)
{
    auto* first = static_cast<quire_link*>(quire_lock_memory(table));
    const std::int32_t count = quire_get_memory_count(table);
    std::int32_t index = 0;
    // A link ending exactly at offset is passed over, as ends are exclusive. With links 0-5 and
    // 8-12, offset 5 gives index 1 and offset 12 gives index 2, the marker.
    while (index < count - 1 && first[index].end <= offset)
        ++index;
    if (index_out)
        *index_out = index;
    return first + index;
}

void quire_adjust_links(quire_document* document, quire_memory_ref table, std::int32_t offset,
                        std::int32_t delta)
{
    if (delta == 0)
        return;
    std::int32_t index = 0;
    // Links ending at or before offset are unaffected by the edit, so the walk starts after them.
    // The marker is included and moves along with the text.
    quire_find_link_index(table, offset, &index);
    quire_unlock_memory(table);
    while (index < quire_get_memory_count(table)) {
        quire_link& link = LinksOf(table)[index];
        // Text inserted at a link's start pushes the link along, and text inserted inside widens
        // it. For a link at 10-15, 3 bytes at 10 give 13-18, at 12 they give 10-18, and at 15 they
        // change nothing.
        if (delta > 0) {
            if (link.start >= offset)
                link.start += delta;
            if (link.end > offset)
                link.end += delta;
            ++index;
            continue;
        }
        // Text deleted from a link's range takes the range with it; a point
        // inside the deleted text comes to rest at its start.
        const std::int32_t removed = -delta;
        // Deleting 4 bytes at 8 turns a link at 10-15 into 8-11. Deleting 8 bytes there brings
        // both ends to 8, and the link is empty.
        if (link.start > offset)
            link.start = std::max(offset, link.start - removed);
        if (link.end > offset)
            link.end = std::max(offset, link.end - removed);
        // Judged against the size the whole deletion leaves, so that where
        // the blocks split the deleted range does not change the outcome.
        const std::int32_t size_after = document->text_size - document->deletion_bytes_left;
        const bool gone =
            !IsMarker(table, index) && link.start < size_after && link.start >= link.end;
        if (!gone) {
            ++index;
            continue;
        }
        // link refers into the table and is stale once the record is deleted, so the procedure
        // gets a copy. The long name is disposed of only after the call because the procedure is
        // handed a pointer to it. index stays put, since the next record has moved into this slot.
        quire_link copy = link;
        quire_delete_records(table, index, 1);
        if (copy.procedure)
            copy.procedure(document->self, &copy, kQuireLinkDeleted, copy.start,
                           quire_link_name(&copy));
        DisposeLongName(&copy);
    }
}

// The inserted records carry offsets relative to the inserted text, and length is the size of that
// text. Their long_name handles are copied, not duplicated, so the blocks belong to the table
// afterwards.
void quire_splice_links(std::int32_t offset, quire_document* document, const quire_link* inserted,
                        std::int32_t inserted_count, quire_memory_ref table, std::int32_t length)
{
    // Existing links have to move first; doing it after the merge would shift the new links a
    // second time.
    quire_adjust_links(document, table, offset, length);
    for (std::int32_t i = 0; i < inserted_count; ++i) {
        quire_link link = inserted[i];
        // A link at 2-6 of text inserted at 100 ends up at 102-106.
        link.start += offset;
        link.end += offset;
        std::int32_t index = 0;
        quire_find_link_index(table, link.start, &index);
        quire_unlock_memory(table);
        *static_cast<quire_link*>(quire_insert_records_in_place(table, index, 1)) = link;
    }
    // The marker is set from the text size rather than left where the shift put it, so
    // document->text_size must already count the inserted text.
    quire_link& marker = LinksOf(table)[quire_get_memory_count(table) - 1];
    marker.start = marker.end = document->text_size + kQuireTerminatorPad;
}

// Tells whether a style record must stay because a link draws with it now or, for source links,
// could do so after a change of state.
bool quire_links_use_style(const quire_document* document, std::int32_t index)
{
    for (const quire_memory_ref table : {document->source_links, document->target_links}) {
        const bool source = table == document->source_links;
        const std::int32_t count = quire_get_memory_count(table);
        for (std::int32_t i = 0; i < count - 1; ++i) {
            const quire_link& link = LinksOf(table)[i];
            if (link.current_style == index)
                return true;
            // Target links made here have zero state_styles, and testing those would make style 0
            // look used by each of them.
            if (source && std::find(std::begin(link.state_styles), std::end(link.state_styles),
                                    index) != std::end(link.state_styles))
                return true;
        }
    }
    return false;
}

// Closes the gap left by a removed style record: with removed 4, index 5 becomes 4 while 3 stays.
// An index equal to removed is left as it is and would then name the following record, so
// quire_links_use_style has to be false for it beforehand.
void quire_renumber_link_styles(quire_document* document, std::int32_t removed)
{
    for (const quire_memory_ref table : {document->source_links, document->target_links}) {
        const bool source = table == document->source_links;
        const std::int32_t count = quire_get_memory_count(table);
        for (std::int32_t i = 0; i < count - 1; ++i) {
            quire_link& link = LinksOf(table)[i];
            if (link.current_style > removed)
                link.current_style -= 1;
            if (!source)
                continue;
            for (std::int16_t& style : link.state_styles)
                if (style > removed)
                    style -= 1;
        }
    }
}
