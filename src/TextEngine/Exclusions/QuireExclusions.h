#pragma once

#include "QuireDocument.h"
#include "QuireExclusionAnchor.h"
#include "QuirePoint.h"
#include "QuireRect.h"

#include <cstdint>

// Rectangles of the exclude area are numbered from 1; value k - 1 of the
// document's exclusion values belongs to rectangle k.
std::int32_t quire_count_exclusions(quire_document_ref document);
std::int32_t quire_get_exclusion_value(quire_document_ref document, std::int32_t number);
void quire_set_exclusion_value(quire_document_ref document, std::int32_t number,
                               std::int32_t value);
// With the window flag moved by minus the display offset; with the scaled
// flag scaled about that offset (or about 0).
void quire_get_exclusion_rect(quire_document_ref document, std::int32_t number, bool window,
                              bool scaled, quire_rect* out);
// Number of the first rectangle holding the window point, or 0.
std::int32_t quire_find_exclusion_at(quire_document_ref document, const quire_point* point,
                                     std::int32_t inset);

// Changes. Each finds the first offset the change affects and invalidates
// from there; the change counter advances.
void quire_insert_exclusion(quire_document_ref document, const quire_rect* rect, std::int32_t after,
                            std::int32_t value, std::int16_t draw_mode);
void quire_insert_exclusions(quire_document_ref document, std::int32_t after, quire_shape shape,
                             std::int16_t draw_mode);
void quire_set_exclusion_rect(quire_document_ref document, const quire_rect* rect,
                              std::int32_t number, std::int16_t draw_mode);
void quire_swap_exclusions(quire_document_ref document, std::int32_t a, std::int32_t b,
                           std::int16_t draw_mode);
void quire_remove_exclusion(quire_document_ref document, std::int32_t number,
                            std::int16_t draw_mode);

// Anchors rectangle number to the paragraph holding offset, or with 0 removes
// that paragraph's anchor.
void quire_set_exclusion_anchor(quire_document_ref document, std::int32_t offset,
                                std::int32_t number, std::int16_t draw_mode);
// Offset of the first anchor of the rectangle, or -1.
std::int32_t quire_find_exclusion_anchor(quire_document_ref document, std::int32_t number);
// The first anchor at or after offset and how many follow from it (0 and null
// when none). The anchor table is left locked for the caller either way.
quire_exclusion_anchor* quire_anchors_from(quire_document* document, std::int32_t offset,
                                           std::int32_t* count);

// Keeps the values as long as the rectangle list.
void quire_sync_exclusion_values(quire_document* document);
// The first text offset whose layout a change of rect can affect; the text
// from there on is invalidated.
std::int32_t quire_first_offset_touching(quire_document* document, const quire_rect* rect);
