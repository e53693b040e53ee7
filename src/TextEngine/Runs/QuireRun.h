#pragma once

#include <cstdint>

constexpr std::uint16_t kQuireNoRecord = 0xFFFF;
// The terminator stands this far past the text size.
constexpr std::int32_t kQuireTerminatorPad = 2;

// Text from offset on uses the record at index.
struct quire_run
{
    std::int32_t offset;
    std::uint16_t index;

    friend bool operator==(const quire_run&, const quire_run&) = default;
};
