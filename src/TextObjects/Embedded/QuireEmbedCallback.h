#pragma once

#include "QuireDocumentRef.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// The engine's embed procedure for every item the program inserts: items
// of the program's engine type whose text claims their object's type go to
// the text's message handler, everything else to the engine's own
// procedure. No exception leaves it.
std::int32_t QuireEmbedCallback(quire_document_ref document, quire_memory_ref record,
                                std::int32_t type, std::int32_t message, std::int32_t reference,
                                std::intptr_t parameter1, std::intptr_t parameter2);
