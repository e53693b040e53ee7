#pragma once

#include "QuireDocument.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// Applies a font that holds only the length-prefixed name (at most 63
// characters), with a mask that covers only the name, to each range of the
// selection list (the document's selection when null); a collapsed
// selection changes the insertion style.
void quire_set_font_name(quire_document_ref document, const std::uint8_t* name,
                         quire_memory_ref selection, std::int16_t draw_mode);
