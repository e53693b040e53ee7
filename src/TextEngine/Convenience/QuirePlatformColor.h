#pragma once

#include <cstdint>

// A colour as the platform's drawing takes it: components from 0 to 1.
struct quire_platform_color
{
    double red;
    double green;
    double blue;
    double alpha;

    friend bool operator==(const quire_platform_color&, const quire_platform_color&) = default;
};

// Four 16-bit words to a platform colour (alpha 1), and back (the fourth
// word 0, components truncated).
quire_platform_color quire_color_to_platform(const std::uint16_t* color);
void quire_platform_to_color(const quire_platform_color* platform, std::uint16_t* color);
