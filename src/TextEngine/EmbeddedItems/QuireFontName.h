#pragma once

#include "QuireDocument.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// Gives the text of the selection (the document's when null), or the
// insertion point, the font named by the length-prefixed name (at most 63
// characters); every other font field stays as it was.
void quire_set_font_name(quire_document_ref document, const std::uint8_t* name,
                         quire_memory_ref selection, std::int16_t draw_mode);
