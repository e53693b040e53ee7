/*
 * Reads and changes style, font and paragraph attributes, which runs hold as indexes into the
 * document's record tables. Reads go through Read, which settles the ranges and walks their runs
 * with a callback that compares each record with the answer and its mask. Changes go through
 * ChangeRanges, whose run procs copy a run's record, alter the copy, add it to the table and
 * answer the index the run is to hold. Style changes that cover no characters go to the insertion
 * style instead. A font change is a style change whose font_index is first obtained by adding the
 * font to the font table.
 */
#include "QuireAttributes.h"

#include "QuireChangeInfo.h"
#include "QuireDeletion.h"
#include "QuireDrawing.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuireRecordAccess.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace {

// Passed as the verb with each style or paragraph record added here.
constexpr std::int16_t kAttributesChangeVerb = 9;
constexpr std::int16_t kAttributesCaretHide = 4;
constexpr std::int16_t kAttributesCaretShow = 3;

// Copies the ranges out, so that Read can dispose of the list and still walk them. A null list
// gives an empty vector.
std::vector<quire_text_range> TakeRanges(quire_memory_ref list)
{
    if (!list)
        return {};
    const auto* first = quire_records_of<quire_text_range>(list);
    return {first, first + quire_get_memory_count(list)};
}

// A style change over only empty ranges works on the insertion style, as
// with no ranges at all.
quire_memory_ref StyleRanges(quire_document_ref ref, const std::int32_t* range)
{
    quire_memory_ref list = quire_get_range_list(ref, range, false, true);
    if (!list)
        return nullptr;
    // One range with characters is enough to keep the whole list; ChangeRanges passes over the
    // empty ranges in it.
    for (const quire_text_range& r : TakeRanges(list))
        if (r.start != r.end)
            return list;
    // The caller sees only null and could not dispose of the list itself.
    quire_dispose_memory(list);
    return nullptr;
}

// The caret's place: the first selection record's offset, clamped to 0..text_size so that it can
// index the text even when the record lies past the end.
std::int32_t InsertionOffset(const quire_document* d)
{
    const auto* records = quire_records_of<quire_selection_record>(d->selections);
    return std::clamp(records[0].offset, 0, d->text_size);
}

// Calls the caret hook between two device_proc calls, 0 before it and 1 after it. Without a caret
// hook nothing is called, and the device hook is optional.
void CaretBracket(quire_document* d, std::int16_t verb)
{
    if (!d->hooks.caret)
        return;
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 0, &d->device);
    d->hooks.caret(d->self, verb);
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 1, &d->device);
}

// A negative font_index falls back to font 0, so the table is not read at a negative index.
quire_font_info FontOfStyle(quire_document* d, const quire_style_info& style)
{
    quire_font_info font{};
    quire_get_record(d->font_table, std::max<std::int32_t>(style.font_index, 0), &font);
    return font;
}

// Changes only the caller's copy of the font. The record in font_table keeps its own name.
void AnswerAltName(quire_font_info* font)
{
    if (font->font_flags & kQuireFontAnswersAlt)
        std::memcpy(font->name, font->alt_name, sizeof font->name);
}

// Reading walks every run of the ranges and keeps the mask in step.
struct ReadContext
{
    // Held locked by Read for as long as the walk lasts; the callbacks use its tables directly.
    quire_document* document;
    void* out;
    void* mask;
    // Tells quire_compare_masked which kind of record out and mask are.
    std::int32_t kind;
    bool accumulate;
    // True until the current range's first run has been taken. Read sets it again before each
    // range, and CompareRecord clears it.
    bool first_of_range;
};

// Works in two directions. When accumulating, out holds the caller's values and is not written;
// the mask starts at zero and gains the fields that match. Otherwise a range's first run is copied
// to out, and each later run takes from the mask, which starts full, the fields in which it
// differs. For runs A then B, A is copied and B is compared with it.
void CompareRecord(ReadContext* c, const void* record, std::size_t size)
{
    if (c->accumulate) {
        quire_compare_masked(c->out, record, c->mask, c->kind, 1);
    } else if (c->first_of_range) {
        std::memcpy(c->out, record, size);
    } else {
        quire_compare_masked(c->out, record, c->mask, c->kind, 0);
    }
    c->first_of_range = false;
}

