/*
 * Keeps the style, paragraph and font tables of a document, in which runs name their format by a
 * 16-bit index. Adding a format first looks for an equal record and appends one only if none is
 * found; the runs' uses are counted separately, and the cleaning passes drop records without uses
 * and renumber what pointed past them. The masked functions compare, copy and match records in
 * part, which is how a change can touch some fields and spare others. The rest are conversions and
 * the default procedures installed in new records. Appending or calling a record's procedure may
 * move a table, so pointers into it are fetched again afterwards.
 */
#include "QuireRecords.h"

#include "QuireAdjustment.h"

#include "QuireLinks.h"

#include "QuireDefaultProcs.h"
#include "QuireFixed.h"
#include "QuireMemory.h"
#include "QuireRecordEdit.h"
#include "QuireRuns.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

namespace {

// Stands in when the small-capitals entry is -1, which switches it on without naming a percentage.
constexpr std::int32_t kDefaultSmallCapsPercent = 75;
constexpr std::int32_t kTwelvePoints = 12 * kQuireFixedOne;

// The pointer holds until the table's memory moves; fetch it again after an append.
template <typename Record> Record* Records(quire_memory_ref table)
{
    return reinterpret_cast<Record*>(quire_memory_data(table));
}

// Reads a negative font index as the first font. An index past the table stops a debug build and
// falls back to the first font otherwise.
quire_font_info* FontOf(quire_document* document, const quire_style_info* style)
{
    const std::int32_t count = quire_get_memory_count(document->font_table);
    std::int32_t index = style->font_index < 0 ? 0 : style->font_index;
    assert(index < count);
    if (index >= count)
        index = 0;
    return Records<quire_font_info>(document->font_table) + index;
}

void InitStyle(quire_document* document, quire_style_info* style)
{
    // The measuring layer installs init_style; until then metrics stay as given.
    if (!style->procs.init_style)
        return;
    // A copy, so the procedure does not hold a pointer into the font table while it runs.
    quire_font_info font = *FontOf(document, style);
    style->procs.init_style(document->self, style, &font);
}

// True only if all slots are empty. A style with a single procedure of its own keeps its set and
// gets no defaults.
bool HasNoProcedures(const quire_style_procs& procs)
{
    return procs == quire_style_procs{};
}

// The record's identity as the table compares it: a positive sheet id counts
// as derived unless the record defines the sheet.
template <typename Record> Record Probe(const Record* record)
{
    // A record with id 5 and no definition flag is looked up as -5, the form in which Append
    // stores it. The caller's record stays as it was.
    Record probe = *record;
    if (probe.style_sheet_id > 0 && !(probe.maintenance & kQuireSheetDefinition))
        probe.style_sheet_id = -probe.style_sheet_id;
    return probe;
}

// A few identity fields that most often tell two records apart, compared
// before the whole identity: the whole comparison walks every style word or
// every tab stop, and a table is searched on each change of format. Each
// embedded item has a record of its own that differs from its neighbours'
// only in the item, so a text of many items would compare them all in full.
bool MayBeEqual(const quire_style_info& a, const quire_style_info& b)
{
    return a.style_sheet_id == b.style_sheet_id && a.point_size == b.point_size &&
           a.font_index == b.font_index && a.face_bits == b.face_bits && a.embed_ref == b.embed_ref;
}

// A field tested here must belong to the identity, or equal records would be missed. A true answer
// decides nothing yet, as FindEqual goes on to compare the whole identity.
bool MayBeEqual(const par_info& a, const par_info& b)
{
    return a.style_sheet_id == b.style_sheet_id && a.indents == b.indents &&
           a.num_tabs == b.num_tabs && a.spacing == b.spacing && a.top_extra == b.top_extra;
}

// Returns the index plus one, which leaves 0 free to mean not found. Passing the result back as
// first continues the search just behind the match.
template <typename Record, typename Identity>
std::int32_t FindEqual(quire_memory_ref table, const Record* record, std::int32_t first)
{
    const Record probe = Probe(record);
    const std::int32_t count = quire_get_memory_count(table);
    const Record* records = Records<Record>(table);
    for (std::int32_t i = std::max(first, 0); i < count; ++i)
        if (MayBeEqual(records[i], probe) &&
            static_cast<const Identity&>(records[i]) == static_cast<const Identity&>(probe))
            return i + 1;
    return 0;
}

// Appends a copy and lets its procedures hear of it; sheet definitions start
// with one use so the cleaning pass keeps them.
template <typename Record>
std::uint16_t Append(quire_document_ref source, quire_document* document, std::int16_t verb,
                     quire_memory_ref table, const Record* record)
{
    // Copied before the table grows, since the record passed in may itself be in this table and
    // move with it.
    const Record copy = *record;
    auto* added = static_cast<Record*>(quire_append_records_in_place(table, 1, false));
    *added = copy;
    // Uses start at zero whatever the source had; they are added as runs come to name the record.
    added->used_ctr = 0;
    const std::int32_t index = quire_get_memory_count(table) - 1;
    added->procs.duplicate(source, document->self, verb, table, added);
    // The duplicate procedure may have moved the table, so the record is found again by its index.
    added = Records<Record>(table) + index;
    if (added->maintenance & kQuireSheetDefinition)
        added->used_ctr = 1;
    else if (added->style_sheet_id > 0)
        added->style_sheet_id = -added->style_sheet_id;
    // Done last, after the definition bit has been read. Bits outside kQuireMaintenanceKept do not
    // enter the table.
    added->maintenance &= kQuireMaintenanceKept;
    return static_cast<std::uint16_t>(index);
}

// Adds delta to a record's uses and, for a small-capitals style, to its companion's as well. Runs
// name only the main record, so without the second step the companion would look unused to the
// cleaning pass. Negative indexes are ignored.
void ChangeUse(quire_memory_ref table, bool styles, std::int32_t index, std::int32_t delta)
{
    if (index < 0)
        return;
    const std::int32_t count = quire_get_memory_count(table);
    assert(index < count);
    if (index >= count)
        return;
    if (!styles) {
        Records<par_info>(table)[index].used_ctr += delta;
        return;
    }
    quire_style_info* records = Records<quire_style_info>(table);
    records[index].used_ctr += delta;
    const std::int32_t companion = records[index].small_caps_style;
    // A companion equal to the record itself is skipped, as it would otherwise be counted twice.
    if (records[index].styles[kQuireSmallCaps] && companion > 0 && companion < count &&
        companion != index)
        records[companion].used_ctr += delta;
}

// Field-by-field comparison for masks: mode 0 clears the mask of fields that
// differ, mode 1 sets it on fields that are equal.
class MaskComparer
{
public:
    // Borrows all three pointers. The mask must have the layout of the records compared, because
    // one offset serves all of them.
    MaskComparer(const void* a, const void* b, void* mask, std::int16_t mode)
        : mA(static_cast<const unsigned char*>(a)), mB(static_cast<const unsigned char*>(b)),
          mMask(static_cast<unsigned char*>(mask)), mMode(mode)
    {}

