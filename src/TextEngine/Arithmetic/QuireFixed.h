#pragma once

#include <cstdint>

// 16.16 fixed-point numbers: the low 16 bits are the fraction.
using quire_fixed = std::int32_t;

constexpr quire_fixed kQuireFixedOne = 0x10000;
// Angles are fixed radians, truncated from the exact products with 65536.
constexpr quire_fixed kQuireFixedPi = 205887;
constexpr quire_fixed kQuireFixedHalfPi = 102943;
constexpr quire_fixed kQuireFixedTwoPi = 411774;

// a / b from the low 16 bits of each taken as signed; b = 0 counts as 1.
quire_fixed quire_fixed_ratio(std::int32_t a, std::int32_t b);
// Rounded product, keeping the low 32 bits.
quire_fixed quire_fixed_multiply(quire_fixed a, quire_fixed b);
quire_fixed quire_fixed_multiply_saturating(quire_fixed a, quire_fixed b);
// Rounded quotient; callers keep b non-zero (0 saturates by a's sign).
quire_fixed quire_fixed_divide(quire_fixed a, quire_fixed b);
std::int32_t quire_saturating_add(std::int32_t a, std::int32_t b);

// Transcendental functions, each memoised in a fixed cache of 4096 entries.
quire_fixed quire_fixed_exp(quire_fixed x);
quire_fixed quire_fixed_sqrt(std::uint32_t x);
quire_fixed quire_fixed_sin(quire_fixed x);
quire_fixed quire_fixed_cos(quire_fixed x);
quire_fixed quire_fixed_tan(quire_fixed x);
// Angle of the point (b, a).
quire_fixed quire_fixed_atan2(quire_fixed a, quire_fixed b);
quire_fixed quire_fixed_atan(quire_fixed x);
quire_fixed quire_fixed_asin(quire_fixed x);
quire_fixed quire_fixed_acos(quire_fixed x);
