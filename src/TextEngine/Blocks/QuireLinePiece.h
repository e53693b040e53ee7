#pragma once

#include "QuireRect.h"

#include <cstdint>

// Piece flags read by the block code.
constexpr std::uint16_t kQuirePieceValid = 0x0800;
constexpr std::uint16_t kQuirePieceLineStart = 0x0400;
constexpr std::uint16_t kQuirePieceParStart = 0x0200;
constexpr std::uint16_t kQuirePieceHidden = 0x0002;
constexpr std::uint16_t kQuirePieceParEnd = 0x4000;
constexpr std::uint16_t kQuirePieceSoftEnd = 0x2000;
constexpr std::uint16_t kQuirePieceLineEnd = 0x8000;
constexpr std::uint16_t kQuirePieceTerminator = 0xFFFF;

// One piece of a line: a stretch of one style within one line.
struct quire_line_piece
{
    std::uint16_t start; // relative to the block start
    std::int16_t tab_value;
    std::int16_t baseline;
    std::uint16_t flags;
    std::int32_t area;
    quire_rect rect;

    friend bool operator==(const quire_line_piece&, const quire_line_piece&) = default;
};
