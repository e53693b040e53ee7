#pragma once

#include <cstdint>

// Scaling about an origin. The factor packs a ratio: numerator in the high
// 16 bits, denominator in the low 16 (both signed); 0 is no scaling and a
// negative factor is the inverse of the ratio packed in its negation.
struct quire_scaling
{
    std::int32_t origin_v;
    std::int32_t origin_h;
    std::int32_t factor;

    friend bool operator==(const quire_scaling&, const quire_scaling&) = default;
};
