/*
 * Keeps a document's table of named styles, each joining a name with a style sheet id and a
 * paragraph sheet id, and applies them to text. Callers use 1-based numbers while the records are
 * 0-based, so record access goes through n - 1. The sheets point back through named_style_index,
 * which adding sets and removing renumbers, so table and sheets have to change together. Lookups
 * by name or by selection yield a number or name, and applying a style hands its two ids to the
 * sheet functions.
 */
#include "QuireNamedStyles.h"

#include "QuireAttributes.h"
#include "QuireMemory.h"
#include "QuireRecordEdit.h"
#include "QuireStyleSheets.h"

#include <algorithm>
#include <cstring>

namespace {

quire_named_style* NamedStyles(quire_document* d)
{
    return quire_records_of<quire_named_style>(d->named_styles);
}

// Number 0, the "none" result of the find functions, fails here, so it can be passed on without a
// separate test.
bool Valid(quire_document* d, std::int32_t n)
{
    return n >= 1 && n <= quire_get_memory_count(d->named_styles);
}

void SetNamedStyleName(quire_named_style* record, const char* name)
{
    // Clearing the whole field and copying at most 63 characters keeps the last byte zero. A name
    // of 70 characters is stored as its first 63.
    std::memset(record->name, 0, sizeof record->name);
    std::strncpy(record->name, name, sizeof record->name - 1);
}

// The sheet record of a table by id, for changing its fields in place.
template <typename Record> Record* SheetRecord(quire_memory_ref table, std::int16_t id)
{
    // Ids of 0 or below stand for no sheet and match no record. Callers must test for null, which
    // also comes back when the id is not in the table.
    if (id <= 0)
        return nullptr;
    auto* records = quire_records_of<Record>(table);
    const std::int32_t count = quire_get_memory_count(table);
    for (std::int32_t i = 0; i < count; ++i)
        if (static_cast<std::int16_t>(records[i].style_sheet_id) == id)
            return &records[i];
    return nullptr;
}

// Each sheet table's named_style_index follows the removal of number n.
template <typename Record> void RenumberOwners(quire_memory_ref table, std::int32_t n)
{
    auto* records = quire_records_of<Record>(table);
    const std::int32_t count = quire_get_memory_count(table);
    for (std::int32_t i = 0; i < count; ++i) {
        // Taken by reference so the record itself changes. With n = 3, an owner of 3 becomes 0, 5
        // becomes 4, and 2 stays.
        std::int32_t& owner = records[i].named_style_index;
        if (owner == n)
            owner = 0;
        else if (owner > n)
            owner -= 1;
    }
}

} // namespace

std::int32_t quire_count_named_styles(quire_document_ref ref)
{
    StLockedDocument d(ref);
    return quire_get_memory_count(d->named_styles);
}

bool quire_get_named_style(quire_document_ref ref, std::int32_t n, quire_named_style* out)
{
    StLockedDocument d(ref);
    // On failure out is left as it was. A null out makes the call a plain test of whether the
    // number exists.
    if (!Valid(d.Get(), n))
        return false;
    if (out)
        *out = NamedStyles(d.Get())[n - 1];
    return true;
}

void quire_get_named_style_records(quire_document_ref ref, std::int32_t n, quire_style_info* style,
                                   quire_font_info* font, par_info* par)
{
    quire_named_style record{};
    if (!quire_get_named_style(ref, n, &record))
        return;
    quire_style_info sheet{};
    // Style and font are filled only when the style sheet is found; otherwise both keep what the
    // caller had in them. The paragraph part below does not depend on this result.
    if (quire_get_style_sheet(ref, record.style_sheet, &sheet)) {
        if (style)
            *style = sheet;
        if (font) {
            StLockedDocument d(ref);
            // A negative font index is raised to 0, so the first font record is read instead of
            // one before the table.
            quire_get_record(d->font_table, std::max<std::int32_t>(sheet.font_index, 0), font);
        }
    }
    if (par)
        quire_get_par_sheet(ref, record.par_sheet, par);
}

std::int32_t quire_add_named_style(quire_document_ref ref, const char* name,
                                   std::int16_t style_sheet, std::int16_t par_sheet)
{
    // An existing name keeps its number and has its sheets replaced; a new name goes at the end.
    // Adding "Body" again as style 2 still returns 2, so links to that number hold.
    const std::int32_t existing = quire_find_named_style(ref, name);
    StLockedDocument d(ref);
    std::int32_t n = existing;
    if (n) {
        // The sheets it named lose the use the name gave them.
        const quire_named_style old = NamedStyles(d.Get())[n - 1];
        if (auto* sheet = SheetRecord<quire_style_info>(d->style_table, old.style_sheet))
            sheet->used_ctr -= 1;
        if (auto* sheet = SheetRecord<par_info>(d->par_table, old.par_sheet))
            sheet->used_ctr -= 1;
    } else {
        auto* added = static_cast<quire_named_style*>(
            quire_append_records_in_place(d->named_styles, 1, true));
        SetNamedStyleName(added, name);
        n = quire_get_memory_count(d->named_styles);
    }
    // Fetched again rather than kept from before, since appending can move the table's block.
    quire_named_style& record = NamedStyles(d.Get())[n - 1];
    record.style_sheet = style_sheet;
    record.par_sheet = par_sheet;
    // The back link lets a sheet lead to its named style. A sheet id of 0 or one not in the table
    // simply gets no link.
    if (auto* sheet = SheetRecord<quire_style_info>(d->style_table, style_sheet))
        sheet->named_style_index = n;
    if (auto* sheet = SheetRecord<par_info>(d->par_table, par_sheet))
        sheet->named_style_index = n;
    return n;
}

