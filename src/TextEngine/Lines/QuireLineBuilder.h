#pragma once

#include "QuireChangeRecord.h"
#include "QuireLinePiece.h"
#include "QuireMemoryRef.h"
#include "QuirePoint.h"
#include "QuireRect.h"
#include "QuireStyleWalker.h"
#include "QuireTextBlock.h"

#include <cstdint>

// Piece flags set while lines are built (the block code reads the others).
constexpr std::uint16_t kQuirePieceContinues = 0x0001;
constexpr std::uint16_t kQuirePiecePageBreak = 0x0004;
constexpr std::uint16_t kQuirePieceColumnBreak = 0x0008;
constexpr std::uint16_t kQuirePieceSpecialEnd = 0x0010;
constexpr std::uint16_t kQuirePieceStyleFlag20 = 0x0020;
constexpr std::uint16_t kQuirePieceJustified = 0x0040;
constexpr std::uint16_t kQuirePieceTabEnd = 0x0080;
constexpr std::uint16_t kQuirePieceHyphen = 0x0100;
constexpr std::uint16_t kQuirePieceRightToLeft = 0x1000;
constexpr std::uint16_t kQuireLineFirst = 0x0C00;    // valid, line start
constexpr std::uint16_t kQuireParLineFirst = 0x0E00; // and paragraph start
constexpr std::uint16_t kQuireTextStartState = 0xC000;

// One tab, soft line break or other piece-opening character of the line
// being built, or one gap over an exclusion.
struct quire_special_record
{
    std::int32_t char_index; // the character's block-relative index + 1
    std::int32_t width;
    std::int32_t edges[2];
    std::int32_t gap_x;
    std::int32_t glyph_width;
    std::int16_t tab_value;
    std::uint16_t char_type; // 0 for a gap
};

constexpr std::int32_t kQuireSpecialSentinel = 0x7FFFFFF0;

// The working record of one build, handed to hook entries 0 to 3 and 25.
struct quire_line_builder
{
    std::uint16_t state;
    std::uint16_t prev_state;
    std::int16_t areas_touch;
    std::int16_t repeat;
    quire_rect page_insets;
    std::int32_t used;
    std::int32_t avail;
    std::int32_t slack;
    quire_style_walker* walker;
    quire_text_block* block;
    quire_line_piece* piece; // first piece of the current line
    std::int16_t reserve;
    std::uint16_t piece_count;
    std::int32_t* positions; // at the current line start
    std::uint16_t* types;
    std::int32_t* positions_base; // at the block start
    std::uint16_t* types_base;
    quire_rect avail_rect;
    quire_rect line_rect;
    quire_rect mirror_rect;
    quire_memory_ref lines_ref;
    quire_memory_ref specials_ref;
    quire_rect* first_area;
    quire_rect* cur_area;
    quire_rect* line_area;
    std::int32_t area_no;
    std::int32_t line_area_no;
    std::int32_t last_area_no;
    std::int32_t areas_per_page;
    std::int32_t page_no;
    std::int32_t saved_page_no;
    quire_memory_ref spans_ref;
    std::int32_t saved_last_bottom;
    quire_point page_offset;
    quire_rect start_rect;
    std::int32_t max_left;
    std::int32_t min_right;
    std::int16_t mode;
    std::int16_t next_start;
};
