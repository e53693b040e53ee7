#pragma once

#include "QuireDocument.h"
#include "QuireTextBlock.h"

#include <cstdint>

constexpr std::int16_t kQuireBlockTextReserve = 32;

// Sets up a block at offset: with text it takes the text; without, an empty
// text unless keep_empty leaves it null for loading on demand.
void quire_init_text_block(quire_document* document, std::int32_t offset, quire_memory_ref text,
                           quire_text_block* block, bool keep_empty);
// The block holding offset: the first whose end is past it, the last for any
// offset beyond. The block list is left locked for the caller.
quire_text_block* quire_find_text_block(quire_document* document, std::int32_t offset,
                                        std::int32_t* out_index, bool load);
// The same, building the block's lines first when build is set (load is then
// also the build's this-block flag).
quire_text_block* quire_find_text_block(quire_document* document, std::int32_t offset,
                                        std::int32_t* out_index, bool build, bool load);
// The byte at offset, its block's text locked for the caller; null at or past
// the text size.
std::uint8_t* quire_lock_text_at(quire_document* document, std::int32_t offset,
                                 quire_memory_ref* out_text, std::int32_t* out_count);
std::uint8_t* quire_get_text_ptr(quire_document_ref document, std::int32_t offset,
                                 quire_memory_ref* out_text, std::int32_t* out_count);
std::int32_t quire_get_text_block(quire_document_ref document, std::int32_t offset,
                                  quire_text_block* out, bool load);
std::int32_t quire_count_text_blocks(quire_document_ref document);
void quire_mark_selection_stale(quire_document* document);
// Marks the lines an edit touched; answers the offset to rebuild from.
std::int32_t quire_invalidate_block_lines(quire_document* document, quire_text_block* block,
                                          std::int32_t offset, std::int32_t length);
// Splits over-long blocks, merges flagged ones and removes empty ones.
bool quire_repack_text_blocks(quire_document_ref document);
// The longest block line pieces can address: the globals' maximum block size,
// never above 32767.
std::int32_t quire_block_size_limit(const quire_document* document);
// Whether a block has grown past the limit since the last repack: the next
// repack splits it.
bool quire_has_long_block(const quire_document* document);
// Repacks until no block is over the limit, unless the block list is locked
// (a caller holds a block pointer) or held by passing edits. Answers whether
// anything changed.
bool quire_split_long_blocks(quire_document* document);
// What passing edits found and put back at their end.
struct quire_passing_edits
{
    std::int32_t change_counter;
    std::int16_t repack_pending;
};
// Edits between the begin and the end that put back what they change, as a
// save's objects put into the text for its write and taken out after, leave
// the document as they found it: no block is split or repacked meanwhile
// (a block may grow past the limit until the end), and the end restores the
// change counter and the pending repack, unless the edits could not all be
// put back (put_back false). Holds nest.
quire_passing_edits quire_begin_passing_edits(quire_document_ref document);
void quire_end_passing_edits(quire_document_ref document, const quire_passing_edits& found,
                             bool put_back);
// Hook entries 8 and 9.
void quire_default_load_block_text(quire_document_ref document, quire_text_block* block);
std::int32_t quire_default_split_point(quire_document_ref document, quire_text_block* block);
void quire_block_text_to_utf16(quire_document* document, quire_text_block* block);
void quire_block_text_from_utf16(quire_document* document, quire_text_block* block);
std::int32_t quire_char_set_of(std::uint32_t version_word);
void quire_count_block_lines(quire_document* document, std::int32_t index);
// Disposes a block's line list, text and extra ref.
void quire_dispose_text_block(quire_text_block* block);

// Whether every block holding offsets start through end has its lines laid
// out, none waiting to be built or moved.
bool quire_is_range_laid_out(quire_document_ref document, std::int32_t start, std::int32_t end);
