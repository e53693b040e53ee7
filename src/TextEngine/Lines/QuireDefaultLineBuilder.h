#pragma once

#include "QuireDocumentRef.h"
#include "QuireLineBuilder.h"

#include <cstdint>

// Hook entry 1: builds the line that starts at the builder's piece.
void quire_default_build_line(quire_document_ref document, quire_line_builder* builder);

// Adds the piece's style to the line's height: the accumulators keep the
// largest ascent, descent and leading of the line; the earlier pieces of the
// line follow a change of its bottom.
void quire_accumulate_line_height(quire_style_walker* walker, quire_document_ref document,
                                  std::int16_t* ascent, std::int16_t* descent,
                                  std::int16_t* leading, quire_line_piece* piece,
                                  std::int32_t earlier_pieces, quire_rect* line_rect);

// Narrows the rect by the paragraph's indents; answers whether the piece
// starts a paragraph.
bool quire_apply_indents(quire_rect* rect, quire_style_walker* walker,
                         const quire_line_piece* piece);
