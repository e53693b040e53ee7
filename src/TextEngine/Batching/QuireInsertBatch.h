#pragma once

#include "QuireMemoryRef.h"

#include <cstdint>

// Text collected between the start and the end of a batch, with its own
// blocks, runs and links, all relative to the batch text.
struct quire_insert_batch
{
    std::int32_t offset; // where the batch goes into the document
    std::int32_t total;  // bytes collected
    std::uint32_t source_pos;
    std::uint16_t style_index; // in effect at the end of the collected text
    std::uint16_t par_index;
    std::int16_t font_index;
    quire_memory_ref blocks;
    quire_memory_ref style_runs;
    quire_memory_ref par_runs;
    quire_memory_ref source_links;
    quire_memory_ref target_links;
    quire_memory_ref next; // the batch below on the document's stack
};
