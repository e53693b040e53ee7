#pragma once

#include "QuireDrawRecord.h"
#include "QuireEmbedRecord.h"
#include "QuireFontInfo.h"
#include "QuireStyleInfo.h"
#include "QuireStyleWalker.h"

#include <cstdint>

// The style procedures of a style that carries an embedded item.
std::int32_t quire_embed_init_style(quire_document_ref document, quire_style_info* style,
                                    quire_font_info* font);
void quire_embed_measure(quire_document_ref document, quire_style_walker* walker,
                         const std::uint8_t* bytes, std::int32_t count, std::int32_t extra,
                         std::int32_t* positions, std::uint16_t* types, std::int32_t flags,
                         std::int32_t offset, std::int32_t mode, std::int32_t end_flag);
void quire_embed_draw_text(quire_document_ref document, quire_style_walker* walker,
                           const std::uint8_t* text, std::int32_t start, std::int32_t count,
                           quire_draw_record* line, std::int32_t extra, std::int16_t mode);
void quire_embed_duplicate(quire_document_ref source, quire_document_ref document,
                           std::int16_t verb, quire_memory_ref table, void* record);
void quire_embed_delete_style(quire_document_ref document, quire_globals* globals,
                              std::int16_t verb, quire_memory_ref table, void* record);
// Procedure 12: takes the item off a copy made for plain text; the first
// form, given for insertion, only puts the clearing form in its place.
std::int32_t quire_embed_clear_mark(quire_document_ref document, quire_style_info* style,
                                    std::int32_t offset);
std::int32_t quire_embed_first_clear_mark(quire_document_ref document, quire_style_info* style,
                                          std::int32_t offset);
std::int32_t quire_embed_char_info(quire_document_ref document, quire_style_walker* walker,
                                   const std::uint8_t* bytes, std::int32_t text_offset,
                                   std::int32_t unused, std::int32_t length, std::int32_t position,
                                   std::int32_t mask);
// Procedure 13: hands a mouse event over the item to the embed procedure
// (messages 8-11, the hit record as parameter 1 and the item value as
// parameter 2); the answer sets or clears the on-item mark of the first two
// selection records.
std::int32_t quire_embed_track(quire_document_ref document, std::int16_t event,
                               quire_selection_record* tracked, quire_selection_record* hit,
                               quire_style_walker* walker, const std::uint8_t* text,
                               quire_line_piece* piece, std::int32_t modifiers,
                               std::int32_t item_value);
// Procedure 14: active and inactive messages.
void quire_embed_range_hook(quire_document_ref document, quire_style_walker* walker,
                            std::int32_t start, std::int32_t end, std::int16_t verb);

// Width of the item with its side insets, the width the characters share.
std::int32_t quire_embed_full_width(const quire_embed_record* record);
// The item's rect for a piece drawn or laid out with its baseline at
// baseline_v, starting at left, within [piece_top, piece_bottom).
void quire_embed_item_rect(const quire_embed_record* record, std::int32_t left,
                           std::int32_t baseline_v, std::int32_t piece_top,
                           std::int32_t piece_bottom, quire_rect* out);
