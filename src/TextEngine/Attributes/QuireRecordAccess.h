#pragma once

#include "QuireDocument.h"
#include "QuireFontInfo.h"
#include "QuireParInfo.h"
#include "QuireRect.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// Gives the 17 style procedures, the refcon and the user id (as the font
// cache key) to every style record matching pattern under mask.
void quire_set_style_procs(quire_document_ref document, const quire_style_procs* procs,
                           const quire_style_info* pattern, const quire_style_info* mask,
                           const quire_style_info* and_mask, std::int32_t refcon,
                           std::int32_t user_id, bool invalidate, std::int16_t draw_mode);
void quire_set_par_procs(quire_document_ref document, const pg_par_hooks* procs,
                         const par_info* pattern, const par_info* mask, const par_info* and_mask,
                         std::int32_t user_data, std::int32_t user_id, bool invalidate,
                         std::int16_t draw_mode);

// Records by table index; -1 reads as 0.
void quire_get_style_record(quire_document_ref document, std::int32_t index, quire_style_info* out);
void quire_get_par_record(quire_document_ref document, std::int32_t index, par_info* out);
void quire_get_font_record(quire_document_ref document, std::int32_t index, quire_font_info* out);
quire_memory_ref quire_get_font_table(quire_document_ref document);

// Adds font index of a to b; answers its index in b.
std::int16_t quire_copy_font_to(quire_document_ref a, quire_document_ref b, std::int32_t index);
// The first font of b whose stored name equals that of a's font; -1 when none.
std::int32_t quire_find_font_in(quire_document_ref a, quire_document_ref b, std::int32_t index);

// The flags of the style in effect at offset, and the run's range.
std::uint32_t quire_get_style_flags_at(quire_document_ref document, std::int32_t offset,
                                       std::int32_t* range_out);
// From *offset on, the first stretch of runs whose records match.
bool quire_find_matching_style_run(quire_document_ref document, std::int32_t* offset,
                                   std::int32_t* end_out, const quire_style_info* pattern,
                                   const quire_style_info* mask, const quire_style_info* and_mask);

std::int32_t quire_get_par_width(quire_document_ref document, std::int32_t offset);
// The page-area container of the line holding offset (container 0 for shift
// -1), moved onto its page and down by a shift of 0 or more.
void quire_get_line_container_rect(quire_document_ref document, std::int32_t offset,
                                   std::int32_t shift, quire_rect* out);
