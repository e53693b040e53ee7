#pragma once

#include "QuireDocument.h"
#include "QuireFontInfo.h"
#include "QuireGlobals.h"
#include "QuireParInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// Opens a batch at offset on the document's stack of batches.
void quire_begin_insert_batch(quire_document_ref document, std::int32_t offset);
// Adds styled text to the innermost batch, or without a batch inserts it at
// the selection. A length of 0 does nothing.
std::int16_t quire_batch_insert(quire_document_ref document, const void* text, std::int32_t length,
                                const quire_font_info* font, const quire_style_info* style,
                                const par_info* par, std::int16_t draw_mode);
// Splices the innermost batch into the document; the caret goes to its start
// or its end.
void quire_end_insert_batch(quire_document_ref document, bool caret_at_start,
                            std::int16_t draw_mode);
// Puts an embedded item into the text with the given style and font: at the
// selection, or, inside a batch, as a "[]" pair of the batch with the style
// (the default style when none) made to carry the item.
std::int16_t quire_insert_embed_styled(quire_document_ref document, quire_document_ref source,
                                       quire_memory_ref record, quire_embed_proc proc,
                                       std::int32_t reference, const quire_font_info* font,
                                       const quire_style_info* style, std::int16_t draw_mode);
quire_file_ref quire_get_source_file(quire_document_ref document);
// Adds the first run {0, index} to an empty table and answers index + 1;
// answers 0 when the table has runs.
std::int32_t quire_start_batch_runs(quire_memory_ref runs, std::uint16_t index);
