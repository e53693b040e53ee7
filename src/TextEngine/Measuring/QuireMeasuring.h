#pragma once

#include "QuireDocumentRef.h"
#include "QuireFontInfo.h"
#include "QuireStyleInfo.h"

#include <cstdint>
#include <string>

// Character types the measure procedure gives each byte of single-byte text.
constexpr std::uint16_t kQuireTypeBlank = 0x0001;
constexpr std::uint16_t kQuireTypeOpensPiece = 0x0008;
constexpr std::uint16_t kQuireTypeControl = 0x0040;
constexpr std::uint16_t kQuireTypeParEnd = 0x0100;
constexpr std::uint16_t kQuireTypeSoftBreak = 0x0200;
constexpr std::uint16_t kQuireTypeTab = 0x0400;
constexpr std::uint16_t kQuireTypeColumnBreak = 0x4000;
constexpr std::uint16_t kQuireTypePageBreak = 0x8000;
constexpr std::uint16_t kQuireTypeZeroWidth = 0x0048;
constexpr std::uint16_t kQuireTypeLineEnding = 0xC300;

// Font-cache keys in this range name the program's monospaced font.
constexpr std::int32_t kQuireMonospacedKeyFirst = 1000;
constexpr std::int32_t kQuireMonospacedKeyLast = 1499999;
constexpr const char* kQuireMonospacedFamily = "Courier Orvane";

// The fixed rule for the monospaced font: every character is equally wide.
bool quire_is_monospaced(std::int32_t font_cache_key, const std::string& family);
// size x 0.6 rounded to the nearest unit, ties to even.
std::int32_t quire_monospaced_advance(double points);

// 2 for bold plus 1 for italic.
std::int32_t quire_style_traits(const quire_style_info* style);
// The style's size in whole points (0 is 12).
std::int32_t quire_style_whole_points(const quire_style_info* style);
// The font's name as stored, up to its first zero byte: zero-terminated when
// the record says so, else length-prefixed with the length byte kept.
std::string quire_font_stored_name(const quire_font_info* font);
// The name as text (without a length byte).
std::string quire_font_name(const quire_font_info* font);
// The font cache's text key: stored name, " size", " traits"; at most 63
// characters.
std::string quire_font_text_key(const quire_font_info* font, const quire_style_info* style);

// The type of one byte under the globals' control codes.
std::uint16_t quire_char_type(const quire_globals* globals, std::uint8_t c);
// Types for count bytes; the zero-width characters then lose their width in
// positions (count + 1), except the final end position. Answers whether any
// zero-width character was found.
bool quire_char_types(const quire_globals* globals, const std::uint8_t* bytes, std::int32_t count,
                      std::int32_t* positions, std::uint16_t* types);

// Style procedure 4: the class bits of bytes[position] ANDed with mask.
std::int32_t quire_default_char_info(quire_document_ref document, quire_style_walker* walker,
                                     const std::uint8_t* bytes, std::int32_t text_offset,
                                     std::int32_t unused, std::int32_t length,
                                     std::int32_t position, std::int32_t mask);

// 16.16 values between points and device units of the document's
// resolution, rounded to a whole unit.
std::int32_t quire_points_to_device(quire_document_ref document, std::int32_t value);
std::int32_t quire_device_to_points(quire_document_ref document, std::int32_t value);
