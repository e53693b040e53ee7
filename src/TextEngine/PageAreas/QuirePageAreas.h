#pragma once

#include "QuireDocument.h"
#include "QuirePoint.h"
#include "QuireRect.h"
#include "QuireShape.h"

#include <cstdint>

// Doc-info attribute bits of repeated pages.
constexpr std::int32_t kQuireRepeatDown = 0x0001;
constexpr std::int32_t kQuireRepeatAcross = 0x0002;
constexpr std::int32_t kQuireRepeats = 0x0003;

// The narrowest area or span a line is placed in.
constexpr std::int32_t kQuireMinimumWidth = 16;

// The height the doc info adds below the text when pages are counted.
std::int32_t quire_doc_extra_height(const quire_document* document);

// The rectangle index (from 0) of an area number, and the offset of its page.
std::int32_t quire_area_offset(quire_document* document, std::int32_t area, quire_point* offset);
// The rectangle of an area number, moved onto its page.
void quire_area_page_rect(const quire_rect* first_rect, quire_document* document, std::int32_t area,
                          quire_rect* out);
// The repeat index of the page under a point (clamped to the last page with
// text), with that page's offset, the steps between pages and the limit.
std::int32_t quire_page_of_point(quire_document* document, const quire_point* point,
                                 quire_point* offset, std::int32_t* h_step, std::int32_t* v_step,
                                 std::int32_t* limit, bool remove_display_offset);
// The pages looked up under a point by every document of the process so far:
// tests count what finding pages costs with it.
std::int64_t quire_page_lookups();
// The rectangle index under a rect, and its area number and page offset.
std::int32_t quire_area_of_rect(quire_document* document, const quire_rect* rect,
                                std::int32_t* area, quire_point* offset);
// Whether the line fits a run of touching rectangles from index on; the line
// takes the narrowest sides of the run and index the last rectangle used.
bool quire_fit_in_areas(quire_shape page_area, quire_rect* line, std::int32_t min_width,
                        std::int32_t* index, const quire_point* offset);
// The spans exclude-area rectangles take out of the line, sorted by left and
// ended by a placeholder record; the line's sides move off rectangles that
// leave less than min_width at them. Answers the number of spans.
std::int32_t quire_exclusion_spans(quire_document* document, quire_rect* line,
                                   std::int32_t min_width, std::int32_t* lowest_bottom,
                                   std::int32_t anchor_offset, quire_shape spans);
// The text ranges ({start, end} pairs of i32) whose laid-out lines the shape
// covers; the blocks under it are built first.
void quire_text_ranges_in_shape(quire_document_ref document, quire_shape shape,
                                quire_memory_ref ranges);
// Announces the areas of a shape, within clip (or all of it), to hook entry 23
// between the device's set-up and restore.
void quire_draw_area_pages(quire_document_ref document, quire_shape shape,
                           const quire_scaling* first, const quire_point* second,
                           const quire_rect* clip);
