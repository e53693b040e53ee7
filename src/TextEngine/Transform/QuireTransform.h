#pragma once

#include "QuireDevice.h"
#include "QuireDocument.h"
#include "QuireGeometry.h"

#include <cstdint>
#include <utility>
#include <vector>

// A style flag: the style's text keeps its case whatever its case styles.
constexpr std::uint32_t kQuireNoCaseChange = 0x2000;

// Drawing into rectangles, page by page (printing).

// The top of the space the line holding the offset takes: the bottom of the
// line before it in the same page-area rectangle, else that rectangle's top.
std::int32_t quire_line_top_at(quire_document_ref document, std::int32_t offset);
// Draws from the offset into the rect, the line holding the offset at its top
// and the page area's left at its left, inside a drawing bracket; answers the
// first offset that did not fit, 0 when everything did.
std::int32_t quire_print_into_rect(quire_document_ref document, quire_device* device,
                                   std::int32_t offset, const quire_rect* rect, std::int16_t mode);
// The same without the bracket; the page decoration follows the text when due.
std::int32_t quire_pour_into_rect(quire_document_ref document, quire_device* device,
                                  std::int32_t offset, const quire_rect* rect, std::int16_t mode);
// Where rectangle-full n (from 1) starts; 0 when the text ends first.
std::int32_t quire_skip_rects(quire_document_ref document, std::int32_t n, const quire_rect* rect);
// How many rectangle-fulls the whole text needs (at least 1).
std::int32_t quire_count_rects(quire_document_ref document, const quire_rect* rect);

// Style-run transformation through the styles' transform_text procedures.
// The untransformed text is kept in the document's temporary document, with
// the ranges the transformed text takes (user item -16 there).
constexpr std::uint32_t kQuireStyleTransformed = 0x10;      // style flag
constexpr std::uint32_t kQuireTextTransformed = 0x00400000; // attribute bit 22

// Replaces the text of every run whose style matches and whose procedure
// answers non-zero; answers whether text changed.
bool quire_transform_style_runs(quire_document_ref document, const quire_style_info* pattern,
                                const quire_style_info* mask, const quire_style_info* and_mask,
                                std::int32_t verb, std::int16_t mode);
// Ends a transformation, putting the untransformed text back first when asked.
void quire_end_transform(quire_document_ref document, bool restore, std::int16_t draw_mode);
// Puts the untransformed text back and keeps the transformation's records.
void quire_restore_transformed(quire_document_ref document, std::int16_t draw_mode);
// One pass over the runs that match: without a buffer it only asks, with one
// it replaces each run's text by the buffer's bytes. Each answering run's
// range (after replacement) is appended to ranges when given. Answers how
// many runs answered.
std::int32_t quire_transform_matching_runs(quire_document_ref document,
                                           const quire_style_info* pattern,
                                           const quire_style_info* mask,
                                           const quire_style_info* and_mask, std::int32_t verb,
                                           quire_memory_ref buffer, quire_memory_ref ranges);

// The words of count bytes that a per-word decoration underlines, as
// {first, end} index pairs: a word starts at a character classed 0x20 (and
// not 0x3000) and ends after a blank or line end (0x1, 0x40) or before a
// break (0x4, not 0x3000).
std::vector<std::pair<std::int32_t, std::int32_t>>
quire_decoration_words(quire_document_ref document, quire_style_walker* walker,
                       const std::uint8_t* text, std::int32_t text_offset, std::int32_t count);

// Utilities.

// Drops a leading byte-order mark; swaps the bytes of every character when
// asked or when the mark was 0xFEFF. Answers the new count.
std::int32_t quire_normalize_utf16(std::uint16_t* chars, std::int32_t count, bool swap);
// One byte for a length of 1 or less, else up to min(length, 3), stopping
// after a zero byte; onto the source itself without a destination.
std::int32_t quire_copy_char_bytes(std::uint8_t* source, std::uint8_t* destination,
                                   std::int32_t length);
std::int16_t quire_count_byte(const quire_text_block* block, std::uint8_t byte);
void quire_short_rect_to_long(const std::int16_t* source, quire_rect* out);
void quire_long_rect_to_short(const quire_rect* rect, const quire_point* offset, std::int16_t* out);
void quire_scale_short_rect(const quire_scaling* scaling, std::int16_t* rect);
bool quire_equal_rgb(const std::uint16_t* a, const std::uint16_t* b);
bool quire_is_second_default_color(const quire_globals* globals, const std::uint16_t* color);
std::int32_t quire_get_device_resolution(const quire_device* device);
// Whole-unit conversions between points and the document's device units.
std::int32_t quire_doc_device_to_points(quire_document_ref document, std::int32_t value);
std::int32_t quire_doc_points_to_device(quire_document_ref document, std::int32_t value);
// A device value kept for the document layer; a change lays all text out
// again.
void quire_set_device_option(quire_document_ref document, std::int32_t value);
std::int32_t quire_get_device_option(quire_document_ref document);
// Clears the device's cached font and answers it, counting one use of the
// device. The option and scaling given hold only for the call.
const void* quire_reset_device_cache(quire_document_ref document, std::int32_t value,
                                     const quire_scaling* scaling);
// The document's transform buffer holding the text upper-cased (all caps,
// small caps) or lower-cased (all lower), or null when the style changes no
// case. The buffer is reused by the next call.
quire_memory_ref quire_case_text(quire_document* document, const quire_style_info* style,
                                 const std::uint8_t* text, std::int32_t length);
void* quire_set_device_context(quire_document_ref document, void* context);
void* quire_swap_device_context(quire_document_ref document, void* context);
quire_memory_ref quire_duplicate_memory_with_id(quire_memory_ref ref, std::int32_t id);
bool quire_is_plain_language(std::int32_t value);
