#pragma once

#include "QuireDocument.h"
#include "QuireGlobals.h"

#include <cstdint>

// Modifiers of typed keys.
constexpr std::int16_t kQuireKeyExtend = 0x0001;
constexpr std::int16_t kQuireKeyByWords = 0x0200;
constexpr std::int16_t kQuireKeyArrow = 0x4000;

// Attribute bit 11: typed quotes become typographic ones.
constexpr std::uint32_t kQuireSmartQuotes = 0x00000800;

// Backspace, the four arrows and forward delete, as the globals hold them.
bool quire_is_edit_key(const quire_globals* globals, std::uint8_t byte);

// Typed keys once they are let through: runs of ordinary bytes go in
// together, edit keys are carried out where they stand. released is the
// result of releasing the typing buffer before.
std::int16_t quire_insert_keys(quire_document_ref document, const std::uint8_t* bytes,
                               std::int32_t length, std::int32_t position, std::int16_t modifiers,
                               std::int16_t draw_mode, std::int16_t released);
// count ordinary bytes from bytes[first] at the insertion point.
void quire_insert_typed_run(quire_document_ref document, const std::uint8_t* bytes,
                            std::int32_t first, std::int32_t count, std::int16_t draw_mode);
// The edit key at bytes[index].
void quire_do_edit_key(quire_document_ref document, const std::uint8_t* bytes, std::int32_t index,
                       std::int16_t modifiers, std::int16_t draw_mode);
// The offset one character (or word) away in direction -1 or +1; with set
// the insertion point moves there.
std::int32_t quire_step_caret(quire_document_ref document, std::int32_t direction,
                              std::int16_t modifiers, bool set);
// One line up (-1) or down (+1), as a click there would.
void quire_step_caret_line(quire_document_ref document, std::int32_t direction,
                           std::int16_t modifiers);
// Hook entry 24: the typographic quote for the one typed at offset.
void quire_default_smart_quote(quire_document_ref document, std::int32_t offset,
                               std::int32_t class_bits, std::uint8_t* out,
                               std::int16_t* out_length);
