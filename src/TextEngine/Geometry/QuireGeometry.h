#pragma once

#include "QuirePoint.h"
#include "QuireRect.h"
#include "QuireScaling.h"

#include <cstdint>

struct quire_line_piece;

bool quire_rect_is_empty(const quire_rect* rect);
bool quire_rect_is_point(const quire_rect* rect);
void quire_offset_rect(quire_rect* rect, std::int32_t h, std::int32_t v);
void quire_inset_rect(quire_rect* rect, std::int32_t h, std::int32_t v);
// Whether a and b overlap; out, when given, takes the overlap. A null operand
// covers everything. out is left alone when they do not overlap.
bool quire_sect_rect(const quire_rect* a, const quire_rect* b, quire_rect* out);
// Whether a and b overlap vertically and overlap or meet horizontally; out
// takes the band they share, zero wide on the common edge when they only meet.
bool quire_touch_rect(const quire_rect* a, const quire_rect* b, quire_rect* out);
// The smallest rect holding r and an accumulator with height and width; a
// point r leaves the accumulator. Answers out's right.
std::int32_t quire_union_rect(const quire_rect* r, const quire_rect* acc, quire_rect* out);
// As quire_union_rect, but an accumulator with height or width takes part.
std::int32_t quire_union_rect_any(const quire_rect* r, const quire_rect* acc, quire_rect* out);
// The rect of the line holding piece: out is cleared, then every piece's rect
// from piece up to and including the one that ends the line is unioned in
// (the block's terminator ends the walk too).
void quire_line_rect_from_piece(const quire_line_piece* piece, quire_rect* out);
// Half-open: the right and bottom edges are outside.
bool quire_point_in_rect(const quire_point* point, const quire_rect* rect);
bool quire_rect_in_rect(const quire_rect* outer, const quire_rect* inner);
bool quire_point_in_scaled_rect(const quire_point* point, const quire_rect* rect,
                                const quire_point* inset, const quire_scaling* scaling);
void quire_edge_distance(const quire_point* point, const quire_rect* rect, quire_point* out);
void quire_order_pair(std::int32_t* first, std::int32_t* second);
std::int32_t quire_abs(std::int32_t value);
std::int16_t quire_clamp_coordinate(std::int32_t value);

// The farthest a coordinate or distance read from stored bytes may lie from
// 0: sums and differences of a few such values, and their scaling between
// resolutions, stay within 32 bits.
constexpr std::int32_t kQuireStoredCoordinateLimit = 0x00FFFFFF;
// A stored coordinate brought within the limit.
std::int32_t quire_clamp_stored_coordinate(std::int32_t value);
// A stored rectangle's sides brought within the limit, its bottom not above
// its top and its right not left of its left.
void quire_clamp_stored_rect(quire_rect* rect);

// Scaling by a packed factor. Each answers the new value (0 without a factor);
// a result beyond 32 bits saturates.
std::int32_t quire_scale_value(std::int32_t factor, std::int32_t origin, std::int32_t* value);
std::int16_t quire_scale_short(std::int32_t factor, std::int32_t origin, std::int16_t* value);
void quire_scale_point(const quire_scaling* scaling, const quire_point* offset, quire_point* point);
void quire_scale_rect(const quire_scaling* scaling, const quire_point* offset, quire_rect* rect);
void quire_offset_scale_rect(const quire_scaling* scaling, const quire_rect* source,
                             quire_rect* out, const quire_point* offset);

// An offset brought into the text: -1 is the first selection point, other
// negative values 0, values past the end the text size.
std::int32_t quire_clamp_offset(std::int32_t offset, std::int32_t text_size,
                                std::int32_t first_selection_point);

// Over the first byte_length / 2 16-bit units.
bool quire_equal_words(const std::uint16_t* a, const std::uint16_t* b, std::int32_t byte_length);
bool quire_words_are_zero(const std::uint16_t* words, std::int32_t byte_length);