std::int32_t quire_new_named_style(quire_document_ref ref, const char* name,
                                   const quire_style_info* style, const quire_font_info* font,
                                   const par_info* par)
{
    // A null style or par gives id 0, which quire_apply_named_style skips, so a named style can
    // carry just one of the two sheets.
    const std::int16_t style_sheet = style ? quire_new_style_sheet(ref, style, font) : 0;
    const std::int16_t par_sheet = par ? quire_new_par_sheet(ref, par) : 0;
    return quire_add_named_style(ref, name, style_sheet, par_sheet);
}

std::int32_t quire_find_named_style(quire_document_ref ref, const char* name)
{
    if (name) {
        StLockedDocument d(ref);
        const std::int32_t count = quire_get_memory_count(d->named_styles);
        const quire_named_style* records = NamedStyles(d.Get());
        // The wanted name is cut to 63 characters just as stored names are, so a name of 70
        // characters still finds the record it created.
        char wanted[kQuireNamedStyleNameSize] = {};
        std::strncpy(wanted, name, sizeof wanted - 1);
        for (std::int32_t i = 0; i < count; ++i)
            if (std::strncmp(records[i].name, wanted, sizeof wanted) == 0)
                return i + 1;
        return 0;
    }
    quire_style_info style{};
    quire_style_info style_mask{};
    quire_get_style_info(ref, nullptr, false, &style, &style_mask);
    // Without a name, the character style's number wins if it is nonzero and its mask field is
    // set. Otherwise the paragraph's number is returned when its mask is set, and that may itself
    // be 0.
    if (style.named_style_index != 0 && style_mask.named_style_index != 0)
        return style.named_style_index;
    par_info par{};
    par_info par_mask{};
    quire_get_par_info(ref, nullptr, false, &par, &par_mask);
    if (par_mask.named_style_index != 0)
        return par.named_style_index;
    return 0;
}

bool quire_get_selection_named_style(quire_document_ref ref, const std::int32_t* range,
                                     char* name_out)
{
    std::int16_t style_sheet = 0;
    std::int16_t par_sheet = 0;
    // A failed lookup becomes -1, which the loop treats as matching anything. At least one id must
    // be above 0 to go on, or the first record would match with nothing to decide it. With style
    // -1 and paragraph sheet 7, the first record whose par_sheet is 7 is taken.
    if (!quire_get_selection_style_sheet(ref, range, &style_sheet))
        style_sheet = -1;
    if (!quire_get_selection_par_sheet(ref, range, &par_sheet))
        par_sheet = -1;
    if (style_sheet <= 0 && par_sheet <= 0)
        return false;
    StLockedDocument d(ref);
    const std::int32_t count = quire_get_memory_count(d->named_styles);
    const quire_named_style* records = NamedStyles(d.Get());
    for (std::int32_t i = 0; i < count; ++i) {
        // A sheet that differs across the selection does not decide.
        const bool style_fits = style_sheet == -1 || records[i].style_sheet == style_sheet;
        const bool par_fits = par_sheet == -1 || records[i].par_sheet == par_sheet;
        if (!style_fits || !par_fits)
            continue;
        // Copies the whole 64-byte field, terminator included, whatever the name's length.
        if (name_out)
            std::memcpy(name_out, records[i].name, sizeof records[i].name);
        return true;
    }
    return false;
}

void quire_apply_named_style(quire_document_ref ref, const std::int32_t* range, std::int32_t n,
                             std::int16_t draw_mode)
{
    quire_named_style record{};
    if (!quire_get_named_style(ref, n, &record))
        return;
    // When a paragraph sheet follows, the style sheet is applied with draw mode 0 and the caller's
    // mode goes to the last step. A style with only a style sheet gets the caller's mode here.
    if (record.style_sheet)
        quire_apply_style_sheet(ref, range, record.style_sheet, record.par_sheet ? 0 : draw_mode);
    if (record.par_sheet)
        quire_apply_par_sheet(ref, range, record.par_sheet, draw_mode);
}

void quire_apply_named_style_by_name(quire_document_ref ref, const std::int32_t* range,
                                     const char* name, std::int16_t draw_mode)
{
    if (const std::int32_t n = quire_find_named_style(ref, name))
        quire_apply_named_style(ref, range, n, draw_mode);
}

void quire_rename_named_style(quire_document_ref ref, std::int32_t n, const char* name)
{
    StLockedDocument d(ref);
    // Only the name changes. The number and both sheet ids stay, so the sheets' back links remain
    // valid.
    if (Valid(d.Get(), n))
        SetNamedStyleName(&NamedStyles(d.Get())[n - 1], name);
}

void quire_remove_named_style(quire_document_ref ref, std::int32_t n)
{
    StLockedDocument d(ref);
    if (!Valid(d.Get(), n))
        return;
    quire_delete_records(d->named_styles, n - 1, 1);
    // Sheets name their owner by number: the numbers after it move down.
    RenumberOwners<quire_style_info>(d->style_table, n);
    RenumberOwners<par_info>(d->par_table, n);
    // The document's current number follows the same shift: with n = 3, a current 5 becomes 4 and
    // 2 stays. The lower bound of 0 applies when the current number is already 0 or below.
    if (d->current_named_style >= n)
        d->current_named_style = std::max(d->current_named_style - 1, 0);
}