// Called by quire_walk_runs for each run. The record is copied to a local first, so out is not
// tied to the table's memory.
void ReadStyleRun(void* context, quire_run* run, std::int32_t)
{
    auto* c = static_cast<ReadContext*>(context);
    quire_style_info style{};
    quire_get_record(c->document->style_table, run->index, &style);
    CompareRecord(c, &style, sizeof style);
}

void ReadParRun(void* context, quire_run* run, std::int32_t)
{
    auto* c = static_cast<ReadContext*>(context);
    par_info par{};
    quire_get_record(c->document->par_table, run->index, &par);
    CompareRecord(c, &par, sizeof par);
}

// A run knows only its style, so the font is reached in two steps: the run's index gives the style
// record, whose font_index gives the font record.
void ReadFontRun(void* context, quire_run* run, std::int32_t)
{
    auto* c = static_cast<ReadContext*>(context);
    quire_style_info style{};
    quire_get_record(c->document->style_table, run->index, &style);
    const quire_font_info font = FontOfStyle(c->document, style);
    auto* out = static_cast<quire_font_info*>(c->out);
    auto* mask = static_cast<quire_font_info*>(c->mask);
    // Kept before CompareRecord runs, because that call clears first_of_range and the test below
    // still needs the old value.
    const bool first = c->first_of_range;
    CompareRecord(c, &font, sizeof font);
    if (c->accumulate || !first) {
        // The stored name bytes decide as well, not only the name they spell.
        const bool same = std::memcmp(out->name, font.name, sizeof font.name) == 0;
        // The name is masked as a whole, all bytes or none. Two names that share their first
        // letters would otherwise leave a mask that is part set and part clear.
        if (c->accumulate && same)
            std::memset(mask->name, 0xFF, sizeof mask->name);
        else if (!c->accumulate && !same)
            std::memset(mask->name, 0, sizeof mask->name);
    }
}

// The common frame of the three readers; answers the first offset.
std::int32_t Read(quire_document_ref ref, const std::int32_t* range, bool accumulate, void* out,
                  void* mask, std::size_t size, std::int32_t kind, quire_walk_proc proc,
                  bool paragraphs, bool* had_list)
{
    // When accumulating, out is input: it holds the values to compare with and must survive.
    if (!accumulate)
        std::memset(out, 0, size);
    // Zero lets matches add fields; all ones lets differences remove them. CompareRecord relies on
    // this start.
    std::memset(mask, accumulate ? 0 : 0xFF, size);
    // Styles are read per paragraph and run as a text is read in: the one
    // range an explicit range of characters stands for is taken as the range
    // list would hold it, without making the list.
    quire_text_range single{};
    std::vector<quire_text_range> listed;
    std::span<const quire_text_range> ranges;
    if (range && range[0] != range[1] && !paragraphs) {
        StLockedDocument d(ref);
        // Both ends are clamped before they are put in order, so a backward range such as {30, 10}
        // in a text of 20 becomes {20, 10} and then {10, 20}.
        single = {std::clamp(range[0], 0, d->text_size), std::clamp(range[1], 0, d->text_size)};
        if (single.start > single.end)
            std::swap(single.start, single.end);
        ranges = {&single, 1};
    } else {
        quire_memory_ref list = quire_get_range_list(ref, range, paragraphs, !paragraphs);
        // The copy in listed outlives the list, which is disposed of at once; ranges points into
        // that copy until the walk ends.
        listed = TakeRanges(list);
        quire_dispose_memory_or_null(list);
        ranges = listed;
    }
    StLockedDocument d(ref);
    *had_list = !ranges.empty();
    // No run is read here. The answer is just an offset, and had_list tells the style and font
    // readers to supply a record themselves.
    if (ranges.empty())
        return range ? std::clamp(range[0], 0, d->text_size) : InsertionOffset(d.Get());
    ReadContext context{d.Get(), out, mask, kind, accumulate, true};
    quire_memory_ref runs = paragraphs ? d->par_runs : d->style_runs;
    for (const quire_text_range& r : ranges) {
        context.first_of_range = true;
        quire_walk_runs(runs, &context, proc, r.start, r.end);
    }
    return ranges.front().start;
}

