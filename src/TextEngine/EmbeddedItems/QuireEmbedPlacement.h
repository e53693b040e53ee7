#pragma once

#include "QuireDocument.h"
#include "QuireMemoryRef.h"
#include "QuirePoint.h"
#include "QuireRect.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// Where items stand once laid out, in window coordinates.
void quire_embed_rect(quire_document_ref document, quire_memory_ref record, std::int32_t offset,
                      quire_rect* out);
// The n-th item (from 1) of the selection (the document's when null):
// answers its offset, or -1 when there is none.
std::int32_t quire_get_embed_info(quire_document_ref document, std::int32_t n,
                                  quire_memory_ref selection, quire_rect* rect,
                                  std::int32_t* descent, std::int32_t* offset);
// New size and descent for the n-th item; lays out and redraws what changed.
void quire_set_embed_size(quire_document_ref document, std::int32_t n, quire_memory_ref selection,
                          const quire_rect* rect, const std::int32_t* descent,
                          std::int16_t draw_mode);
// The item whose rect holds the point, or null; with notify, message 5.
quire_memory_ref quire_embed_at_point(quire_document_ref document, const quire_point* point,
                                      std::int32_t* offset, quire_style_info* style, bool notify);
