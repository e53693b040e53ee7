#pragma once

#include "QuireDocument.h"
#include "QuireShape.h"

#include <cstdint>

// Rebuilds the current highlight shape when a record is stale or the shape is
// empty; empties it for an insertion point.
void quire_update_hilite_shape(quire_document* document);
// The highlight of count pairs of records (hook entry 6), less the text of
// styles that are never highlighted.
void quire_build_hilite_shape(quire_document* document, quire_memory_ref pairs, std::int32_t count,
                              quire_shape out);
// Hook entry 6.
void quire_default_hilite_region(quire_document_ref document, quire_memory_ref pairs,
                                 std::int32_t count, quire_shape out);
// Draws the highlight (hook entry 7) or applies the caret verb (hook entry 10).
void quire_draw_selection(quire_document* document, std::int16_t verb);
// Redraws the text under the highlight unselected, or hides the caret.
void quire_erase_hilite(quire_document* document, bool bracket);
void quire_hide_hilite(quire_document* document, bool draw);