// The insertion style's record. With none set (a document read whose stored
// insertion style its table lacked), the style typing would take at the
// caret: the stored index is never read past the table.
bool HasInsertionStyle(const quire_document* d)
{
    return d->insertion_style != kQuireNoRecord &&
           d->insertion_style < quire_get_memory_count(d->style_table);
}

quire_style_info InsertionStyleOf(quire_document* d)
{
    // The stored index is used only if it lies inside the table; otherwise
    // quire_insertion_style_index chooses one.
    const std::uint16_t index =
        HasInsertionStyle(d) ? d->insertion_style : quire_insertion_style_index(d);
    quire_style_info style{};
    quire_get_record(d->style_table, index, &style);
    return style;
}

// The style read where there is no range list: the one at an explicit
// range's start, else the insertion style.
quire_style_info PointStyle(quire_document* d, const std::int32_t* range)
{
    quire_style_info style{};
    if (range) {
        const std::uint16_t index =
            quire_find_style_run(d, std::clamp(range[0], 0, d->text_size), nullptr)->index;
        // Releases style_runs after the search. The index has already been copied out, so the run
        // pointer is not used past this point.
        quire_unlock_memory(d->style_runs);
        quire_get_record(d->style_table, index, &style);
    } else {
        style = InsertionStyleOf(d);
    }
    return style;
}

// Whether a style record holds an embedded item.
bool CarriesEmbed(const quire_style_info& style)
{
    return style.embed_ref != nullptr;
}

// The fields a sheet application may change in a record.
quire_style_info NarrowForSheet(quire_document* d, const quire_style_info& record,
                                const quire_style_info& mask)
{
    // Starts from the caller's mask and only takes fields away, so a sheet can never change a
    // field the caller did not ask for.
    quire_style_info narrowed = mask;
    // A record with an embedded item lets through just the fields set below. Its other fields,
    // embed_ref among them, are kept from the sheet.
    if (CarriesEmbed(record)) {
        quire_style_info allowed{};
        quire_init_style_mask(&allowed, 0);
        std::memset(allowed.styles, 0xFF, sizeof allowed.styles);
        allowed.font_index = -1;
        allowed.style_sheet_id = -1;
        allowed.small_caps_style = -1;
        std::memset(allowed.fg_color, 0xFF, sizeof allowed.fg_color);
        std::memset(allowed.bg_color, 0xFF, sizeof allowed.bg_color);
        std::memset(allowed.longs19, 0xFF, sizeof allowed.longs19);
        const auto* a = reinterpret_cast<const unsigned char*>(&allowed);
        auto* n = reinterpret_cast<unsigned char*>(&narrowed);
        // Masks are bit patterns laid out like the record, so a bytewise AND leaves exactly the
        // fields both of them allow.
        for (std::size_t i = 0; i < sizeof narrowed; ++i)
            n[i] &= a[i];
        return narrowed;
    }
    // A negative id names its sheet by the positive number: -3 looks up sheet 3. Fields in which
    // the record differs from that sheet are taken out of the mask, so formatting applied over the
    // old sheet survives the new one. If the record is bold and sheet 3 is not, the new sheet
    // leaves bold alone.
    if (record.style_sheet_id < 0) {
        const quire_style_info* sheet =
            quire_find_style_sheet(d, static_cast<std::int16_t>(-record.style_sheet_id));
        if (sheet) {
            quire_style_info same{};
            quire_init_style_mask(&same, 0xFF);
            quire_compare_masked(&record, sheet, &same, kQuireStyleKind, 0);
            // Pairs with quire_find_style_sheet when it finds a sheet. The comparison must come
            // first, because it reads the sheet through the pointer.
            quire_unlock_memory(d->style_table);
            // Set after the comparison, which may have cleared it: the record's id is negative and
            // need not equal the sheet's own. Without this the run could keep its old sheet id.
            same.style_sheet_id = -1;
            const auto* s = reinterpret_cast<const unsigned char*>(&same);
            auto* n = reinterpret_cast<unsigned char*>(&narrowed);
            for (std::size_t i = 0; i < sizeof narrowed; ++i)
                n[i] &= s[i];
        }
    }
    return narrowed;
}

