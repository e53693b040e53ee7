#pragma once

#include "QuireGeometry.h"
#include "QuireMemoryGlobals.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// An area: a memory ref of rectangles, record 0 the bounds and records 1..n
// the area's rectangles. It always has two records at least; an empty shape
// has two that are all zero.
using quire_shape = quire_memory_ref;

struct quire_shape_cursor;

quire_shape quire_new_shape(quire_memory_globals* globals, const quire_rect* rect);
void quire_set_shape_rect(quire_shape shape, const quire_rect* rect);
quire_shape quire_dispose_shape(quire_shape shape);
void quire_get_shape_bounds(quire_shape shape, quire_rect* out);
bool quire_is_empty_shape(quire_shape shape);
std::uint16_t quire_count_shape_rects(quire_shape shape);
void quire_recompute_shape_bounds(quire_shape shape);
void quire_offset_shape(quire_shape shape, std::int32_t h, std::int32_t v);
// Moves the outer edges inward; an edge that meets another rectangle's
// opposite edge stays. The bounds are not touched.
void quire_inset_shape(quire_shape shape, std::int32_t h, std::int32_t v);
void quire_scale_shape(quire_shape shape, const quire_scaling* scaling);
// 1, plus 2 (widths differ), 4 (a rectangle starts above the one before
// ends), 8 (they overlap), 0x10 (they meet); 0 with fewer than two rectangles.
std::int32_t quire_get_shape_layout(quire_shape shape);

// Rectangle indexes are 1-based; 0 is none.
std::uint16_t quire_find_intersecting_rect(quire_shape shape, const quire_rect* rect,
                                           quire_rect* out);
// Searches from the 0-based position in *index and leaves the 1-based index
// of the hit there, so that the next call resumes after it.
bool quire_next_intersecting_rect(quire_shape_cursor* cursor, const quire_rect* rect,
                                  quire_rect* out, std::uint16_t* index);
bool quire_shape_intersects_rect(quire_shape shape, const quire_rect* rect,
                                 const quire_point* offset, quire_rect* out);
std::uint16_t quire_find_point_rect(quire_shape shape, const quire_point* point,
                                    const quire_point* shift, const quire_point* inset,
                                    const quire_scaling* scaling);
std::uint16_t quire_find_touching_rect(quire_shape shape, const quire_rect* rect, quire_rect* out);

// Area arithmetic. Failures to grow a shape are raised to the caller's frame.
void quire_add_rect_to_shape(quire_shape shape, const quire_rect* rect);
// Leaves rectangles that cover old and new, with no two overlapping or side
// by side on a shared edge while overlapping vertically.
void quire_union_rect_into_shape(quire_shape shape, const quire_rect* rect);
// out becomes b less a.
void quire_diff_shapes(quire_shape a, quire_shape b, quire_shape out);
bool quire_sect_shapes(quire_shape a, quire_shape b, quire_shape out);
bool quire_equal_shapes(quire_shape a, quire_shape b);

// Pieces of a outside b (at most four): -1 when b covers a, 0 when they do not
// meet.
std::int32_t quire_subtract_rect(const quire_rect* a, const quire_rect* b, quire_rect* pieces);

// Cursors over a locked shape.
void quire_open_shape_cursor(quire_shape shape, quire_shape_cursor* cursor);
void quire_close_shape_cursor(quire_shape_cursor* cursor);
void quire_refresh_shape_cursor(quire_shape_cursor* cursor);
// Merges what can be merged, rebuilds the bounds and sorts by top.
void quire_normalize_shape(quire_shape_cursor* cursor);