    // One field at byte offset with the given width.
    void Field(std::size_t offset, std::size_t width)
    {
        Decide(offset, width, Same(offset, width));
    }
    // Judges each element by itself: if only styles[3] differs, the mask keeps the other 31
    // entries.
    template <typename T> void Fields(std::size_t offset, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            Field(offset + i * sizeof(T), sizeof(T));
    }
    // Mode 0 can only clear and mode 1 only set, so results add up over several calls. Starting
    // from a full mask, mode 0 run over many records leaves the fields in which they all agree
    // with the first.
    void Decide(std::size_t offset, std::size_t width, bool same)
    {
        if (mMode == 0 && !same)
            std::memset(mMask + offset, 0, width);
        else if (mMode == 1 && same)
            std::memset(mMask + offset, 0xFF, width);
    }

private:
    bool Same(std::size_t offset, std::size_t width) const
    {
        return std::memcmp(mA + offset, mB + offset, width) == 0;
    }

    const unsigned char* mA;
    const unsigned char* mB;
    unsigned char* mMask;
    std::int16_t mMode;
};

// Expands to two arguments, the offset and the width of a member, as Field and Decide take them.
#define QUIRE_FIELD(type, member) offsetof(type, member), sizeof(type::member)

// A member missing from this list keeps whatever its mask held before. In a sheet change that
// starts from a full mask, such a member would overwrite local changes, so a new identity member
// needs a line here.
void CompareStyles(MaskComparer& c)
{
    using S = quire_style_identity; // the record starts with it
    c.Field(QUIRE_FIELD(S, font_index));
    c.Fields<std::int16_t>(offsetof(S, styles), 32);
    c.Field(QUIRE_FIELD(S, char_bytes));
    c.Field(QUIRE_FIELD(S, word4));
    c.Field(QUIRE_FIELD(S, ascent));
    c.Field(QUIRE_FIELD(S, descent));
    c.Field(QUIRE_FIELD(S, leading));
    c.Field(QUIRE_FIELD(S, shift_unit));
    c.Fields<std::int16_t>(offsetof(S, words7), 4);
    c.Fields<std::uint16_t>(offsetof(S, fg_color), 4);
    c.Fields<std::uint16_t>(offsetof(S, bg_color), 4);
    c.Field(QUIRE_FIELD(S, style_flags));
    c.Field(QUIRE_FIELD(S, style_sheet_id));
    c.Field(QUIRE_FIELD(S, named_style_index));
    c.Field(QUIRE_FIELD(S, small_caps_style));
    c.Field(QUIRE_FIELD(S, face_bits));
    c.Field(QUIRE_FIELD(S, long15));
    c.Field(QUIRE_FIELD(S, long16));
    c.Field(QUIRE_FIELD(S, point_size));
    c.Fields<std::int32_t>(offsetof(S, longs18), 2);
    c.Fields<std::int32_t>(offsetof(S, longs19), 4);
    c.Field(QUIRE_FIELD(S, font_cache_key));
    c.Field(QUIRE_FIELD(S, proc_refcon));
    c.Fields<std::int32_t>(offsetof(S, longs22), 2);
    c.Field(QUIRE_FIELD(S, long23));
    c.Fields<std::int32_t>(offsetof(S, longs24), 3);
    c.Field(QUIRE_FIELD(S, embed_proc));
    c.Fields<std::int32_t>(offsetof(S, longs24_tail), 3);
    c.Field(QUIRE_FIELD(S, embed_ref));
    c.Field(QUIRE_FIELD(S, embed_refcon));
    // The procedures are compared one pointer at a time, so a style can differ in one of them and
    // still follow its sheet in the rest.
    c.Fields<void*>(offsetof(S, procs), sizeof(quire_style_procs) / sizeof(void*));
}

// The paragraph counterpart of CompareStyles; here a member added between the tabs and the
// procedures is covered without a line of its own.
void ComparePars(MaskComparer& c)
{
    using P = par_identity;
    c.Field(QUIRE_FIELD(P, justification));
    c.Field(QUIRE_FIELD(P, direction));
    c.Field(QUIRE_FIELD(P, class_info));
    c.Field(QUIRE_FIELD(P, style_num));
    c.Field(QUIRE_FIELD(P, style_basedon));
    c.Field(QUIRE_FIELD(P, next_style));
    c.Field(QUIRE_FIELD(P, outline_level));
    c.Field(QUIRE_FIELD(P, num_tabs));
    // Every long from the tabs up to the procedures.
    c.Fields<std::int32_t>(offsetof(P, tabs), (offsetof(P, procs) - offsetof(P, tabs)) / 4);
    c.Fields<void*>(offsetof(P, procs), sizeof(pg_par_hooks) / sizeof(void*));
}

// Names are compared as text, not as bytes, because the same name may be held zero-terminated in
// one font and length-prefixed in the other.
void CompareFonts(MaskComparer& c, const quire_font_info* a, const quire_font_info* b)
{
    using F = quire_font_info;
    c.Decide(QUIRE_FIELD(F, name), quire_equal_font_names(a, b, 0));
    c.Decide(QUIRE_FIELD(F, alt_name), quire_equal_font_names(a, b, 1));
    c.Field(QUIRE_FIELD(F, font_flags));
    c.Fields<std::int16_t>(offsetof(F, words4), 2);
    c.Field(QUIRE_FIELD(F, script));
    c.Fields<std::int16_t>(offsetof(F, words6), 2);
    c.Fields<std::int32_t>(offsetof(F, language), (sizeof(F) - offsetof(F, language)) / 4);
}

#undef QUIRE_FIELD

// A name as its flag says it is held: its length and first byte.
std::pair<std::int32_t, const std::uint8_t*> NameOf(const std::uint8_t* name, bool c_form)
{
    if (c_form)
        return {static_cast<std::int32_t>(::strnlen(reinterpret_cast<const char*>(name), 64)),
                name};
    // A length byte of 200 is read as 63, which keeps the name inside its 64-byte array.
    return {std::min<std::int32_t>(name[0], 63), name + 1};
}

// After an unused record left its table, the runs naming records behind it
// are renumbered. The record the last change made is the one usually left
// unused, at the end of the table: no run uses it or anything behind it, so
// the runs are not walked. Only the terminator, which names a record without
// using it, can still name the one removed: it takes the new last record.
void RenumberRunsAfterRemoval(quire_document* document, quire_memory_ref runs, std::int32_t removed,
                              std::int32_t count)
{
    // The count is the one after the removal, so this holds when the last record went.
    if (removed >= count) {
        const std::int32_t run_count = quire_get_memory_count(runs);
        if (run_count > 0) {
            quire_run& terminator =
                reinterpret_cast<quire_run*>(quire_memory_data(runs))[run_count - 1];
            // The terminator falls back to the new last record, or to 0 when the table has become
            // empty.
            if (terminator.index != kQuireNoRecord && terminator.index >= count)
                terminator.index = static_cast<std::uint16_t>(std::max(count - 1, 0));
        }
#ifndef NDEBUG
        const auto* first = reinterpret_cast<const quire_run*>(quire_memory_data(runs));
        for (std::int32_t i = 0; i < quire_get_memory_count(runs); ++i)
            assert(first[i].index == kQuireNoRecord || first[i].index < count);
#endif
        return;
    }
    // Tallies the runs walked, so the cost of a renumbering can be observed.
    document->runs_examined += quire_get_memory_count(runs);
    quire_renumber_runs(runs, static_cast<std::uint16_t>(removed), count);
}

// A style no record equals goes at the table's end, with its small-capitals
// companion first when it has one.
std::uint16_t AppendNewStyle(quire_document* document, quire_document_ref source, std::int16_t verb,
                             quire_style_info* style)
{
    // The companion goes in first because its index is part of the record about to be stored.
    if (style->styles[kQuireSmallCaps])
        style->small_caps_style = quire_add_small_caps_style(document, source, verb, style);
    return quire_append_style(source, document, verb, style);
}

} // namespace

