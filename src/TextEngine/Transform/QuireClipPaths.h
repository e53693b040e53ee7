#pragma once

#include "QuireDocument.h"
#include "QuireGeometry.h"
#include "QuireShape.h"

#include <cstdint>

class OVRegion;

// Whether the page background must be drawn again: a pending change flag of
// the device or a change of origin, display offset, scale, vis bounds or page
// bounds since the last save. With save, the current values become the
// reference and the pending flags are cleared.
bool quire_areas_changed(quire_document* document, bool save);
// Adds each rectangle of the shape, clipped, scaled about (dv, dh) and inset,
// to the path.
void quire_add_shape_path(quire_shape shape, std::int32_t dv, std::int32_t dh,
                          const quire_scaling* scaling, std::int32_t inset, const quire_rect* clip,
                          OVRegion* path);
// The exclusion rectangles that meet the vis area, at their place on the
// device; answers whether any was added.
bool quire_exclusion_path(quire_document* document, const quire_scaling* scaling, OVRegion* path);
// The page area's rectangles at their place on the device; with repeating
// pages, those of every page from the first visible one while pages meet the
// vis area. Each page's insets shrink it.
void quire_page_path(quire_document* document, const quire_scaling* scaling, OVRegion* path);
// The page area's rectangles moved onto page (from 0) and by (dv, dh),
// less the insets hook entry 29 gives that page.
void quire_add_page_insets_path(quire_document* document, std::int32_t page, std::int32_t dv,
                                std::int32_t dh, const quire_scaling* scaling, OVRegion* path);
