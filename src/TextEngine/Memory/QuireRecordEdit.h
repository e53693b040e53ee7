#pragma once

#include "QuireMemory.h"

#include <cstdint>

// Inserting and appending that leave the block's lock count as it was, for
// callers that may or may not hold the block locked. The address answered
// holds until the block is next resized.
inline void* quire_insert_records_in_place(quire_memory_ref ref, std::int32_t index,
                                           std::int32_t count)
{
    const bool locked = quire_get_lock_count(ref) > 0;
    void* at = quire_insert_records(ref, index, count);
    if (at && !locked)
        quire_unlock_memory(ref);
    return at;
}

inline void* quire_append_records_in_place(quire_memory_ref ref, std::int32_t count, bool clear)
{
    const bool locked = quire_get_lock_count(ref) > 0;
    void* at = quire_append_records(ref, count, clear);
    if (at && !locked)
        quire_unlock_memory(ref);
    return at;
}
