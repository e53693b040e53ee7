/*
 * Manages style and paragraph sheets, which live as ordinary records in the document's style and
 * paragraph tables. The sign of the id tells a definition (positive) from a record derived from it
 * (negative), and zero means no sheet. The templates at the top do the searching and counting for
 * both tables, and the public functions mostly choose the record type. Changing a sheet rewrites
 * the definition, carries the new values into the derived records, then invalidates and redraws
 * the text that uses it. Code that may append to a table has to fetch its record pointers again
 * afterwards.
 */
#include "QuireStyleSheets.h"

#include "QuireAttributes.h"
#include "QuireMemory.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelection.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Handed down through the add calls to the new record's duplicate procedure, as is the verb below.
constexpr std::int16_t kAddSheetVerb = 8;
constexpr std::int16_t kStyleSheetChangeVerb = 9;

// Maps a record type to its table. The primary template has no body, so a helper instantiated for
// another record type does not link.
template <typename Record> quire_memory_ref StyleTableOf(quire_document* d);
template <> quire_memory_ref StyleTableOf<quire_style_info>(quire_document* d)
{
    return d->style_table;
}
template <> quire_memory_ref StyleTableOf<par_info>(quire_document* d)
{
    return d->par_table;
}

// Sheet ids compare as 16-bit values.
std::int16_t IdOf(std::int32_t id)
{
    // A stored id of 65541 (0x10005) therefore counts as sheet 5.
    return static_cast<std::int16_t>(id);
}

// Counts the definitions by their positive ids, so derived records and records without a sheet are
// passed over. The highest id is 0 when there are no sheets.
template <typename Record>
std::int32_t CountSheets(quire_document_ref ref, std::int16_t* highest_out)
{
    StLockedDocument d(ref);
    quire_memory_ref table = StyleTableOf<Record>(d.Get());
    const auto* records = quire_records_of<Record>(table);
    const std::int32_t count = quire_get_memory_count(table);
    std::int32_t sheets = 0;
    std::int16_t highest = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int16_t id = IdOf(records[i].style_sheet_id);
        if (id <= 0)
            continue;
        ++sheets;
        highest = std::max(highest, id);
    }
    if (highest_out)
        *highest_out = highest;
    return sheets;
}

// The table index of the sheet with the id, or -1.
template <typename Record> std::int32_t SheetIndex(quire_document* d, std::int16_t id)
{
    // Zero would match the first record without a sheet and a negative id a derived record, so
    // neither is looked up.
    if (id <= 0)
        return -1;
    quire_memory_ref table = StyleTableOf<Record>(d);
    const auto* records = quire_records_of<Record>(table);
    const std::int32_t count = quire_get_memory_count(table);
    for (std::int32_t i = 0; i < count; ++i)
        if (IdOf(records[i].style_sheet_id) == id)
            return i;
    return -1;
}

// Copies the definition out under the lock. A null out turns the call into a test for existence,
// and an unknown id leaves out untouched.
template <typename Record> bool GetSheet(quire_document_ref ref, std::int16_t id, Record* out)
{
    StLockedDocument d(ref);
    const std::int32_t index = SheetIndex<Record>(d.Get(), id);
    if (index < 0)
        return false;
    if (out)
        quire_get_record(StyleTableOf<Record>(d.Get()), index, out);
    return true;
}

template <typename Record>
std::int16_t SheetByNumber(quire_document_ref ref, std::int32_t n, Record* out)
{
    StLockedDocument d(ref);
    quire_memory_ref table = StyleTableOf<Record>(d.Get());
    const auto* records = quire_records_of<Record>(table);
    const std::int32_t count = quire_get_memory_count(table);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int16_t id = IdOf(records[i].style_sheet_id);
        // The short circuit lets n drop only on records that are sheets. With ids 0, 3, -3, 5 and
        // n = 1, record 3 takes n to 0 and record 5 is the answer. A negative n finds nothing.
        if (id <= 0 || n-- != 0)
            continue;
        if (out)
            *out = records[i];
        return id;
    }
    return 0;
}

