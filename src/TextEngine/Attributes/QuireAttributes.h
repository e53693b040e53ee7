#pragma once

#include "QuireDocument.h"
#include "QuireFontInfo.h"
#include "QuireParInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// Extended attribute bit 8: a style or paragraph sheet is being applied.
constexpr std::uint32_t kQuireApplyingSheet = 0x00000100;

// A range is an optional {start, end} pair; null means the selection.
// Reading answers the first offset read (or the insertion offset); a mask
// field of all ones means the field is the same throughout.
std::int32_t quire_get_style_info(quire_document_ref document, const std::int32_t* range,
                                  bool accumulate, quire_style_info* out, quire_style_info* mask);
std::int32_t quire_get_font_info(quire_document_ref document, const std::int32_t* range,
                                 bool accumulate, quire_font_info* out, quire_font_info* mask);
std::int32_t quire_get_par_info(quire_document_ref document, const std::int32_t* range,
                                bool accumulate, par_info* out, par_info* mask);

// Writing applies the fields the mask covers. quire_set_style_info never
// changes the font index; quire_apply_style_info does.
void quire_set_style_info(quire_document_ref document, const std::int32_t* range,
                          const quire_style_info* style, const quire_style_info* mask,
                          std::int16_t draw_mode);
void quire_apply_style_info(quire_document_ref document, const std::int32_t* range,
                            const quire_style_info* style, const quire_style_info* mask,
                            std::int16_t draw_mode);
void quire_set_font_info(quire_document_ref document, const std::int32_t* range,
                         const quire_font_info* font, const quire_font_info* font_mask,
                         std::int16_t draw_mode);
void quire_set_style_and_font(quire_document_ref document, const std::int32_t* range,
                              const quire_style_info* style, const quire_style_info* style_mask,
                              const quire_font_info* font, const quire_font_info* font_mask,
                              std::int16_t draw_mode);
void quire_set_style_flags(quire_document_ref document, const std::int32_t* range,
                           std::uint32_t and_mask, std::uint32_t or_bits, std::int16_t draw_mode);
void quire_set_par_info(quire_document_ref document, const std::int32_t* range, const par_info* par,
                        const par_info* mask, std::int16_t draw_mode);
void quire_set_indents(quire_document_ref document, const std::int32_t* range,
                       const pg_indents* indents, const pg_indents* mask, std::int16_t draw_mode);
void quire_get_indents(quire_document_ref document, const std::int32_t* range, pg_indents* out,
                       pg_indents* mask_out, std::int32_t* left_edge, std::int32_t* right_edge);

// Redraws [start, end) (end -1: to the end) with the draw mode, 0 none.
void quire_redraw_text(quire_document* document, std::int32_t start, std::int32_t end,
                       std::int16_t draw_mode);