std::uint16_t ApplyStyleToRun(quire_change_info* change, quire_run run)
{
    StLockedDocument d(change->document);
    quire_style_info old_style{};
    quire_get_record(d->style_table, run.index, &old_style);
    // A copy for each run, because narrowing depends on that run's record and must not carry over
    // to the next one.
    quire_style_info mask = *change->style_mask;
    if (d->extended_attributes & kQuireApplyingSheet)
        mask = NarrowForSheet(d.Get(), old_style, mask);
    quire_style_info style = old_style;
    if (!quire_apply_masked(&style, change->style, &mask, sizeof(quire_style_identity)))
        return run.index;
    // ChangeRanges redraws only if this count is not zero, so it must not rise for a run that
    // stays as it was.
    change->change_count += 1;
    // The old record's hook is called before the new one is added, so it sees both, and whatever
    // it writes to style is what gets stored.
    if (old_style.procs.alter_style)
        old_style.procs.alter_style(change->document, &old_style, &style, &mask);
    // The copy carries the old record's use count and maintenance value, which do not belong to
    // the new record.
    style.used_ctr = 0;
    style.maintenance = 0;
    return quire_add_style(d.Get(), nullptr, kAttributesChangeVerb, &style);
}

// Keeps the bits in and_flags, then sets those in or_flags: flags 0110 with and 1100 and or 0001
// give 0101. The alter_style hook is not called for flag changes.
std::uint16_t SetFlagsOfRun(quire_change_info* change, quire_run run)
{
    StLockedDocument d(change->document);
    quire_style_info style{};
    quire_get_record(d->style_table, run.index, &style);
    const std::uint32_t flags = (style.style_flags & change->and_flags) | change->or_flags;
    if (flags == style.style_flags)
        return run.index;
    change->change_count += 1;
    style.style_flags = flags;
    style.used_ctr = 0;
    style.maintenance = 0;
    return quire_add_style(d.Get(), nullptr, kAttributesChangeVerb, &style);
}

// The paragraph counterpart of ApplyStyleToRun, working on par_table. The mask is used as given,
// without narrowing, and the hook gets the shared mask itself.
std::uint16_t ApplyParToRun(quire_change_info* change, quire_run run)
{
    StLockedDocument d(change->document);
    par_info old_par{};
    quire_get_record(d->par_table, run.index, &old_par);
    par_info par = old_par;
    if (!quire_apply_masked(&par, change->par, change->par_mask, sizeof(par_identity)))
        return run.index;
    change->change_count += 1;
    if (old_par.procs.alter_par)
        old_par.procs.alter_par(change->document, &old_par, &par, change->par_mask);
    par.used_ctr = 0;
    par.maintenance = 0;
    return quire_add_par(d.Get(), nullptr, kAttributesChangeVerb, &par);
}

// Changes the runs of every range with proc, then cleans and invalidates.
void ChangeRanges(quire_document_ref ref, quire_memory_ref list, quire_change_info* change,
                  quire_run_proc proc, bool paragraphs, std::int16_t draw_mode)
{
    // The list must hold at least one range, since the first one seeds the bounds below. The list
    // itself stays in use until it is handed to quire_finish_run_change.
    const std::vector<quire_text_range> ranges = TakeRanges(list);
    change->lowest_start = ranges.front().start;
    change->highest_end = ranges.front().end;
    for (const quire_text_range& r : ranges) {
        // The bounds span all the ranges, gaps and skipped empty ones included: {5, 9} and {20,
        // 30} give 5 to 30, which is the stretch redrawn.
        change->lowest_start = std::min(change->lowest_start, r.start);
        change->highest_end = std::max(change->highest_end, r.end);
        quire_memory_ref runs = nullptr;
        {
            StLockedDocument d(ref);
            // An empty range changes nothing but the empty last paragraph:
            // at a run's start it would take the whole run.
            if (r.start == r.end && !(paragraphs && r.start == d->text_size))
                continue;
            runs = paragraphs ? d->par_runs : d->style_runs;
        }
        // Called after the scope above has released its lock; each run proc locks the document for
        // itself.
        quire_change_runs(runs, change, proc, r.start, r.end);
    }
    quire_finish_run_change(ref, change, list, true, draw_mode);
    // quire_finish_run_change runs even if nothing changed, but the redraw does not.
    if (change->change_count) {
        StLockedDocument d(ref);
        quire_redraw_text(d.Get(), change->lowest_start, change->highest_end, draw_mode);
    }
}

