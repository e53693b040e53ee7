#pragma once

#include "QuireDocument.h"
#include "QuireLineBuilder.h"

#include <cstdint>

// The page-area steps line building takes, for one page area whose
// rectangles do not repeat from page to page. Pagination brings the full
// walk through areas, pages and exclusions; until then lines flow down the
// area's first rectangle.

// The area rectangle of an area number (record 0 of the shape is the bounds).
quire_rect* quire_area_rect(quire_line_builder* builder, std::int32_t area);
// Loads the avail rect's sides from the current area and the page insets;
// the rect right-to-left lines mirror in follows the area.
void quire_load_avail_rect(quire_document* document, quire_line_builder* builder);
// Whether a line after one with these flags must start a new area.
bool quire_starts_new_area(quire_document* document, quire_line_builder* builder,
                           std::uint16_t previous_flags);
// The next line starts below the one just built.
void quire_next_line_position(quire_document* document, quire_line_builder* builder);
// Fits the line's sides to the areas it spans; one area needs nothing.
void quire_adjust_line_sides(quire_document* document, quire_line_builder* builder);
