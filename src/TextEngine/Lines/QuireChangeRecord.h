#pragma once

#include <cstdint>

// What a build or an edit changed, for the caller that redraws: the range
// from the first changed offset to end, and the lines and pieces rebuilt (-1
// when everything after first changed).
struct quire_change_record
{
    std::int32_t flags; // 0x80: the one rebuilt line has a piece ending with a tab
    std::int32_t first;
    std::int32_t end;
    std::int16_t lines;
    std::int16_t pieces;
};