// An empty document's first run follows its insertion style, so that what is
// typed first and the empty text's layout take it.
void FirstRunTakesInsertionStyle(quire_document* d, std::int16_t draw_mode)
{
    if (!HasInsertionStyle(d))
        return;
    quire_style_info style = InsertionStyleOf(d);
    // Text, an embedded item or a style with char_bytes keeps the runs as they are.
    if (d->text_size != 0 || CarriesEmbed(style) || style.char_bytes != 0)
        return;
    auto* runs = quire_records_of<quire_run>(d->style_runs);
    const std::int32_t count = quire_get_memory_count(d->style_runs);
    for (std::int32_t i = 0; i < count; ++i) {
        if (runs[i].index == d->insertion_style)
            continue;
        // Moves the use from the old style to the new one. It must come before the assignment
        // below, which loses the old index.
        quire_change_run_use(d->style_table, true, runs[i].index, d->insertion_style);
        runs[i].index = d->insertion_style;
    }
    quire_clean_document_runs(d, true, false);
    // The caret is bracketed only when drawing is wanted and there is no selection.
    const bool caret = draw_mode != 0 && d->selection_count == 0;
    if (caret)
        CaretBracket(d, kAttributesCaretHide);
    // The block at offset 0 is marked before its lines are built again, and text_blocks is
    // unlocked before that call.
    quire_find_text_block(d, 0, nullptr, false)->flags |= kQuireBlockNew;
    quire_unlock_memory(d->text_blocks);
    quire_build_lines_at(d->self, 0, true);
    if (caret)
        CaretBracket(d, kAttributesCaretShow);
}

// Changes the style that typing will take. Runs are left alone, except in an empty document.
void ApplyAtInsertionPoint(quire_document_ref ref, const std::int32_t* range,
                           const quire_style_info* given, const quire_style_info* mask,
                           std::int16_t draw_mode)
{
    StLockedDocument d(ref);
    const std::int32_t insertion = InsertionOffset(d.Get());
    // An explicit range counts only if it starts at the caret. With the caret at 12, a range of
    // {5, 5} changes nothing.
    if (range && std::clamp(range[0], 0, d->text_size) != insertion)
        return;
    quire_style_info style = InsertionStyleOf(d.Get());
    quire_apply_masked(&style, given, mask, sizeof(quire_style_identity));
    // The hook gets the merged style before it is added, so its adjustments become part of the
    // insertion style.
    if (style.procs.adjust_insertion_style)
        style.procs.adjust_insertion_style(ref, &style, insertion);
    style.used_ctr = 0;
    style.maintenance = 0;
    d->insertion_style = quire_add_style(d.Get(), nullptr, kAttributesChangeVerb, &style);
    FirstRunTakesInsertionStyle(d.Get(), draw_mode);
}

// The font record a font change asks for, built on the document's font 0.
quire_font_info BuildFont(quire_document* d, const quire_font_info* font,
                          const quire_font_info* mask, bool mark_named)
{
    quire_font_info built{};
    quire_get_record(d->font_table, 0, &built);
    // The first byte of the mask's name decides for the whole name.
    const bool named = mask->name[0] != 0;
    quire_font_info masked = *mask;
    // Both names are taken out of the mask because they are set separately below, as whole arrays
    // and not bit by bit.
    std::memset(masked.name, 0, sizeof masked.name);
    std::memset(masked.alt_name, 0, sizeof masked.alt_name);
    quire_apply_masked(&built, font, &masked, sizeof built);
    // A name that was not asked for is zeroed, not inherited from font 0. The alternate name is
    // taken from the caller whatever the mask says.
    if (named)
        std::memcpy(built.name, font->name, sizeof built.name);
    else
        std::memset(built.name, 0, sizeof built.name);
    std::memcpy(built.alt_name, font->alt_name, sizeof built.alt_name);
    if (named && mark_named)
        built.font_flags |= 0x0004;
    return built;
}

