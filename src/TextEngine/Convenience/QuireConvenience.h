#pragma once

#include "QuireDocument.h"
#include "QuirePlatformColor.h"

#include <cstdint>

// One-call readers and setters of a single attribute of the selection (or of
// a range, when one is given). Readers answer whether the value is the same
// throughout.
bool quire_get_point_size(quire_document_ref document, std::int32_t* points);
void quire_set_point_size(quire_document_ref document, std::int32_t points,
                          const std::int32_t* range, std::int16_t draw_mode);
// Bit i stands for styles[i]: set when it is on, and in same_bits when it is
// the same throughout.
void quire_get_text_styles(quire_document_ref document, std::uint32_t* bits,
                           std::uint32_t* same_bits);
// Turns on the styles of bits among those of mask_bits; one already on
// throughout turns off. Bits 0 with every mask bit makes the text plain.
void quire_set_text_styles(quire_document_ref document, std::uint32_t bits, std::uint32_t mask_bits,
                           const std::int32_t* range, std::int16_t draw_mode);
bool quire_get_text_colour(quire_document_ref document, quire_platform_color* out);
bool quire_get_back_colour(quire_document_ref document, quire_platform_color* out);
void quire_set_text_colour(quire_document_ref document, const quire_platform_color* color,
                           const std::int32_t* range, std::int16_t draw_mode);
void quire_set_back_colour(quire_document_ref document, const quire_platform_color* color,
                           const std::int32_t* range, std::int16_t draw_mode);
// Copies the font name as a length byte and its characters (64 bytes).
bool quire_get_font_name(quire_document_ref document, std::uint8_t* destination);
// The caret's window position pair, which every text change clears.
void quire_set_caret_values(quire_document_ref document, std::int32_t v, std::int32_t h);