// Returns the index of an equal record or of a new one, without counting a use. The caller's style
// is completed on the way: default procedures, metrics and the companion's index are written into
// it.
std::uint16_t quire_add_style(quire_document* document, quire_document_ref source,
                              std::int16_t verb, quire_style_info* style)
{
    if (HasNoProcedures(style->procs))
        style->procs = document->globals->default_style.procs;
    // Metrics belong to the identity, so they must be worked out before the search; stale ones
    // would miss an equal record.
    InitStyle(document, style);
    if (const std::int32_t found = quire_find_equal_style(document->style_table, style, 0))
        return static_cast<std::uint16_t>(found - 1);
    return AppendNewStyle(document, source, verb, style);
}

// Goes without the search, so a style equal to one in the table gets a second record. The caller
// has to know that there is no match.
std::uint16_t quire_add_unmatched_style(quire_document* document, quire_document_ref source,
                                        std::int16_t verb, quire_style_info* style)
{
    if (HasNoProcedures(style->procs))
        style->procs = document->globals->default_style.procs;
    InitStyle(document, style);
    return AppendNewStyle(document, source, verb, style);
}

// Builds the smaller style in which a small-capitals style draws its reduced letters, and reuses
// an equal record if there is one. The three case entries are cleared, so the companion does not
// ask for a companion of its own.
std::uint16_t quire_add_small_caps_style(quire_document* document, quire_document_ref source,
                                         std::int16_t verb, const quire_style_info* style)
{
    quire_style_info companion = *style;
    companion.styles[kQuireAllCaps] = 0;
    companion.styles[kQuireAllLower] = 0;
    companion.styles[kQuireSmallCaps] = 0;
    companion.font_cache_key = 0;
    // The companion belongs to no sheet, so a later change of a sheet reaches it only through the
    // record it serves.
    companion.style_sheet_id = 0;
    companion.maintenance = 0;
    companion.used_ctr = 0;
    const std::int32_t percent = style->styles[kQuireSmallCaps] == -1
                                     ? kDefaultSmallCapsPercent
                                     : style->styles[kQuireSmallCaps];
    // Counts in whole points and cuts fractions: 12 points at 75 percent give 9, and 10 points
    // give 7. A size of zero is taken as 12 points.
    const std::int32_t points = (style->point_size ? style->point_size : kTwelvePoints) >> 16;
    companion.point_size = (points * percent / 100) << 16;
    // Comes after the new size is set, so the metrics used in the search below are those of the
    // smaller letters.
    InitStyle(document, &companion);
    std::uint16_t index;
    if (const std::int32_t found = quire_find_equal_style(document->style_table, &companion, 0))
        index = static_cast<std::uint16_t>(found - 1);
    else
        index = quire_append_style(source, document, verb, &companion);
    // A definition gets its own use directly in Append, which does not reach the companion, so the
    // companion's use is added here. Otherwise the cleaning pass could remove it while the sheet
    // still names it.
    if (style->maintenance & kQuireSheetDefinition)
        Records<quire_style_info>(document->style_table)[index].used_ctr += 1;
    return index;
}