// Turns the definition into an ordinary record instead of deleting it, so indexes into the table
// stay valid. Derived records are not touched and keep their negated id.
template <typename Record> void RemoveSheet(quire_document_ref ref, std::int16_t id)
{
    StLockedDocument d(ref);
    const std::int32_t index = SheetIndex<Record>(d.Get(), id);
    if (index < 0)
        return;
    Record& sheet = quire_records_of<Record>(StyleTableOf<Record>(d.Get()))[index];
    // Gives back the one use a definition receives when it is appended. Once no other use remains,
    // the cleaning pass may drop the record.
    sheet.used_ctr -= 1;
    sheet.style_sheet_id = 0;
    sheet.maintenance &= ~kQuireSheetDefinition;
    d->change_counter += 1;
}

// Lets the style's own procedure work out its metrics again after a change of font, size or style
// entries. Without such a procedure the metrics stay as they are.
void InitWithFont(quire_document* d, quire_style_info* style)
{
    if (!style->procs.init_style)
        return;
    // The procedure gets a local copy of the font, and a negative font index reads the first font.
    quire_font_info font{};
    quire_get_record(d->font_table, std::max<std::int32_t>(style->font_index, 0), &font);
    style->procs.init_style(d->self, style, &font);
}

// Invalidates the text using the sheet and redraws with the draw mode.
void AfterSheetChange(quire_document_ref ref, bool paragraphs, std::int16_t id,
                      std::int16_t draw_mode)
{
    // An unused sheet gives a start that is not below the end, so nothing is invalidated. The
    // change is still counted and the redraw still asked for.
    std::int32_t range[2];
    quire_get_sheet_range(paragraphs, ref, id, range);
    if (range[0] < range[1])
        quire_invalidate_range(ref, range[0], range[1]);
    StLockedDocument d(ref);
    d->change_counter += 1;
    quire_redraw_text(d.Get(), 0, -1, draw_mode);
}

// Moves the small-capitals companion of a changed derived record.
void RenewCompanion(quire_document* d, std::int32_t index)
{
    // Works on a copy, because adding the companion may append to the very table the record is in.
    quire_style_info record{};
    quire_get_record(d->style_table, index, &record);
    if (!record.styles[kQuireSmallCaps])
        return;
    const std::uint16_t companion =
        quire_add_small_caps_style(d, nullptr, kStyleSheetChangeVerb, &record);
    // Fetched only after the companion was added, since an earlier pointer could be stale by now.
    auto* styles = quire_records_of<quire_style_info>(d->style_table);
    const std::int32_t old = styles[index].small_caps_style;
    if (companion == old)
        return;
    // The record's uses carry the companion's.
    const std::int32_t uses = std::max(styles[index].used_ctr, 0);
    // Moves the uses from the old companion to the new one. A record with 5 uses that goes from
    // companion 7 to 9 takes 5 from record 7 and adds 5 to record 9, so the cleaning pass keeps
    // the right one.
    const std::int32_t count = quire_get_memory_count(d->style_table);
    if (old >= 0 && old < count && old != index)
        styles[old].used_ctr -= uses;
    styles[index].small_caps_style = companion;
    styles[companion].used_ctr += uses;
}

} // namespace

// Stores a copy of the style as a new definition, leaving the caller's style unchanged, and
// returns the id given to it. A null font keeps the font index the style came with.
std::int16_t quire_new_style_sheet(quire_document_ref ref, const quire_style_info* style,
                                   const quire_font_info* font)
{
    std::int16_t highest = 0;
    CountSheets<quire_style_info>(ref, &highest);
    StLockedDocument d(ref);
    quire_style_info sheet = *style;
    // One above the highest id in use: sheets 3 and 7 are followed by 8, not 4, and the first
    // sheet gets 1.
    sheet.style_sheet_id = highest + 1;
    // Must be set before the record is added. Without this flag a positive id is negated on the
    // way into the table, and the record would count as derived.
    sheet.maintenance |= kQuireSheetDefinition;
    sheet.used_ctr = 0;
    if (font)
        sheet.font_index = quire_add_font(d.Get(), font);
    quire_add_style(d.Get(), nullptr, kAddSheetVerb, &sheet);
    d->change_counter += 1;
    return IdOf(sheet.style_sheet_id);
}

