#pragma once

#include "QuireDocument.h"
#include "QuireGlobals.h"
#include "QuireLinePiece.h"
#include "QuireMemoryRef.h"
#include "QuireStyleWalker.h"
#include "QuireTextBlock.h"

#include <cstdint>

constexpr std::int32_t kQuireMaxCharsPerMeasure = 4096;

// The cache of measured character positions and types, three blocks at a
// time for the whole engine. A block is (document memory id, block start).

// The slot holding the block, claimed for it when not held and existing_only
// is false; its use count is raised. Null when none is held or free.
quire_memory_ref quire_find_position_slot(quire_document* document, const quire_text_block* block,
                                          std::int32_t* out_slot, quire_memory_ref* out_types,
                                          bool existing_only, bool idle_only);
void quire_clear_position_slot(quire_document* document, std::int32_t slot);
// Lowers the use count of the slot holding positions; a measurement made
// while every slot was held is disposed.
void quire_release_positions(quire_document* document, quire_memory_ref positions);
// Clears every slot of the document.
void quire_forget_doc_positions(quire_document* document);
// Clears every slot holding the block.
void quire_forget_block_positions(quire_document* document, const quire_text_block* block);

// The block's positions (length + 1, locked) and types (length, locked when
// asked for), measured when not cached. The caller unlocks both references
// and releases them with quire_release_positions.
std::int32_t* quire_get_block_positions(quire_document* document, quire_text_block* block,
                                        quire_memory_ref* out_positions,
                                        quire_memory_ref* out_types);

// Where the block's positions (length + 1) and types (length) go, both
// locked: the engine's slot for the block, else a slot claimed for it, else
// a measurement of its own (own). out_progress says how much of it is
// measured. Released as quire_get_block_positions's are.
std::int32_t* quire_open_block_positions(quire_document* document, quire_text_block* block,
                                         quire_memory_ref* out_positions,
                                         quire_memory_ref* out_types, quire_measure_progress* own,
                                         quire_measure_progress** out_progress);
// Measures the opened block on from where progress stands until at least
// count bytes, or the whole block, are measured, each position as measuring
// the whole block gives it.
void quire_measure_block_to(quire_document* document, quire_text_block* block,
                            std::int32_t* positions, std::uint16_t* types,
                            quire_measure_progress& progress, std::int32_t count);

// Patch a cached, idle block after count bytes were inserted at, or deleted
// from, the block-relative offset; the bytes have already changed.
void quire_insert_block_positions(quire_document* document, quire_text_block* block,
                                  std::int32_t offset, std::int32_t count);
void quire_delete_block_positions(quire_document* document, quire_text_block* block,
                                  std::int32_t offset, std::int32_t count);

// count + 1 positions of the piece's first count bytes, for drawing and
// hit-testing with justification. The caller disposes the reference.
quire_memory_ref quire_measure_piece(quire_document* document, quire_text_block* block,
                                     const quire_line_piece* piece, std::int32_t count,
                                     std::int32_t slack, std::int32_t justification);

// Characters measured per call of the measure procedure for the walker's style.
std::int32_t quire_chars_per_measure(quire_document* document, quire_style_walker* walker);
// Hidden text: every position takes positions[0] and every type 0.
void quire_fill_hidden_positions(std::int32_t* positions, std::uint16_t* types, std::int32_t count);