std::uint16_t quire_append_style(quire_document_ref source, quire_document* document,
                                 std::int16_t verb, const quire_style_info* style)
{
    return Append(source, document, verb, document->style_table, style);
}

// Searches with the record as given, then appends a corrected copy if nothing matched. The
// caller's record is not changed, and no use is counted.
std::uint16_t quire_add_par(quire_document* document, quire_document_ref source, std::int16_t verb,
                            const par_info* par)
{
    if (const std::int32_t found = quire_find_equal_par(document->par_table, par, 0))
        return static_cast<std::uint16_t>(found - 1);
    par_info corrected = *par;
    pg_indents& indents = corrected.indents;
    indents.left_indent = std::max(indents.left_indent, 0);
    indents.right_indent = std::max(indents.right_indent, 0);
    // The first line may hang to the left of the paragraph but not past the edge: with a left
    // indent of 10, a first indent of -30 becomes -10.
    if (indents.left_indent + indents.first_indent < 0)
        indents.first_indent = -indents.left_indent;
    return Append(source, document, verb, document->par_table, &corrected);
}

// Returns the index of the font with the same two names, or appends it. The normalizing hook is
// called without a test, so it must be installed. A font with both names empty yields -1.
std::int16_t quire_add_font(quire_document* document, const quire_font_info* font)
{
    quire_font_info copy = *font;
    document->hooks.normalize_font(document->self, &copy);
    if (copy.name[0] == 0 && copy.alt_name[0] == 0)
        return -1;
    const std::int32_t count = quire_get_memory_count(document->font_table);
    const quire_font_info* fonts = Records<quire_font_info>(document->font_table);
    // The names alone decide. If they match, the stored font keeps its script, language and flags,
    // and those passed in are dropped.
    for (std::int32_t i = 0; i < count; ++i)
        if (quire_equal_font_names(&fonts[i], &copy, 0) &&
            quire_equal_font_names(&fonts[i], &copy, 1))
            return static_cast<std::int16_t>(i);
    *static_cast<quire_font_info*>(quire_append_records_in_place(document->font_table, 1, false)) =
        copy;
    // The count from before the append is the index of the new font.
    return static_cast<std::int16_t>(count);
}

std::int32_t quire_find_equal_style(quire_memory_ref table, const quire_style_info* style,
                                    std::int32_t first)
{
    return FindEqual<quire_style_info, quire_style_identity>(table, style, first);
}

std::int32_t quire_find_equal_par(quire_memory_ref table, const par_info* par, std::int32_t first)
{
    return FindEqual<par_info, par_identity>(table, par, first);
}

// On success the table stays locked and the caller must unlock it; on null it is not locked. The
// id is matched exactly, sign included, so a negative id finds the first derived record.
quire_style_info* quire_find_style_sheet(quire_document* document, std::int16_t id)
{
    if (id == 0)
        return nullptr;
    auto* styles = static_cast<quire_style_info*>(quire_lock_memory(document->style_table));
    const std::int32_t count = quire_get_memory_count(document->style_table);
    for (std::int32_t i = 0; i < count; ++i)
        if (styles[i].style_sheet_id == id)
            return &styles[i];
    quire_unlock_memory(document->style_table);
    return nullptr;
}

// The same contract as quire_find_style_sheet: a pointer that is not null comes with a lock on the
// paragraph table.
par_info* quire_find_par_sheet(quire_document* document, std::int16_t id)
{
    if (id == 0)
        return nullptr;
    auto* pars = static_cast<par_info*>(quire_lock_memory(document->par_table));
    const std::int32_t count = quire_get_memory_count(document->par_table);
    for (std::int32_t i = 0; i < count; ++i)
        if (pars[i].style_sheet_id == id)
            return &pars[i];
    quire_unlock_memory(document->par_table);
    return nullptr;
}

