#pragma once

#include "QuireGeometry.h"

#include <cstdint>

struct quire_line_piece;
struct quire_text_block;

// What the drawing procedures get of the piece they draw: where, and what.
struct quire_draw_record
{
    quire_rect rect;          // the piece's drawing rectangle; right is its right edge
    quire_point base;         // the baseline point
    std::int32_t text_offset; // document offset of the piece's first byte
    quire_line_piece* piece;
    quire_text_block* block;
    std::int32_t tab_left; // after a tab: where the tab's gap begins
};