// Works like quire_new_style_sheet. The stored indents can differ from those given, because
// quire_add_par corrects negative ones.
std::int16_t quire_new_par_sheet(quire_document_ref ref, const par_info* par)
{
    std::int16_t highest = 0;
    CountSheets<par_info>(ref, &highest);
    StLockedDocument d(ref);
    par_info sheet = *par;
    sheet.style_sheet_id = highest + 1;
    sheet.maintenance |= kQuireSheetDefinition;
    sheet.used_ctr = 0;
    quire_add_par(d.Get(), nullptr, kAddSheetVerb, &sheet);
    d->change_counter += 1;
    return IdOf(sheet.style_sheet_id);
}

std::int32_t quire_count_style_sheets(quire_document_ref ref, std::int16_t* highest)
{
    return CountSheets<quire_style_info>(ref, highest);
}

std::int32_t quire_count_par_sheets(quire_document_ref ref, std::int16_t* highest)
{
    return CountSheets<par_info>(ref, highest);
}

std::int16_t quire_highest_style_sheet(quire_document_ref ref)
{
    std::int16_t highest = 0;
    CountSheets<quire_style_info>(ref, &highest);
    return highest;
}

std::int16_t quire_highest_par_sheet(quire_document_ref ref)
{
    std::int16_t highest = 0;
    CountSheets<par_info>(ref, &highest);
    return highest;
}

std::int32_t quire_style_sheet_total(quire_document_ref ref)
{
    return CountSheets<quire_style_info>(ref, nullptr);
}

std::int32_t quire_par_sheet_total(quire_document_ref ref)
{
    return CountSheets<par_info>(ref, nullptr);
}

bool quire_get_style_sheet(quire_document_ref ref, std::int16_t id, quire_style_info* out)
{
    return GetSheet(ref, id, out);
}

bool quire_get_par_sheet(quire_document_ref ref, std::int16_t id, par_info* out)
{
    return GetSheet(ref, id, out);
}

std::int16_t quire_get_style_sheet_by_number(quire_document_ref ref, std::int32_t n,
                                             quire_style_info* out)
{
    return SheetByNumber(ref, n, out);
}

std::int16_t quire_get_par_sheet_by_number(quire_document_ref ref, std::int32_t n, par_info* out)
{
    return SheetByNumber(ref, n, out);
}

// Tests the definitions in table order under a private copy of the mask, so the caller's mask is
// not altered by the fields cleared below.
std::int16_t quire_find_style_sheet_matching(quire_document_ref ref,
                                             const quire_style_info* pattern,
                                             const quire_style_info* mask)
{
    quire_style_info used{};
    if (mask)
        used = *mask;
    else
        quire_init_style_mask(&used, 0xFF);
    // Metrics and face bits follow from the font; ids never decide.
    used.style_sheet_id = 0;
    used.ascent = 0;
    used.descent = 0;
    used.leading = 0;
    used.face_bits = 0;
    used.long15 = 0;
    // Comparing only the identity part, as the length below does, keeps the use count and
    // maintenance bits out of the decision.
    std::memset(used.longs24, 0, sizeof used.longs24);
    StLockedDocument d(ref);
    const auto* styles = quire_records_of<quire_style_info>(d->style_table);
    const std::int32_t count = quire_get_memory_count(d->style_table);
    for (std::int32_t i = 0; i < count; ++i)
        if (IdOf(styles[i].style_sheet_id) > 0 &&
            quire_match_masked(&styles[i], pattern, &used, nullptr, sizeof(quire_style_identity)))
            return IdOf(styles[i].style_sheet_id);
    return 0;
}