// Joins the two font setters. Unless both style and style_mask are given, the mask is empty apart
// from font_index, so only the font changes.
void SetFont(quire_document_ref ref, const std::int32_t* range, const quire_style_info* style,
             const quire_style_info* style_mask, const quire_font_info* font,
             const quire_font_info* font_mask, std::int16_t draw_mode)
{
    quire_style_info applied{};
    quire_style_info mask{};
    quire_init_style_mask(&mask, 0);
    if (style && style_mask) {
        applied = *style;
        mask = *style_mask;
    }
    {
        StLockedDocument d(ref);
        const quire_font_info built = BuildFont(d.Get(), font, font_mask, style != nullptr);
        // The font must be in the table before the style change, because styles refer to fonts by
        // index.
        applied.font_index = quire_add_font(d.Get(), &built);
    }
    // Set after the caller's mask is copied, so the font is applied whatever that mask held for
    // font_index.
    mask.font_index = -1;
    quire_apply_style_info(ref, range, &applied, &mask, draw_mode);
}

} // namespace

// Answers the offset of the first range, or the caret or the clamped start where there is none.
std::int32_t quire_get_style_info(quire_document_ref ref, const std::int32_t* range,
                                  bool accumulate, quire_style_info* out, quire_style_info* mask)
{
    bool had_list = false;
    const std::int32_t answer = Read(ref, range, accumulate, out, mask, sizeof *out,
                                     kQuireStyleKind, ReadStyleRun, false, &had_list);
    if (had_list)
        return answer;
    StLockedDocument d(ref);
    const quire_style_info style = PointStyle(d.Get(), range);
    // The single style found is treated like one run: it is compared with the caller's values when
    // accumulating, else copied out with the mask left full.
    if (accumulate)
        quire_compare_masked(&style, out, mask, kQuireStyleKind, 1);
    else
        *out = style;
    return answer;
}

std::int32_t quire_get_font_info(quire_document_ref ref, const std::int32_t* range, bool accumulate,
                                 quire_font_info* out, quire_font_info* mask)
{
    bool had_list = false;
    const std::int32_t answer = Read(ref, range, accumulate, out, mask, sizeof *out, kQuireFontKind,
                                     ReadFontRun, false, &had_list);
    if (had_list) {
        // Done after the walk, because ReadFontRun compares the stored names of the runs.
        AnswerAltName(out);
        return answer;
    }
    StLockedDocument d(ref);
    quire_style_info style = InsertionStyleOf(d.Get());
    quire_font_info font = FontOfStyle(d.Get(), style);
    AnswerAltName(&font);
    if (accumulate) {
        quire_compare_masked(&font, out, mask, kQuireFontKind, 1);
        if (std::memcmp(font.name, out->name, sizeof font.name) == 0)
            std::memset(mask->name, 0xFF, sizeof mask->name);
    } else {
        *out = font;
    }
    return answer;
}

// Walks whole paragraphs through par_runs. Unlike the style and font readers, it has no insertion
// style to fall back on.
std::int32_t quire_get_par_info(quire_document_ref ref, const std::int32_t* range, bool accumulate,
                                par_info* out, par_info* mask)
{
    bool had_list = false;
    return Read(ref, range, accumulate, out, mask, sizeof *out, kQuireParKind, ReadParRun, true,
                &had_list);
}

void quire_set_style_info(quire_document_ref ref, const std::int32_t* range,
                          const quire_style_info* style, const quire_style_info* mask,
                          std::int16_t draw_mode)
{
    // Clears font_index in a copy of the mask, so a caller's raw index cannot reach the records.
    // Fonts change through SetFont, which obtains a valid index first and calls
    // quire_apply_style_info directly.
    quire_style_info protected_mask = *mask;
    protected_mask.font_index = 0;
    quire_apply_style_info(ref, range, style, &protected_mask, draw_mode);
}

void quire_apply_style_info(quire_document_ref ref, const std::int32_t* range,
                            const quire_style_info* style, const quire_style_info* mask,
                            std::int16_t draw_mode)
{
    quire_memory_ref list = StyleRanges(ref, range);
    if (!list) {
        ApplyAtInsertionPoint(ref, range, style, mask, draw_mode);
        return;
    }
    // The change record points at these locals, which last until ChangeRanges has returned.
    quire_style_info given = *style;
    quire_style_info given_mask = *mask;
    quire_change_info change{};
    change.document = ref;
    change.style = &given;
    change.style_mask = &given_mask;
    ChangeRanges(ref, list, &change, ApplyStyleToRun, false, draw_mode);
}

