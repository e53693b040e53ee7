#pragma once

#include <cstdint>

// A rectangle in document pixels. Empty when bottom = top or right = left.
struct quire_rect
{
    std::int32_t top;
    std::int32_t left;
    std::int32_t bottom;
    std::int32_t right;

    friend bool operator==(const quire_rect&, const quire_rect&) = default;
};
