#pragma once

#include <cstdint>

constexpr std::int32_t kQuireNamedStyleNameSize = 64;

// A name joined with a style sheet and a paragraph sheet.
struct quire_named_style
{
    char name[kQuireNamedStyleNameSize]; // zero-terminated
    std::int16_t style_sheet;
    std::int16_t par_sheet;
};