std::int16_t quire_find_par_sheet_matching(quire_document_ref ref, const par_info* pattern,
                                           const par_info* mask)
{
    par_info used{};
    if (mask)
        used = *mask;
    else
        quire_init_info_mask(&used, 0xFF);
    // The id is taken out of the mask, otherwise two sheets with equal formats would never match
    // each other.
    used.style_sheet_id = 0;
    StLockedDocument d(ref);
    const auto* pars = quire_records_of<par_info>(d->par_table);
    const std::int32_t count = quire_get_memory_count(d->par_table);
    for (std::int32_t i = 0; i < count; ++i)
        if (IdOf(pars[i].style_sheet_id) > 0 &&
            quire_match_masked(&pars[i], pattern, &used, nullptr, sizeof(par_identity)))
            return IdOf(pars[i].style_sheet_id);
    return 0;
}

void quire_remove_style_sheet(quire_document_ref ref, std::int16_t id)
{
    RemoveSheet<quire_style_info>(ref, id);
}

void quire_remove_par_sheet(quire_document_ref ref, std::int16_t id)
{
    RemoveSheet<par_info>(ref, id);
}

// Applies a copy of the definition with every field under the mask. An unknown id returns before
// the flag is raised, so the flag does not stay set.
void quire_apply_style_sheet(quire_document_ref ref, const std::int32_t* range, std::int16_t id,
                             std::int16_t draw_mode)
{
    quire_style_info sheet{};
    if (!quire_get_style_sheet(ref, id, &sheet))
        return;
    quire_style_info mask{};
    quire_init_style_mask(&mask, 0xFF);
    {
        StLockedDocument d(ref);
        // Stays raised for the length of the apply call, so code reached from it can tell a sheet
        // from a direct change of format. The lock taken here ends before that call.
        d->extended_attributes |= kQuireApplyingSheet;
    }
    quire_apply_style_info(ref, range, &sheet, &mask, draw_mode);
    StLockedDocument d(ref);
    d->extended_attributes &= ~kQuireApplyingSheet;
}

void quire_apply_par_sheet(quire_document_ref ref, const std::int32_t* range, std::int16_t id,
                           std::int16_t draw_mode)
{
    par_info sheet{};
    if (!quire_get_par_sheet(ref, id, &sheet))
        return;
    par_info mask{};
    quire_init_info_mask(&mask, 0xFF);
    {
        StLockedDocument d(ref);
        d->extended_attributes |= kQuireApplyingSheet;
    }
    // Runs between raising and clearing the flag, as for style sheets; a step that returned early
    // after this point would leave the flag on.
    quire_set_par_info(ref, range, &sheet, &mask, draw_mode);
    StLockedDocument d(ref);
    d->extended_attributes &= ~kQuireApplyingSheet;
}

