#pragma once

#include <cstdint>

// Ties exclusion rectangle rect_number (from 1) to the paragraph starting at
// offset. The document's anchors are kept in offset order.
struct quire_exclusion_anchor
{
    std::int32_t offset;
    std::uint16_t rect_number;
};
