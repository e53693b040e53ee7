#pragma once

#include "QuireDocument.h"
#include "QuireTransfer.h"

#include <cstdint>

// Child documents in keyed streams, after their parent's: for each slot, in
// the order first group n, second group n (n = 0 to 3), an end record that
// closes what precedes, then the child's stream when the slot holds one.
// Failures are raised; the caller ends the last stream.
void quire_save_children(quire_document_ref document, std::int32_t* position,
                         const std::int16_t* keys, std::int32_t count, quire_transfer_proc output,
                         quire_transfer_proc data_output, void* reference,
                         std::int32_t reference_value);
// Reads the eight streams into new children; a child whose text is empty
// is disposed again and its slot left empty.
void quire_read_children(quire_document_ref document, std::int32_t* position,
                         const std::int16_t* keys, std::int32_t count, quire_transfer_proc input,
                         void* reference);