// Replaces the definition, then updates each derived record in the fields that still agreed with
// the old definition. The id is kept whatever id the new style carries. Derived records with an
// embedded item are left alone.
void quire_change_style_sheet(quire_document_ref ref, std::int16_t id,
                              const quire_style_info* style, const quire_font_info* font,
                              std::int16_t draw_mode)
{
    {
        StLockedDocument d(ref);
        const std::int32_t index = SheetIndex<quire_style_info>(d.Get(), id);
        if (index < 0)
            return;
        const std::int16_t font_index = font ? quire_add_font(d.Get(), font) : 0;
        auto* styles = quire_records_of<quire_style_info>(d->style_table);
        quire_style_info& sheet = styles[index];
        // Saved before the overwrite, because the derived records are compared with the old values
        // to tell inherited fields from local ones.
        const quire_style_info old = sheet;
        const std::int32_t own_id = sheet.style_sheet_id;
        // Assigns the identity part alone, so the definition keeps its use count and maintenance
        // bits.
        static_cast<quire_style_identity&>(sheet) = *style;
        sheet.style_sheet_id = own_id;
        if (font)
            sheet.font_index = font_index;
        InitWithFont(d.Get(), &sheet);
        // A copy outlives the table's memory: RenewCompanion may append a style in the loop below,
        // after which the reference to the sheet must not be used.
        const quire_style_info renewed = sheet;

        // Taken once, so companions appended by the loop are not visited.
        const std::int32_t count = quire_get_memory_count(d->style_table);
        for (std::int32_t i = 0; i < count; ++i) {
            quire_style_info& record = quire_records_of<quire_style_info>(d->style_table)[i];
            if (record.style_sheet_id != -id || record.embed_ref)
                continue;
            quire_style_info mask{};
            quire_init_style_mask(&mask, 0xFF);
            // Clears the mask where the record differs from the old sheet. If the sheet goes from
            // 12 to 14 points, a record at 12 follows to 14, while one set to 18 by hand keeps 18.
            quire_compare_masked(&record, &old, &mask, kQuireStyleKind, 0);
            // The record has to keep its negated id; taking the sheet's positive one would make it
            // look like a definition.
            mask.style_sheet_id = 0;
            quire_apply_masked(&record, &renewed, &mask, sizeof(quire_style_identity));
            // Metrics are worked out after the merge, when font and size are final, and the
            // companion follows because its size depends on them.
            InitWithFont(d.Get(), &record);
            RenewCompanion(d.Get(), i);
        }
    }
    // Called after the block has released its lock; the function takes its own.
    AfterSheetChange(ref, false, id, draw_mode);
}

// The paragraph counterpart of quire_change_style_sheet. There are no metrics or companions to
// renew, but the sheet may have a procedure that takes part in each update.
void quire_change_par_sheet(quire_document_ref ref, std::int16_t id, const par_info* par,
                            std::int16_t draw_mode)
{
    {
        StLockedDocument d(ref);
        const std::int32_t index = SheetIndex<par_info>(d.Get(), id);
        if (index < 0)
            return;
        par_info& sheet = quire_records_of<par_info>(d->par_table)[index];
        const par_info old = sheet;
        const std::int32_t own_id = sheet.style_sheet_id;
        static_cast<par_identity&>(sheet) = *par;
        sheet.style_sheet_id = own_id;
        // Not const, because the procedure below is handed this copy for each derived record.
        par_info renewed = sheet;

        const std::int32_t count = quire_get_memory_count(d->par_table);
        for (std::int32_t i = 0; i < count; ++i) {
            par_info& record = quire_records_of<par_info>(d->par_table)[i];
            if (record.style_sheet_id != -id)
                continue;
            par_info mask{};
            quire_init_info_mask(&mask, 0xFF);
            quire_compare_masked(&record, &old, &mask, kQuireParKind, 0);
            mask.style_sheet_id = 0;
            // Runs after the mask is settled and before the merge, so what it writes to the record
            // in a field under the mask is replaced by the sheet's value.
            if (renewed.procs.alter_offspring)
                renewed.procs.alter_offspring(ref, &renewed, &record);
            quire_apply_masked(&record, &renewed, &mask, sizeof(par_identity));
        }
    }
    AfterSheetChange(ref, true, id, draw_mode);
}

// Finds the smallest span that holds all runs using the sheet. If the runs 10 to 20 and 50 to 60
// use it, the span is 10 to 60, including the other text between them.
void quire_get_sheet_range(bool paragraphs, quire_document_ref ref, std::int16_t id,
                           std::int32_t* range_out)
{
    StLockedDocument d(ref);
    quire_memory_ref runs = paragraphs ? d->par_runs : d->style_runs;
    quire_memory_ref table = paragraphs ? d->par_table : d->style_table;
    const auto* first = quire_records_of<quire_run>(runs);
    // The last run is a terminator without text of its own; it only supplies the end of the run
    // before it.
    const std::int32_t last = quire_get_memory_count(runs) - 1;
    // Start values for the search, which are also the answer for an unused sheet: the text size
    // and 0.
    std::int32_t low = d->text_size;
    std::int32_t high = 0;
    for (std::int32_t k = 0; k < last; ++k) {
        std::int32_t record_id = 0;
        if (paragraphs) {
            record_id = quire_records_of<par_info>(table)[first[k].index].style_sheet_id;
        } else {
            record_id = quire_records_of<quire_style_info>(table)[first[k].index].style_sheet_id;
        }
        // The absolute value lets both the definition's own id and the negated id of derived
        // records match.
        if (IdOf(std::abs(record_id)) != id)
            continue;
        low = std::min(low, first[k].offset);
        high = std::max(high, std::min(first[k + 1].offset, d->text_size));
    }
    range_out[0] = low;
    range_out[1] = high;
}

