#pragma once

#include "QuireDocument.h"
#include "QuireFontInfo.h"
#include "QuireParInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// A style sheet is a record of the style or paragraph table with a positive
// id, kept as a definition; text derived from it carries the negated id.
std::int16_t quire_new_style_sheet(quire_document_ref document, const quire_style_info* style,
                                   const quire_font_info* font);
std::int16_t quire_new_par_sheet(quire_document_ref document, const par_info* par);

// Number of sheets; the highest id out when asked.
std::int32_t quire_count_style_sheets(quire_document_ref document, std::int16_t* highest);
std::int32_t quire_count_par_sheets(quire_document_ref document, std::int16_t* highest);
std::int16_t quire_highest_style_sheet(quire_document_ref document);
std::int16_t quire_highest_par_sheet(quire_document_ref document);
std::int32_t quire_style_sheet_total(quire_document_ref document);
std::int32_t quire_par_sheet_total(quire_document_ref document);

bool quire_get_style_sheet(quire_document_ref document, std::int16_t id, quire_style_info* out);
bool quire_get_par_sheet(quire_document_ref document, std::int16_t id, par_info* out);
// The id of the n-th sheet (from 0) in table order; 0 when none.
std::int16_t quire_get_style_sheet_by_number(quire_document_ref document, std::int32_t n,
                                             quire_style_info* out);
std::int16_t quire_get_par_sheet_by_number(quire_document_ref document, std::int32_t n,
                                           par_info* out);
// The first sheet equal to pattern under mask (null: every field); 0 when none.
std::int16_t quire_find_style_sheet_matching(quire_document_ref document,
                                             const quire_style_info* pattern,
                                             const quire_style_info* mask);
std::int16_t quire_find_par_sheet_matching(quire_document_ref document, const par_info* pattern,
                                           const par_info* mask);

void quire_remove_style_sheet(quire_document_ref document, std::int16_t id);
void quire_remove_par_sheet(quire_document_ref document, std::int16_t id);

void quire_apply_style_sheet(quire_document_ref document, const std::int32_t* range,
                             std::int16_t id, std::int16_t draw_mode);
void quire_apply_par_sheet(quire_document_ref document, const std::int32_t* range, std::int16_t id,
                           std::int16_t draw_mode);

// Changes a sheet and every derived record in the fields in which it still
// agrees with the old sheet, so local changes survive.
void quire_change_style_sheet(quire_document_ref document, std::int16_t id,
                              const quire_style_info* style, const quire_font_info* font,
                              std::int16_t draw_mode);
void quire_change_par_sheet(quire_document_ref document, std::int16_t id, const par_info* par,
                            std::int16_t draw_mode);

// The span of the text using the sheet; empty (start > end) when unused.
void quire_get_sheet_range(bool paragraphs, quire_document_ref document, std::int16_t id,
                           std::int32_t* range_out);
bool quire_get_selection_style_sheet(quire_document_ref document, const std::int32_t* range,
                                     std::int16_t* id_out);
bool quire_get_selection_par_sheet(quire_document_ref document, const std::int32_t* range,
                                   std::int16_t* id_out);

// The style with the overlay sheet (sheet_id, or the style's styles[21])
// laid over it.
void quire_compose_overlay_style(quire_document_ref document, const quire_style_info* style,
                                 quire_style_info* out, quire_font_info* font_out,
                                 std::int16_t sheet_id);