// Copies the run so the run table can be unlocked at once. The record returned is still locked,
// and releasing it is up to the caller.
quire_style_info* quire_lock_style_at(quire_document* document, std::int32_t offset)
{
    const quire_run run = *quire_find_style_run(document, offset, nullptr);
    quire_unlock_memory(document->style_runs);
    assert(run.index < quire_get_memory_count(document->style_table));
    return static_cast<quire_style_info*>(
        quire_lock_record(document->style_table, run.index, true));
}

par_info* quire_lock_par_info_at(quire_document* document, std::int32_t offset)
{
    const quire_run run = *quire_find_par_run(document, offset, nullptr);
    quire_unlock_memory(document->par_runs);
    assert(run.index < quire_get_memory_count(document->par_table));
    return static_cast<par_info*>(quire_lock_record(document->par_table, run.index, true));
}

// Reads the record indexes at an offset and, if asked, adds a use to each for the caller to give
// back later. The paragraph index is optional, the style index is not.
void quire_get_indexes_at(quire_document* document, std::int32_t offset, std::uint16_t* style_index,
                          std::uint16_t* par_index, bool count)
{
    *style_index = quire_find_style_run(document, offset, nullptr)->index;
    quire_unlock_memory(document->style_runs);
    if (count)
        ChangeUse(document->style_table, true, *style_index, 1);
    if (par_index) {
        *par_index = quire_find_par_run(document, offset, nullptr)->index;
        quire_unlock_memory(document->par_runs);
        if (count)
            ChangeUse(document->par_table, false, *par_index, 1);
    }
}

// Moves one use from the old record to the new. An old index of -1 means there was none, as for a
// run just made.
void quire_change_run_use(quire_memory_ref table, bool styles, std::int32_t old_index,
                          std::int32_t new_index)
{
    if (old_index != -1)
        ChangeUse(table, styles, old_index, -1);
    ChangeUse(table, styles, new_index, 1);
}

void quire_remove_unused_styles(quire_document* document)
{
    // One pass however many records go: each takes its leave in table order,
    // then the table closes up and every index naming a record is mapped
    // once. An index that named a removed record names the next record kept,
    // as it would after the records went one at a time.
    quire_memory_ref table = document->style_table;
    const std::int32_t count = quire_get_memory_count(table);
    // For each old index, the number of kept records below it, which is its new index. With five
    // records of which 1 and 3 go, the entries are 0, 1, 1, 2, 2, 3, so 4 becomes 2 and the
    // removed 1 becomes 1, the former record 2. The extra last entry maps an index equal to the
    // count.
    std::vector<std::int32_t> kept_below(static_cast<std::size_t>(count) + 1, 0);
    std::vector<std::int32_t> removed;
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        kept_below[i] = kept;
        const quire_style_info& style = Records<quire_style_info>(table)[i];
        // The insertion style and styles named by links are kept even without uses, since their
        // holders are not counted.
        if (style.used_ctr != 0 || i == document->insertion_style ||
            quire_links_use_style(document, i)) {
            ++kept;
            continue;
        }
        // The procedure gets a copy, because it may move the table. Nothing shifts until the loop
        // is done, so all records are still at their old index here.
        quire_style_info gone = style;
        gone.procs.delete_style(document->self, document->globals, kQuireVerbRecordRemoved, table,
                                &gone);
        removed.push_back(i);
    }
    kept_below[count] = kept;
    if (removed.empty())
        return;
    quire_style_info* styles = Records<quire_style_info>(table);
    // Closes the gaps in one sweep. The list of removed indexes is ascending, so one cursor
    // follows it, and the write position never passes the read position.
    for (std::int32_t i = 0, w = 0, r = 0; i < count; ++i) {
        if (r < static_cast<std::int32_t>(removed.size()) && removed[r] == i) {
            ++r;
            continue;
        }
        if (w != i)
            styles[w] = styles[i];
        ++w;
    }
    quire_set_memory_count(table, kept);
    const auto renumbered = [&](std::int32_t index) { return kept_below[index]; };

    // Runs: when only the last records went no run used them, and only the
    // terminator, which names a record without using it, can name one.
    quire_memory_ref runs = document->style_runs;
    const std::int32_t run_count = quire_get_memory_count(runs);
    auto* run = reinterpret_cast<quire_run*>(quire_memory_data(runs));
    // When even the lowest removed index is not below the number kept, all removals were at the
    // end. Of five records, removing 3 and 4 qualifies, while removing 1 and 4 does not.
    const bool only_last = removed.front() >= kept;
    if (!only_last)
        document->runs_examined += run_count;
    for (std::int32_t i = only_last ? std::max(run_count - 1, 0) : 0; i < run_count; ++i) {
        std::uint16_t& index = run[i].index;
        if (index == kQuireNoRecord)
            continue;
        // The inner limit keeps a stray index inside the map. The outer one catches an index that
        // named a removed last record: with record 4 of five gone it maps to 4, which no longer
        // exists, and becomes 3.
        index = static_cast<std::uint16_t>(
            std::min(renumbered(std::min<std::int32_t>(index, count)), std::max(kept - 1, 0)));
    }
#ifndef NDEBUG
    for (std::int32_t i = 0; i < run_count; ++i)
        assert(run[i].index == kQuireNoRecord || run[i].index < kept);
