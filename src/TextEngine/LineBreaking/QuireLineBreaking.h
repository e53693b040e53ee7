#pragma once

#include "QuireDocumentRef.h"
#include "QuireStyleWalker.h"
#include "QuireTextBlock.h"

#include <cstdint>

// Character classes the break finder asks about.
constexpr std::int32_t kQuireBreakBlank = 0x00001;
constexpr std::int32_t kQuireBreakHere = 0x00002;
constexpr std::int32_t kQuireBreakAfterHyphenated = 0x00008;
constexpr std::int32_t kQuireBreakAfterStays = 0x00010;
constexpr std::int32_t kQuireInsideCharacter = 0x03000;
constexpr std::int32_t kQuireMustNotEnd = 0x10000;
constexpr std::int32_t kQuireMustNotBegin = 0x20000;
constexpr std::int32_t kQuireBreakClasses = 0x3301B;

// Style flags read when breaking.
constexpr std::uint32_t kQuireStylePassedOver = 0x2;
constexpr std::uint32_t kQuireStyleUnbreakable = 0x8;

// Hook entry 5: moves *break_position (block-relative, just after the first
// character that did not fit) back to where the next line begins; answers 1
// when the line ends at a character that asks for a hyphen, whose width then
// goes to *hyphen_width. positions are the block's.
std::int16_t quire_default_find_break(quire_document_ref document, quire_text_block* block,
                                      quire_style_walker* walker, const std::uint8_t* text,
                                      std::int32_t line_start, std::int32_t* break_position,
                                      std::int32_t* positions, std::uint16_t* types,
                                      std::int32_t* hyphen_width, std::int16_t inside_span);

// Moves *position back one byte while above line_start, then on to the first
// byte of its character; answers that byte's classes (0x3301B), or
// information when the position was not above line_start.
std::int32_t quire_step_back_char(quire_document_ref document, quire_style_walker* walker,
                                  const std::uint8_t* text, std::int32_t block_start,
                                  std::int32_t line_start, std::int32_t block_length,
                                  std::int32_t* position, std::int32_t information);