void quire_set_font_info(quire_document_ref ref, const std::int32_t* range,
                         const quire_font_info* font, const quire_font_info* font_mask,
                         std::int16_t draw_mode)
{
    SetFont(ref, range, nullptr, nullptr, font, font_mask, draw_mode);
}

void quire_set_style_and_font(quire_document_ref ref, const std::int32_t* range,
                              const quire_style_info* style, const quire_style_info* style_mask,
                              const quire_font_info* font, const quire_font_info* font_mask,
                              std::int16_t draw_mode)
{
    SetFont(ref, range, style, style_mask, font, font_mask, draw_mode);
}

// One call can clear and set bits. To clear 0x4 and nothing else, pass 0xFFFFFFFB and 0; to set
// it, pass 0xFFFFFFFF and 0x4.
void quire_set_style_flags(quire_document_ref ref, const std::int32_t* range,
                           std::uint32_t and_mask, std::uint32_t or_bits, std::int16_t draw_mode)
{
    quire_memory_ref list = StyleRanges(ref, range);
    if (!list) {
        StLockedDocument d(ref);
        quire_style_info style = InsertionStyleOf(d.Get());
        style.style_flags = (style.style_flags & and_mask) | or_bits;
        style.used_ctr = 0;
        style.maintenance = 0;
        d->insertion_style = quire_add_style(d.Get(), nullptr, kAttributesChangeVerb, &style);
        return;
    }
    // SetFlagsOfRun takes its values from and_flags and or_flags and does not read this record.
    quire_style_info unused{};
    quire_change_info change{};
    change.document = ref;
    change.style = &unused;
    change.and_flags = and_mask;
    change.or_flags = or_bits;
    ChangeRanges(ref, list, &change, SetFlagsOfRun, false, draw_mode);
}

void quire_set_par_info(quire_document_ref ref, const std::int32_t* range, const par_info* par,
                        const par_info* mask, std::int16_t draw_mode)
{
    if (draw_mode != 0) {
        StLockedDocument d(ref);
        CaretBracket(d.Get(), kAttributesCaretHide);
    }
    // Empty ranges are kept in this list, since ChangeRanges lets one at the very end of the text
    // change the empty last paragraph.
    quire_memory_ref list = quire_get_range_list(ref, range, true, false);
    if (!list)
        return;
    par_info given = *par;
    par_info given_mask = *mask;
    quire_change_info change{};
    change.document = ref;
    change.par = &given;
    change.par_mask = &given_mask;
    ChangeRanges(ref, list, &change, ApplyParToRun, true, draw_mode);
}

// Wraps the indents in a paragraph record whose mask is zero everywhere else, so the other
// paragraph fields stay as they are.
void quire_set_indents(quire_document_ref ref, const std::int32_t* range, const pg_indents* indents,
                       const pg_indents* mask, std::int16_t draw_mode)
{
    par_info par{};
    par_info par_mask{};
    quire_init_info_mask(&par_mask, 0);
    par.indents = *indents;
    par_mask.indents = *mask;
    quire_set_par_info(ref, range, &par, &par_mask, draw_mode);
}

void quire_get_indents(quire_document_ref ref, const std::int32_t* range, pg_indents* out,
                       pg_indents* mask_out, std::int32_t* left_edge, std::int32_t* right_edge)
{
    par_info par{};
    par_info mask{};
    // The offset answered is the start of the first range; the edges below belong to the line at
    // that offset.
    const std::int32_t offset = quire_get_par_info(ref, range, false, &par, &mask);
    *out = par.indents;
    if (mask_out)
        *mask_out = mask.indents;
    // The container is looked up only if an edge is wanted. Both edge pointers and mask_out may be
    // null, but out may not.
    if (left_edge || right_edge) {
        quire_rect container{};
        quire_get_line_container_rect(ref, offset, 0, &container);
        if (left_edge)
            *left_edge = container.left;
        if (right_edge)
            *right_edge = container.right;
    }
}

// A draw_mode of 0 draws nothing, 1 is passed on as 5, and other values go through unchanged.
void quire_redraw_text(quire_document* d, std::int32_t start, std::int32_t end,
                       std::int16_t draw_mode)
{
    if (draw_mode == 0)
        return;
    quire_update_text(d, nullptr, start, end, nullptr, nullptr, draw_mode == 1 ? 5 : draw_mode, 1);
}