#endif
    styles = Records<quire_style_info>(table);
    // Companion indexes are inside the kept records themselves and need the same mapping. The
    // bound includes count because the map has one entry more than the table had records.
    for (std::int32_t k = 0; k < kept; ++k)
        if (styles[k].styles[kQuireSmallCaps] && styles[k].small_caps_style >= 0 &&
            styles[k].small_caps_style <= count)
            styles[k].small_caps_style = renumbered(styles[k].small_caps_style);
    // Links are renumbered one removal at a time, from the highest down, so the indexes still to
    // come are not shifted by those already handled.
    for (auto i = removed.rbegin(); i != removed.rend(); ++i)
        quire_renumber_link_styles(document, *i);
    const auto map_document_style = [&](std::uint16_t& index) {
        if (index != kQuireNoRecord && index <= count)
            index = static_cast<std::uint16_t>(renumbered(index));
    };
    map_document_style(document->insertion_style);
    map_document_style(document->default_style);
    // A held style that was removed becomes no record, not the next one kept, so nobody goes on
    // with an unrelated format.
    if (document->held_style != kQuireNoRecord &&
        std::binary_search(removed.begin(), removed.end(), document->held_style))
        document->held_style = kQuireNoRecord;
    else
        map_document_style(document->held_style);
    quire_compact_memory(table);
}

// Removes the unused records one at a time, renumbering the paragraph runs after each. The index
// stays put after a removal because the next record has moved into its place.
void quire_remove_unused_pars(quire_document* document)
{
    quire_memory_ref table = document->par_table;
    std::int32_t i = 0;
    while (i < quire_get_memory_count(table)) {
        par_info* pars = Records<par_info>(table);
        if (pars[i].used_ctr != 0) {
            ++i;
            continue;
        }
        // Copied before the procedure runs and the record is deleted.
        par_info gone = pars[i];
        gone.procs.delete_par(document->self, document->globals, kQuireVerbRecordRemoved, table,
                              &gone);
        quire_delete_records(table, i, 1);
        RenumberRunsAfterRemoval(document, document->par_runs, i, quire_get_memory_count(table));
    }
    quire_compact_memory(table);
}

// Chooses the field list by kind. Mode 0 narrows the mask and mode 1 widens it, as MaskComparer
// does.
void quire_compare_masked(const void* a, const void* b, void* mask, std::int32_t kind,
                          std::int16_t mode)
{
    MaskComparer comparer(a, b, mask, mode);
    switch (kind) {
    case kQuireStyleKind:
        CompareStyles(comparer);
        break;
    case kQuireParKind:
        ComparePars(comparer);
        break;
    case kQuireFontKind:
        CompareFonts(comparer, static_cast<const quire_font_info*>(a),
                     static_cast<const quire_font_info*>(b));
        break;
    default:
        // A negative kind stands for a plain block of 32-bit values of that many bytes: -16
        // compares four of them. Bytes left over after the last whole value are not compared, and
        // other unknown kinds leave the mask alone.
        if (kind < 0)
            comparer.Fields<std::int32_t>(0, static_cast<std::size_t>((-kind & 0x7FFF) / 4));
        break;
    }
}

// Copies the units under the mask and reports whether the destination really changed, so equal
// values do not count as a change. Callers pass the size of the identity to keep use counts and
// maintenance bits out.
bool quire_apply_masked(void* destination, const void* source, const void* mask,
                        std::int32_t byte_length)
{
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    const auto* m = static_cast<const unsigned char*>(mask);
    bool changed = false;
    std::int32_t at = 0;
    // Four 16-bit units at a time: a unit is taken whole when any bit of its
    // mask is set.
    constexpr std::uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFull;
    constexpr std::uint64_t kHigh = 0x8000800080008000ull;
    for (; at + 8 <= byte_length; at += 8) {
        std::uint64_t word_mask;
        std::memcpy(&word_mask, m + at, 8);
        if (!word_mask)
            continue;
        // Marks the top bit of each 16-bit unit whose mask is not zero. For 0x0001 the sum is
        // 0x8000, for 0x8000 the mask itself brings the bit, and for 0 the sum 0x7FFF lacks it.
        // The largest sum is 0xFFFE, so no carry reaches the next unit.
        const std::uint64_t set = (((word_mask & kLow15) + kLow15) | word_mask) & kHigh;
        // Spreads each mark over its whole unit: 0x8000 becomes 1 and then 0xFFFF.
        const std::uint64_t units = (set >> 15) * 0xFFFFu;
        std::uint64_t old_word;
        std::uint64_t new_word;
        std::memcpy(&old_word, to + at, 8);
        std::memcpy(&new_word, from + at, 8);
        const std::uint64_t merged = (old_word & ~units) | (new_word & units);
        if (merged != old_word) {
            std::memcpy(to + at, &merged, 8);
            changed = true;
        }
    }
    // Takes the units that do not fill eight bytes. A length of 14 means one round above and three
    // here; an odd last byte is not copied.
    for (; at + 1 < byte_length; at += 2) {
        std::uint16_t unit_mask;
        std::memcpy(&unit_mask, m + at, 2);
        if (!unit_mask)
            continue;
        if (std::memcmp(to + at, from + at, 2) != 0) {
            std::memcpy(to + at, from + at, 2);
            changed = true;
        }
    }
    return changed;
}

