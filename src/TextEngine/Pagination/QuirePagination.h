#pragma once

#include "QuireDocument.h"
#include "QuireLineBuilder.h"
#include "QuirePoint.h"
#include "QuireRect.h"
#include "QuireScaling.h"

#include <cstdint>

// Doc-info attribute bits of pagination.
constexpr std::int32_t kQuireLastAreaKeepsSize = 0x0004;
constexpr std::int32_t kQuireLinesMayOverrun = 0x0010;
constexpr std::int32_t kQuireNoOverflow = 0x0040;
constexpr std::int32_t kQuireDecorateVisArea = 0x10000000;
// A paragraph's class_info bit: it starts on a new area.
constexpr std::int16_t kQuireStartsNewArea = 0x0004;

// An area number and a vertical coordinate in it.
struct quire_area_position
{
    std::int32_t area;
    std::int32_t v;
};

// Hook entry 3: whether the line just built stays where it is.
bool quire_default_place_line(quire_document_ref document, quire_line_builder* builder);
// Whether a line built earlier and moved to the builder's line position
// stays there, as the default hook would answer for the line built there
// anew; a refusal leaves the forced break as it was.
bool quire_moved_line_stays(quire_document* document, quire_line_builder* builder);

// The steps of the walk through areas and pages.
void quire_next_line_position(quire_document* document, quire_line_builder* builder);
void quire_advance_past_area_end(quire_document* document, quire_line_builder* builder);
bool quire_skip_narrow_areas(quire_document* document, quire_line_builder* builder);
// Makes area_no the current area (cur_area, line_area, page_offset and the
// rect right-to-left lines mirror in) without touching the avail rect.
void quire_set_current_area(quire_document* document, quire_line_builder* builder);
void quire_load_area_rect(quire_line_builder* builder, quire_document* document, bool top);
std::int32_t quire_get_area_rect(std::int32_t area, quire_document* document,
                                 quire_line_builder* builder, quire_rect* out,
                                 quire_point* page_offset, bool top);
void quire_area_page_change(quire_line_builder* builder, quire_document* document, bool top);
void quire_fit_touching_areas(quire_line_builder* builder, quire_document* document,
                              bool empty_line);
bool quire_starts_new_area(quire_line_builder* builder, quire_document* document,
                           std::uint16_t line_end_flags, std::int32_t next_start);
void quire_drop_space_before(quire_line_builder* builder, quire_document* document,
                             quire_line_piece* first);
void quire_adjust_line_sides(quire_line_piece* piece, quire_document* document,
                             quire_line_builder* builder);

// Page backgrounds through hook entry 23.
void quire_decorate_areas(quire_document_ref document, const quire_scaling* scaling,
                          const quire_point* offset, const quire_area_position* first,
                          const quire_area_position* last);
void quire_decorate_area(quire_document_ref document, std::int32_t area,
                         const quire_point* extra_offset, std::int16_t verb,
                         const quire_scaling* scaling, void* state);

// Whether every line after the given one (of the document's laid-out text)
// stands no higher than its top: the line lies in the last area of its page
// where pages run down, or in the last area where none repeat.
bool quire_later_lines_lie_lower(quire_document* document, const quire_line_piece& line);

// Bounds and pages.
void quire_update_doc_bounds(quire_document* document, bool build_last);
void quire_bounds_from_page_area(quire_document* document);
void quire_get_area_bounds(quire_document_ref document, quire_rect* page_area,
                           quire_rect* vis_area);
std::int32_t quire_count_pages(quire_document_ref document, quire_rect* out_bounds);
// 1 without repeated pages; otherwise the page that holds the text's end.
std::int32_t quire_get_page_count(quire_document_ref document);

void quire_get_background_color(quire_document_ref document, std::uint16_t* out);
void quire_set_background_color(quire_document_ref document, const std::uint16_t* color);
void quire_invalidate_layout(quire_document_ref document, bool reset, bool other);
void quire_align_vis_area(quire_document_ref document, const quire_point* offset,
                          const quire_point* origin);
void quire_scale_document_areas(quire_document* document, std::int16_t numerator,
                                std::int16_t denominator, bool page_area);
void quire_set_child_id(quire_document_ref document, std::int32_t value);
std::int32_t quire_get_child_id(quire_document_ref document);
std::int32_t quire_get_doc_memory_id(quire_document_ref document);
