#pragma once

#include <cstdint>

// A point in document pixels: vertical first.
struct quire_point
{
    std::int32_t v;
    std::int32_t h;

    friend bool operator==(const quire_point&, const quire_point&) = default;
};