// With a pattern, tells whether all units under the mask equal it; a null mask covers everything.
// Without a pattern the question changes to whether any unit under the mask is not zero, and the
// extra and_mask is not used.
bool quire_match_masked(const void* record, const void* pattern, const void* mask,
                        const void* and_mask, std::int32_t byte_length)
{
    const auto Unit = [](const void* base, std::int32_t at) {
        std::uint16_t unit;
        std::memcpy(&unit, static_cast<const unsigned char*>(base) + at, 2);
        return unit;
    };
    for (std::int32_t at = 0; at + 1 < byte_length; at += 2) {
        const bool under_mask = !mask || Unit(mask, at) != 0;
        if (!under_mask)
            continue;
        std::uint16_t unit = Unit(record, at);
        if (!pattern) {
            if (unit)
                return true;
            continue;
        }
        if (and_mask)
            unit &= Unit(and_mask, at);
        if (unit != Unit(pattern, at))
            return false;
    }
    // Reached when no unit decided: a pattern has then matched throughout, while without one
    // nothing but zeros was found.
    return pattern != nullptr;
}

void quire_init_font_mask(quire_font_info* font, std::uint8_t value)
{
    std::memset(static_cast<void*>(font), value, sizeof *font);
}

// Fills the whole record, bookkeeping included, so 0xFF selects every field and 0 none. Code that
// applies the mask limits it by the length it passes.
void quire_init_style_mask(quire_style_info* style, std::uint8_t value)
{
    std::memset(static_cast<void*>(style), value, sizeof *style);
}

void quire_init_info_mask(par_info* par, std::uint8_t value)
{
    std::memset(static_cast<void*>(par), value, sizeof *par);
}

// Reduces each style entry to on or off. Values are lost: an entry of 75 comes back from
// quire_bits_to_mask as -1.
std::uint32_t quire_mask_to_bits(const quire_style_info* style)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 32; ++i)
        if (style->styles[i])
            bits |= 1u << i;
    return bits;
}

void quire_bits_to_mask(std::uint32_t bits, quire_style_info* style)
{
    for (int i = 0; i < 32; ++i)
        style->styles[i] = (bits & (1u << i)) ? -1 : 0;
}

// Compares the name (which 0) or the alternative name by length and bytes, each read in the form
// its own font's flag gives. Upper and lower case count as different.
bool quire_equal_font_names(const quire_font_info* a, const quire_font_info* b, std::int16_t which)
{
    const std::uint16_t flag = which == 0 ? kQuireFontNameIsC : kQuireAltNameIsC;
    const auto [length_a, bytes_a] =
        NameOf(which == 0 ? a->name : a->alt_name, (a->font_flags & flag) != 0);
    const auto [length_b, bytes_b] =
        NameOf(which == 0 ? b->name : b->alt_name, (b->font_flags & flag) != 0);
    return length_a == length_b && std::memcmp(bytes_a, bytes_b, length_a) == 0;
}

void quire_normalize_font_names(quire_font_info* font)
{
    const auto Normalize = [](std::uint8_t* name) {
        // One byte longer than the name, so a name that fills all 64 bytes still ends in a zero.
        std::uint8_t c_form[65] = {};
        std::memcpy(c_form, name, 64);
        quire_c_to_pascal(c_form, name);
    };
    if (font->font_flags & kQuireFontNameIsC)
        Normalize(font->name);
    if (font->font_flags & kQuireAltNameIsC)
        Normalize(font->alt_name);
    // The flags must go once the names are converted; a second call would otherwise take the
    // length byte for the first character.
    font->font_flags &= static_cast<std::uint16_t>(~(kQuireFontNameIsC | kQuireAltNameIsC));
}

std::int32_t quire_text_length(const std::uint8_t* text)
{
    return static_cast<std::int32_t>(std::strlen(reinterpret_cast<const char*>(text)));
}

// Works in place too, since the length is read first and the move allows overlap. The target needs
// room for the length plus the final zero.
void quire_pascal_to_c(const std::uint8_t* pascal, std::uint8_t* c)
{
    const std::uint8_t length = pascal[0];
    std::memmove(c, pascal + 1, length);
    c[length] = 0;
}

// Cuts the text to 63 characters so that it fits a 64-byte name with its length. The length is
// written after the move, because in place it overwrites the first character.
void quire_c_to_pascal(const std::uint8_t* c, std::uint8_t* pascal)
{
    const std::int32_t length = std::min(quire_text_length(c), 63);
    std::memmove(pascal + 1, c, length);
    pascal[0] = static_cast<std::uint8_t>(length);
}

// Gathers the line decorations of a style into bits. With flag 0x1000, entry 8 no longer gives bit
// 4; it gives 8, and only if no other decoration is set. Entry 8 alone thus yields 8 with the
// flag, and together with entry 7 yields 1.
std::uint32_t quire_decoration_bits(const quire_style_info* style)
{
    const bool underline_too = (style->style_flags & 0x1000) != 0;
    std::uint32_t bits = 0;
    if (style->styles[7])
        bits |= 1;
    if (style->styles[9])
        bits |= 2;
    if (style->styles[8] && !underline_too)
        bits |= 4;
    if (style->styles[18])
        bits |= 0x10;
    if (!bits && underline_too && (style->styles[kQuireUnderline] || style->styles[8]))
        bits = 8;
    return bits;
}

// Gives whole points, fractions cut. The relative size counts in twelfths, so 24 points with an
// entry of 6 give 12, and an entry of 0 means no scaling.
std::int32_t quire_effective_point_size(const quire_style_info* style)
{
    quire_fixed size = style->point_size ? style->point_size : kTwelvePoints;
    if (const std::int16_t twelfths = style->styles[kQuireRelativeSize])
        size = quire_fixed_multiply(size, quire_fixed_ratio(twelfths, 12));
    return size >> 16;
}

