#pragma once

#include "QuireDocument.h"
#include "QuireStyleWalker.h"

#include <cstdint>

// Character class bits the boundary searches ask for.
constexpr std::int32_t kQuireClassBlank = 0x1;
constexpr std::int32_t kQuireClassWordBreak = 0x4;
constexpr std::int32_t kQuireClassBreakInWord = 0x20;
constexpr std::int32_t kQuireClassControl = 0x40;
constexpr std::int32_t kQuireClassParEnd = 0x100;
constexpr std::int32_t kQuireClassCharTail = 0x3000;
constexpr std::int32_t kQuireClassUpperCase = 0x100000;

// Whether a paragraph-end character whose following position is offset ends
// its paragraph: the style in effect at offset - 1 (0 at 0) neither hides it
// nor marks it as no paragraph end.
bool quire_is_paragraph_end(quire_document* document, std::int32_t offset);

// Hook entry 22. With a pair: the paragraph holding pair[0] into the pair;
// answers whether the search stayed in the offset's block and the offset
// starts its paragraph. Without: whether the insertion point starts a
// paragraph.
std::int32_t quire_paragraph_hook(quire_document_ref document, std::int32_t* pair);

// Each out argument may be null.
void quire_find_paragraph_bounds(quire_document_ref document, std::int32_t offset,
                                 std::int32_t* start, std::int32_t* end);
// The start quire_find_paragraph_bounds finds; with the engine's own bounds
// hook the end is not looked for.
std::int32_t quire_find_paragraph_start(quire_document_ref document, std::int32_t offset);
// The display line holding offset, from the line records of its block.
// The index of the piece starting the line that holds a block-relative
// offset: the last line start (or first piece) at or before it; -1 when the
// first piece starts after it. The pieces run in text order; when the
// terminator is their last record the line is found by halving, else by a
// walk up to the terminator.
std::int32_t quire_line_start_piece(const quire_line_piece* pieces, std::int32_t count,
                                    std::int32_t relative);
// The block-relative bounds of the line holding a block-relative offset, from
// the block's built pieces: its start and the next line's start (or the
// terminator's).
void quire_piece_line_bounds(const quire_line_piece* pieces, std::int32_t count,
                             std::int32_t relative, std::int32_t* line, std::int32_t* next);

void quire_find_line_bounds(quire_document_ref document, std::int32_t offset, std::int32_t* start,
                            std::int32_t* end);
void quire_find_word_bounds(quire_document_ref document, std::int32_t offset, std::int32_t* start,
                            std::int32_t* end, bool left, bool blanks);
// The stretch between control characters holding offset.
void quire_find_segment_bounds(quire_document_ref document, std::int32_t offset,
                               std::int32_t* start, std::int32_t* end, bool left);

// The first offset at or after offset that is not inside a multi-byte
// character; text holds the block's bytes.
std::int32_t quire_skip_char_tails(quire_style_walker* walker, quire_document* document,
                                   const std::uint8_t* text, std::int32_t block_start,
                                   std::int32_t block_length, std::int32_t offset);
// How many of count characters from text[0] share the first one's answer to
// the upper-case query; that answer into *class_out.
std::int32_t quire_count_same_class(quire_document* document, quire_style_walker* walker,
                                    const std::uint8_t* text, std::int32_t count,
                                    std::int32_t* class_out);