// The id is written whatever the result. The result repeats whether the mask handed back by
// quire_get_style_info marks the id.
bool quire_get_selection_style_sheet(quire_document_ref ref, const std::int32_t* range,
                                     std::int16_t* id_out)
{
    quire_style_info style{};
    quire_style_info mask{};
    quire_get_style_info(ref, range, false, &style, &mask);
    *id_out = IdOf(std::abs(style.style_sheet_id));
    return mask.style_sheet_id != 0;
}

bool quire_get_selection_par_sheet(quire_document_ref ref, const std::int32_t* range,
                                   std::int16_t* id_out)
{
    par_info par{};
    par_info mask{};
    quire_get_par_info(ref, range, false, &par, &mask);
    *id_out = IdOf(std::abs(par.style_sheet_id));
    return mask.style_sheet_id != 0;
}

// Starts from the style and lets the sheet replace just the fields it sets; zero in the sheet
// means leave as is. Without a matching sheet the final clearing and metrics still take place.
void quire_compose_overlay_style(quire_document_ref ref, const quire_style_info* style,
                                 quire_style_info* out, quire_font_info* font_out,
                                 std::int16_t sheet_id)
{
    *out = *style;
    const std::int16_t id = sheet_id ? sheet_id : style->styles[kQuireOverlaySheet];
    StLockedDocument d(ref);
    const std::int32_t index = SheetIndex<quire_style_info>(d.Get(), id);
    if (index >= 0) {
        const quire_style_info sheet = quire_records_of<quire_style_info>(d->style_table)[index];
        // Since 0 means not set, a sheet cannot lay the first font over another one.
        if (sheet.font_index)
            out->font_index = sheet.font_index;
        for (int i = 0; i < 32; ++i) {
            if (i == kQuireOverlaySheet || sheet.styles[i] == 0)
                continue;
            // -1 in the sheet turns the entry over.
            out->styles[i] = sheet.styles[i] == -1 ? static_cast<std::int16_t>(~out->styles[i])
                                                   : sheet.styles[i];
        }
        // long16 goes along with the size, so the two always come from the same source.
        if (sheet.point_size) {
            out->point_size = sheet.point_size;
            out->long16 = sheet.long16;
        }
        for (int i = 0; i < 4; ++i)
            if (sheet.longs19[i])
                out->longs19[i] = sheet.longs19[i];
        // A colour counts as set when one of its four words is not zero, so an all-zero colour
        // leaves the style's own in place.
        const auto Set = [](const std::uint16_t* colour) {
            return colour[0] || colour[1] || colour[2] || colour[3];
        };
        if (Set(sheet.fg_color))
            std::memcpy(out->fg_color, sheet.fg_color, sizeof out->fg_color);
        if (Set(sheet.bg_color))
            std::memcpy(out->bg_color, sheet.bg_color, sizeof out->bg_color);
    }
    // The overlay has been used up, so composing the result again does not apply it twice. The
    // companion index belonged to the style before the overlay and no longer fits.
    out->styles[kQuireOverlaySheet] = 0;
    out->small_caps_style = 0;
    if (out->font_index == -1)
        out->font_index = 0;
    // Comes last, because the metrics depend on the font and size settled above.
    InitWithFont(d.Get(), out);
    if (font_out)
        quire_get_record(d->font_table, out->font_index, font_out);
}