// Sets the first three background words to full value and leaves the fourth alone, as it does all
// fields not named here.
void quire_init_default_style(quire_globals*, quire_style_info* style)
{
    for (int i = 0; i < 3; ++i)
        style->bg_color[i] = 0xFFFF;
    style->point_size = kTwelvePoints;
    style->face_bits = 0;
    style->long16 = 0;
}

void quire_init_default_tab_space(quire_globals* globals, par_info* par)
{
    par->def_tab_space = globals->limits[kQuireDefaultTabSpace];
}

void quire_scale_style(quire_document*, quire_style_info* style, std::int16_t numerator,
                       std::int16_t denominator)
{
    // Packs the ratio into one long, numerator in the high half: 3 to 2 becomes 0x00030002. The
    // unsigned casts keep a negative denominator from spilling into the numerator.
    const std::int32_t factor = static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(numerator)) << 16) |
        static_cast<std::uint16_t>(denominator));
    for (std::int32_t& value : style->longs18)
        quire_scale_value(factor, 0, &value);
    quire_scale_value(factor, 0, &style->longs19[0]);
    quire_scale_value(factor, 0, &style->longs19[1]);
}

void quire_scale_par(quire_document* document, par_info* par, std::int16_t numerator,
                     std::int16_t denominator)
{
    const std::int32_t factor = static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(numerator)) << 16) |
        static_cast<std::uint16_t>(denominator));
    const std::int32_t origin = document->device.origin.h;
    // Indents are scaled relative to the device origin; the distances below have no position and
    // use 0.
    quire_scale_value(factor, origin, &par->indents.left_indent);
    quire_scale_value(factor, origin, &par->indents.right_indent);
    quire_scale_value(factor, origin, &par->indents.first_indent);
    for (std::int32_t* value :
         {&par->top_extra, &par->bot_extra, &par->left_extra, &par->right_extra,
          &par->def_tab_space, &par->leading_extra, &par->leading_fixed, &par->leading_variable})
        quire_scale_value(factor, 0, value);
    // All entries are scaled, not just the first num_tabs.
    for (tab_stop& tab : par->tabs)
        quire_scale_value(factor, 0, &tab.position);
}

// Returns 1 when it changed the style. While the document hides hidden text, typing in a hidden
// style would not show, so the entry is switched off.
std::int32_t quire_default_adjust_insertion_style(quire_document_ref document,
                                                  quire_style_info* style, std::int32_t)
{
    StLockedDocument locked(document);
    if ((locked->attributes & kQuireHideText) && style->styles[kQuireHidden]) {
        style->styles[kQuireHidden] = 0;
        return 1;
    }
    return 0;
}

// Even-length input that begins with a byte order mark is copied as 16-bit units, mark included
// and bytes not swapped; other input is widened byte by byte. A null destination asks for the
// count, but without a mark the answer is 0.
std::int32_t quire_default_bytes_to_chars(const std::uint8_t* bytes, std::uint16_t* destination,
                                          std::int32_t length)
{
    if (length >= 2 && length % 2 == 0) {
        std::uint16_t mark;
        std::memcpy(&mark, bytes, 2);
        if (mark == 0xFEFF || mark == 0xFFFE) {
            if (destination)
                std::memcpy(destination, bytes, length);
            return length / 2;
        }
    }
    if (!destination)
        return 0;
    for (std::int32_t i = 0; i < length; ++i)
        destination[i] = bytes[i];
    return length;
}

std::int32_t quire_default_chars_to_bytes(const std::uint16_t* chars, std::uint8_t* destination,
                                          std::int32_t length)
{
    std::int32_t at = 0;
    bool high = false;
    if (length > 0 && (chars[0] == 0xFEFF || chars[0] == 0xFFFE)) {
        high = chars[0] == 0xFEFF;
        // Steps over the mark, which is not written: five units that begin with one give four
        // bytes.
        at = 1;
    }
    std::int32_t written = 0;
    for (; at < length; ++at) {
        const std::uint16_t unit = chars[at];
        destination[written++] = static_cast<std::uint8_t>(high ? unit >> 8 : unit & 0xFF);
    }
    return written;
}

void quire_fill_default_style_procs(quire_style_procs* procs)
{
    // Slots 0, 1, 2, 4 and 5 are the measuring and drawing layer's, which
    // installs them over these.
    procs->transform_text = quire_default_transform_text;
    // Append and the cleaning pass call duplicate and the delete procedure without testing for
    // null, so these slots must be filled.
    procs->duplicate = quire_default_duplicate;
    procs->delete_style = quire_default_delete_record;
    procs->alter_style = quire_default_alter_style;
    procs->prepare_save = quire_default_prepare_save;
    procs->undo_hook = quire_default_undo_hook;
    procs->redo_hook = quire_default_undo_hook;
    procs->adjust_insertion_style = quire_default_adjust_insertion_style;
    procs->track_hook = quire_default_track_hook;
    procs->range_hook = quire_default_range_hook;
    procs->bytes_to_chars = quire_default_bytes_to_chars;
    procs->chars_to_bytes = quire_default_chars_to_bytes;
}

void quire_fill_default_par_procs(pg_par_hooks* procs)
{
    // tab_draw is the drawing layer's.
    procs->tab_width = quire_tab_width;
    procs->line_glitter = quire_default_line_glitter;
    procs->duplicate = quire_default_duplicate;
    procs->delete_par = quire_default_delete_record;
    procs->alter_par = quire_default_alter_par;
    // May stay null, because quire_change_par_sheet tests it before the call.
    procs->alter_offspring = nullptr;
}
