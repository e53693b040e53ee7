#pragma once

#include <cstdint>

// What an edit changed, as line building reports it.
struct quire_change_record
{
    std::int32_t flags;
    std::int32_t first_changed;
    std::int32_t last_changed;
    std::int16_t counts[2];
};
