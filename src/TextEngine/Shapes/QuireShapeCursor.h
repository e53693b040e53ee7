#pragma once

#include "QuireRect.h"
#include "QuireShape.h"

#include <cstdint>

// The working view of a locked shape: refreshed whenever records are added
// or deleted, since the block may move.
struct quire_shape_cursor
{
    quire_shape shape;
    std::uint16_t count; // rectangles: records less one
    quire_rect* rects;   // record 1
    quire_rect* bounds;  // record 0
};
