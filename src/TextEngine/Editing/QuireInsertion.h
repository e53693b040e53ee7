#pragma once

#include "QuireChangeRecord.h"
#include "QuireDocument.h"
#include "QuireTextBlock.h"

#include <cstdint>

// Data types of an insertion.
constexpr std::int16_t kQuireTypedInsert = 0;    // typed keys, classified by hook entry 32
constexpr std::int16_t kQuireKeyInsert = 1;      // typed keys
constexpr std::int16_t kQuireDataInsert = 2;     // plain data
constexpr std::int16_t kQuireReleasedInsert = 3; // keys released from the typing buffer

// Attribute and extended attribute bits an edit reads or sets.
constexpr std::uint32_t kQuireTextEndsWithParEnd = 0x01000000; // attribute bit 24
constexpr std::uint32_t kQuireDeletedInBlock = 0x80000000;     // attribute bit 31
constexpr std::uint32_t kQuireNoInsertRepack = 0x00001000;     // extended
constexpr std::uint32_t kQuireMouseTracking = 0x00040000;      // extended

// Repacks once this many bytes went in since the last repack.
constexpr std::int32_t kQuireRepackThreshold = 256;

// Inserts length bytes at position (-1: at the insertion point, replacing the
// selection; others clamped into the text). Answers 1 when the call drew or
// will draw, 0 for nothing or for typed keys held back.
std::int16_t quire_insert_text(quire_document_ref document, const void* data, std::int32_t length,
                               std::int32_t position, std::int16_t data_type,
                               std::int16_t modifiers, std::int16_t draw_mode);
// Inserts the bytes waiting in the typing buffer; answers that insertion's
// result, or 0 when nothing waits.
std::int16_t quire_flush_typed_keys(quire_document_ref document);

// The core: puts bytes into the block holding offset and moves everything
// after them. Answers the offset lines must be rebuilt from.
std::int32_t quire_insert_bytes(quire_document* document, const std::uint8_t* data,
                                std::int32_t length, std::int32_t offset,
                                quire_change_record* change, std::int16_t data_type);
// Puts an embedded item's two bytes at each offset (of the text before the
// call, strictly ascending), each pair in its style record, whose use for
// the pair's run the caller has counted: the text, runs and tables
// quire_insert_bytes would leave inserting them one after another at an
// insertion point in that style, with the touched lines to be built again.
// The blocks and run tables are walked once, not once for every item.
void quire_insert_item_pairs(quire_document* document, const std::int32_t* offsets,
                             const std::uint16_t* styles, std::int32_t count);
// How many of the ascending offsets lie before offset.
std::int32_t quire_offsets_before(const std::int32_t* offsets, std::int32_t count,
                                  std::int32_t offset);
// After edits of delta bytes each, in ascending order, the i-th in block
// block_of[i]: each block's start moves by the edits in the blocks before
// it, its end by those and its own.
void quire_shift_blocks_by_edits(quire_document* document, const std::int32_t* block_of,
                                 std::int32_t count, std::int32_t delta);
// Builds the edited block's lines with the change record, and the next block
// too when the edited block's last line runs on into it; answers the first
// changed offset.
std::int32_t quire_build_edited_lines(quire_document* document, std::int32_t block_index,
                                      quire_change_record* change);
// An edit at the offset left its block's lines to be built later: laying
// out text after it builds that block first.
void quire_note_unbuilt_edit(quire_document* document, std::int32_t offset);
// After an edit that drew: when pages repeat and their count changed, clears
// what the lost pages showed and redraws the page decoration.
void quire_check_page_count(quire_document* document, std::int16_t draw_mode);
// Moves blocks, runs, anchors, selection points, copied ranges and links
// after an edit of delta bytes at offset, then tells hook entry 26.
void quire_shift_after_edit(quire_document* document, std::int32_t block_index, std::int32_t offset,
                            std::int32_t delta, bool shift_style_at, bool shift_par_at);
// Moves the selection points and the copied ranges after an edit of delta
// bytes at offset.
void quire_shift_selection(quire_document* document, std::int32_t offset, std::int32_t delta);
void quire_shift_copied_ranges(quire_document* document, std::int32_t offset, std::int32_t delta);
// Moves the line pieces of a block after an edit at block-relative offset.
void quire_move_line_pieces(quire_document* document, quire_text_block* block,
                            std::int32_t relative, std::int32_t delta);
// Re-runs a block's line bookkeeping at offset without storing anything.
void quire_refresh_lines_at(quire_document_ref document, std::int32_t offset, bool draw);

// Room for count more records, so that adding them later cannot fail.
void quire_reserve_records(quire_memory_ref ref, std::int32_t count);

// Attribute bit 24 from the last character.
void quire_update_text_end_flag(quire_document* document);
// The insertion style after an edit: the style at the insertion point when
// nothing is selected, then offered to its style's procedure slot 12.
void quire_reset_insertion_style(quire_document* document);
void quire_refresh_insertion_style(quire_document* document);
