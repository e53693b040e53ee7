#pragma once

#include "QuireLinePiece.h"
#include "QuireMemoryGlobals.h"
#include "QuireMemoryRef.h"
#include "QuireRect.h"
#include "QuireShape.h"

#include <cstdint>

// Item codes of packed data.
constexpr std::uint8_t kQuirePackBytes = 0x00;
constexpr std::uint8_t kQuirePackShort = 0x01;
constexpr std::uint8_t kQuirePackLong = 0x02;
constexpr std::uint8_t kQuirePackEnd = 0x03;
constexpr std::uint8_t kQuirePackRepeat = 0x80;    // added to a number code
constexpr std::uint8_t kQuirePackRepeatRun = 0x40; // added to a repeat byte, a count follows
constexpr std::uint8_t kQuirePackRunSeparator = ',';

// The cursor that writes packed data into a pack buffer and reads it back.
// Writing and reading both start with quire_init_unpack; the buffer stays
// locked until quire_end_pack (writing) or the caller (reading) unlocks it.
struct quire_unpack_walker
{
    std::int16_t current_code; // writing: code of the last number (0 none yet)
    std::int16_t repeats_left; // reading: reads still answered by last_value
    std::int32_t last_value;
    quire_memory_ref data;
    std::uint8_t* current;
    std::int32_t bytes_left; // reading: to the end of the data; writing: free room
    std::int32_t position;   // from the start of the ref
    std::int32_t start_offset;
};

// Hex digits.
std::int32_t quire_pack_hex16(std::uint16_t value, std::uint8_t* buffer, bool* started);
// An optional '-' and the hex digits among the first `available` bytes; the
// answer is the number of bytes used. value may be null.
std::int32_t quire_parse_hex(const std::uint8_t* text, std::int32_t available, std::int32_t* value);
// 0-15 for a hex digit, 0 for anything else.
std::int32_t quire_hex_value(std::uint8_t character);

// Writing. Growing the buffer raises -108 to the caller's frame.
void quire_init_unpack(quire_unpack_walker* walker, quire_memory_ref ref, std::int32_t offset);
void quire_pack_num(quire_unpack_walker* walker, std::int16_t code, std::int32_t value);
void quire_pack_bytes(quire_unpack_walker* walker, const void* data, std::int32_t length);
void quire_pack_color(quire_unpack_walker* walker, const std::uint16_t* color);
void quire_pack_long_pair(quire_unpack_walker* walker, const std::int32_t* pair);
void quire_pack_rect(quire_unpack_walker* walker, const quire_rect* rect);
// Elements of 16 bits (code 1) or 32 bits (code 2).
void quire_pack_array(quire_unpack_walker* walker, const void* data, std::int32_t n,
                      std::int16_t code);
// Adds the list's byte size to *byte_counter (when given); answers the record count.
std::int32_t quire_pack_runs(quire_unpack_walker* walker, quire_memory_ref runs,
                             std::int32_t* byte_counter);
// Answers the number of rectangles written (the bounds are not).
std::int32_t quire_pack_rect_list(quire_unpack_walker* walker, quire_shape shape);
void quire_pack_line_pieces(quire_unpack_walker* walker, const quire_line_piece* pieces,
                            std::int32_t n);
void quire_pack_memory(quire_unpack_walker* walker, quire_memory_ref ref);
// Ends the data, folds repeats and cuts the buffer to it; the buffer is
// unlocked and answered.
quire_memory_ref quire_end_pack(quire_unpack_walker* walker);
// Appends source after the buffer's content as one byte run (code 0) or an
// array of code 1 or 2 numbers, and ends the pack.
quire_memory_ref quire_pack_memory_block(quire_memory_ref source, quire_memory_ref pack_buffer,
                                         std::int16_t element_code);

// Reading. Nothing here fails: missing numbers read as 0, missing runs as
// empty, and no read goes past the data.
std::int32_t quire_unpack_num(quire_unpack_walker* walker);
// Copies the next byte run, cut to capacity, and consumes all of it; answers
// the bytes copied. Nothing happens when the next item is not a byte run.
std::int32_t quire_unpack_bytes(quire_unpack_walker* walker, void* destination,
                                std::int32_t capacity);
// Reads the next byte run into ref (counted in its records, rounded up), or
// skips it when ref is null; answers the run's length.
std::int32_t quire_unpack_memory(quire_unpack_walker* walker, quire_memory_ref ref);
// A new ref of bytes holding the next byte run; null when no data or no run is left.
quire_memory_ref quire_unpack_new_memory(quire_unpack_walker* walker,
                                         quire_memory_globals* globals);
// The byte run at the walker without consuming it; null with length 0 when
// there is none.
const std::uint8_t* quire_peek_bytes(const quire_unpack_walker* walker, std::int32_t* length);
// Bytes the items up to the end code stand for. A byte that is no item code
// is overwritten with the end code, so later reads stop there too.
std::int32_t quire_get_packed_size(quire_unpack_walker* walker);
void quire_unpack_color(quire_unpack_walker* walker, std::uint16_t* color);
void quire_unpack_long_pair(quire_unpack_walker* walker, std::int32_t* pair);
void quire_unpack_rect(quire_unpack_walker* walker, quire_rect* rect);
void quire_unpack_array(quire_unpack_walker* walker, void* destination, std::int32_t n,
                        std::int16_t code);
// Sets the list to n records, then reads them.
void quire_unpack_runs(quire_unpack_walker* walker, quire_memory_ref runs, std::int32_t n);
// Reads as many rectangles as the shape holds and rebuilds its bounds.
void quire_unpack_rect_list(quire_unpack_walker* walker, quire_shape shape);
void quire_unpack_line_pieces(quire_unpack_walker* walker, quire_line_piece* pieces,
                              std::int32_t n);
// Reads a block written by quire_pack_memory_block at *offset into
// destination; *offset moves past the block's end code and is answered.
std::int32_t quire_unpack_memory_block(quire_memory_ref packed, quire_memory_ref destination,
                                       std::int32_t* offset, std::int16_t element_code);
