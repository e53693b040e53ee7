#pragma once

#include <cstdint>

constexpr std::uint16_t kQuireSelectionStale = 0x0001;
constexpr std::uint16_t kQuireSelectionLineEnd = 0x0002;

// One end of a selection range, or the insertion point.
struct quire_selection_record
{
    std::int32_t offset;
    std::int32_t unit_start;
    std::int32_t unit_end;
    std::int32_t hit_v;
    std::int32_t hit_h;
    std::uint16_t piece_index;
    std::uint16_t flags;
    std::int32_t piece_start;
    std::int32_t caret_distance;
    std::int32_t remembered_distance;
};
