#pragma once

#include "QuireMemoryGlobals.h"
#include "QuireMemoryRef.h"
#include "QuirePictureRecords.h"

#include <cstdint>

// Line lists: a new empty one, and the segments it holds.
quire_memory_ref quire_new_line_list(quire_memory_globals* globals);
std::int32_t quire_line_list_segments(quire_memory_ref list);
// Segment n (from 0) as its two points.
void quire_get_line_segment(quire_memory_ref list, std::int32_t n, quire_point* from,
                            quire_point* to);
void quire_add_line_segment(quire_memory_ref list, const quire_point* from, const quire_point* to);

// Each draws into list and does nothing when list is null.
// A box of frame kind 0-3 (3 draws nothing) with the inset taken off its
// right and bottom.
void quire_draw_picture_box(quire_memory_ref list, std::int32_t kind, std::int32_t inset,
                            const quire_rect* rect);
// A line picture scaled into rect: its points taken in pairs.
void quire_draw_line_picture(quire_memory_ref list, quire_memory_ref picture,
                             const quire_rect* rect);
// An element picture into rect, stretched as its elements' flags allow.
void quire_draw_element_picture(quire_memory_ref list, quire_memory_ref picture,
                                const quire_rect* rect, bool stretch_h, bool stretch_v);
// The frame of an embedded item from its 14 frame bytes.
void quire_draw_item_frame(quire_memory_ref list, const std::uint8_t* frame,
                           const quire_rect* rect);

// A bitmap of width x height pixels of depth bits, every byte filled with
// pixel repeated (depths up to 8). Raises -108 on failure.
quire_memory_ref quire_new_bitmap(quire_memory_globals* globals, std::int16_t width,
                                  std::int16_t height, std::int16_t depth, std::uint32_t pixel);
// Bytes of one row, as bitmap records store it.
std::int16_t quire_bitmap_row_bytes(std::int16_t width, std::int16_t depth);
