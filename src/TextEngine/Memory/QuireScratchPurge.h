#pragma once

#include "QuireMemoryGlobals.h"

#include <cstdint>

// The purge procedure that spills blocks to the globals' scratch file:
// verb 0 starts it, 1 spills the ref, 2 reloads it, 3 gives back its space.
std::int16_t quire_scratch_purge(quire_memory_ref ref, quire_memory_globals* globals,
                                 std::int16_t verb);
// Drops empty free ranges and joins ranges that meet.
void quire_merge_free_ranges(quire_memory_ref ranges);
