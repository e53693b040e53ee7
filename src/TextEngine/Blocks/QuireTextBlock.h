#pragma once

#include "QuireLinePiece.h"
#include "QuireMemoryRef.h"
#include "QuireRect.h"

#include <cstdint>

// Block flags.
constexpr std::uint16_t kQuireBlockRebuild = 0x0001;
constexpr std::uint16_t kQuireBlockMove = 0x0002;
constexpr std::uint16_t kQuireBlockBuilt = 0x0004;
constexpr std::uint16_t kQuireBlockMerge = 0x0010;
constexpr std::uint16_t kQuireBlockShowsNothing = 0x0020;
constexpr std::uint16_t kQuireBlockFromScratch = 0x0080;
constexpr std::uint16_t kQuireBlockRecount = 0x4000;
constexpr std::uint16_t kQuireBlockNew = 0x4001;

// Load flags.
constexpr std::uint16_t kQuireTextTouched = 0x0001;
constexpr std::uint16_t kQuireTextTouched2 = 0x0002;
constexpr std::uint16_t kQuireTextExtraByte = 0x0004;
constexpr std::uint16_t kQuireLinesBuilding = 0x0008;

// A stretch of the document's text with its own bytes, line pieces and
// bounds.
struct quire_text_block
{
    std::int32_t start;
    std::int32_t end;
    quire_rect bounds;
    quire_memory_ref text;  // bytes; null while still on disk
    quire_memory_ref lines; // quire_line_piece, ended by a terminator piece
    std::uint16_t flags;
    std::uint16_t line_count;
    std::uint16_t par_count;
    std::uint16_t load_flags;
    std::int32_t load_position;
    std::int32_t char_set;
    std::int32_t lines_before;
    std::int32_t pars_before;
    quire_line_piece last_line;
    quire_memory_ref extra;
    std::int32_t spare;
    // The last line of the block before as it stood when this block's lines
    // were last placed: while it stands so, they stand where they are.
    quire_line_piece placed_after;
};
