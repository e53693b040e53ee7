/*
 * Declares the operations on a document's named styles: adding, finding, applying, renaming and
 * removing them. Most take or return a style's number, which is its place in the table, so it is
 * good only until a style with a lower or equal number is removed.
 */
#pragma once

#include "QuireDocument.h"
#include "QuireFontInfo.h"
#include "QuireNamedStyle.h"
#include "QuireParInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// Named styles are numbered from 1.
std::int32_t quire_count_named_styles(quire_document_ref document);
bool quire_get_named_style(quire_document_ref document, std::int32_t n, quire_named_style* out);
void quire_get_named_style_records(quire_document_ref document, std::int32_t n,
                                   quire_style_info* style, quire_font_info* font, par_info* par);
// Returns the number, either a new one or that of the style already bearing the name.
std::int32_t quire_add_named_style(quire_document_ref document, const char* name,
                                   std::int16_t style_sheet, std::int16_t par_sheet);
std::int32_t quire_new_named_style(quire_document_ref document, const char* name,
                                   const quire_style_info* style, const quire_font_info* font,
                                   const par_info* par);
// By exact name, or with none the selection's; 0 when none.
std::int32_t quire_find_named_style(quire_document_ref document, const char* name);
// False when no named style fits the selection's sheets; name_out may be null, else it needs room
// for kQuireNamedStyleNameSize bytes.
bool quire_get_selection_named_style(quire_document_ref document, const std::int32_t* range,
                                     char* name_out);
void quire_apply_named_style(quire_document_ref document, const std::int32_t* range, std::int32_t n,
                             std::int16_t draw_mode);
void quire_apply_named_style_by_name(quire_document_ref document, const std::int32_t* range,
                                     const char* name, std::int16_t draw_mode);
void quire_rename_named_style(quire_document_ref document, std::int32_t n, const char* name);
// Later styles move down by one, so a caller removing several should go from the highest number to
// the lowest.
void quire_remove_named_style(quire_document_ref document, std::int32_t n);
