#pragma once

#include "QuireDocument.h"
#include "QuireFontInfo.h"
#include "QuireGlobals.h"
#include "QuireParInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>

constexpr std::int16_t kQuireVerbRecordRemoved = 10;
constexpr std::int16_t kQuireVerbDocumentGoing = 11;
constexpr std::int16_t kQuireVerbNewDocument = 14;

// Record kinds of quire_compare_masked; a negative kind with bit 15 set is a
// plain array of -kind / 4 longs.
enum : std::int32_t
{
    kQuireStyleKind = 0,
    kQuireParKind = 1,
    kQuireFontKind = 2
};

// Adding records. Each answers the index of an equal record or of the new one;
// uses are counted by the runs, not here.
std::uint16_t quire_add_style(quire_document* document, quire_document_ref source,
                              std::int16_t verb, quire_style_info* style);
// The same for a style known to equal no record (one that carries a new
// embedded item's own number): no search of the table.
std::uint16_t quire_add_unmatched_style(quire_document* document, quire_document_ref source,
                                        std::int16_t verb, quire_style_info* style);
std::uint16_t quire_add_small_caps_style(quire_document* document, quire_document_ref source,
                                         std::int16_t verb, const quire_style_info* style);
std::uint16_t quire_append_style(quire_document_ref source, quire_document* document,
                                 std::int16_t verb, const quire_style_info* style);
std::uint16_t quire_add_par(quire_document* document, quire_document_ref source, std::int16_t verb,
                            const par_info* par);
// -1 for a font without names.
std::int16_t quire_add_font(quire_document* document, const quire_font_info* font);
// Index + 1 of the first equal record from first on, or 0.
std::int32_t quire_find_equal_style(quire_memory_ref table, const quire_style_info* style,
                                    std::int32_t first);
std::int32_t quire_find_equal_par(quire_memory_ref table, const par_info* par, std::int32_t first);

quire_style_info* quire_find_style_sheet(quire_document* document, std::int16_t id);
par_info* quire_find_par_sheet(quire_document* document, std::int16_t id);
quire_style_info* quire_lock_style_at(quire_document* document, std::int32_t offset);
par_info* quire_lock_par_info_at(quire_document* document, std::int32_t offset);
void quire_get_indexes_at(quire_document* document, std::int32_t offset, std::uint16_t* style_index,
                          std::uint16_t* par_index, bool count);

// Moves one use from old to new (-1: a new run) in the style or paragraph
// table; styles carry their small-capitals companion's uses along.
void quire_change_run_use(quire_memory_ref table, bool styles, std::int32_t old_index,
                          std::int32_t new_index);
// Removes records no run uses (not the insertion style, nor sheet definitions).
void quire_remove_unused_styles(quire_document* document);
void quire_remove_unused_pars(quire_document* document);

// Masks.
void quire_compare_masked(const void* a, const void* b, void* mask, std::int32_t kind,
                          std::int16_t mode);
bool quire_apply_masked(void* destination, const void* source, const void* mask,
                        std::int32_t byte_length);
bool quire_match_masked(const void* record, const void* pattern, const void* mask,
                        const void* and_mask, std::int32_t byte_length);
void quire_init_font_mask(quire_font_info* font, std::uint8_t value);
void quire_init_style_mask(quire_style_info* style, std::uint8_t value);
void quire_init_info_mask(par_info* par, std::uint8_t value);
std::uint32_t quire_mask_to_bits(const quire_style_info* style);
void quire_bits_to_mask(std::uint32_t bits, quire_style_info* style);

// Font names.
bool quire_equal_font_names(const quire_font_info* a, const quire_font_info* b, std::int16_t which);
void quire_normalize_font_names(quire_font_info* font);
std::int32_t quire_text_length(const std::uint8_t* text);
void quire_pascal_to_c(const std::uint8_t* pascal, std::uint8_t* c);
void quire_c_to_pascal(const std::uint8_t* c, std::uint8_t* pascal);

std::uint32_t quire_decoration_bits(const quire_style_info* style);
std::int32_t quire_effective_point_size(const quire_style_info* style);
void quire_init_default_style(quire_globals* globals, quire_style_info* style);
void quire_init_default_tab_space(quire_globals* globals, par_info* par);
void quire_scale_style(quire_document* document, quire_style_info* style, std::int16_t numerator,
                       std::int16_t denominator);
void quire_scale_par(quire_document* document, par_info* par, std::int16_t numerator,
                     std::int16_t denominator);

// Defaults of the style and paragraph procedures.
std::int32_t quire_default_adjust_insertion_style(quire_document_ref document,
                                                  quire_style_info* style, std::int32_t offset);
std::int32_t quire_default_bytes_to_chars(const std::uint8_t* bytes, std::uint16_t* destination,
                                          std::int32_t length);
std::int32_t quire_default_chars_to_bytes(const std::uint16_t* chars, std::uint8_t* destination,
                                          std::int32_t length);
void quire_fill_default_style_procs(quire_style_procs* procs);
void quire_fill_default_par_procs(pg_par_hooks* procs);
