#pragma once

#include "QuireBlock.h"

#include <cstdint>

// Block primitives under the memory manager.

// A new block of size bytes, zero-filled when asked; null when the handle or
// the bytes cannot be had (nothing is kept then).
quire_block* quire_alloc_block(std::int32_t size, bool clear);
// Frees the bytes and the handle; null is allowed.
void quire_free_block(quire_block* block);
// Resizes keeping the contents and answers the new address. A refusal answers
// null and leaves the handle's old address, size and bytes as they were.
void* quire_resize_block(quire_block* block, std::int32_t size);
// Installs the allocator behind the primitives; null restores the C library's.
void quire_set_block_allocator(const quire_block_allocator* allocator);

// 16.16 and 32-bit fraction arithmetic with 64-bit intermediates.

// (a * 65536 + b / 2) / b, saturated; b = 0 saturates by a's sign.
std::int32_t quire_fixed_divide_saturating(std::int32_t a, std::int32_t b);
// (a * (256 - f) + b * f) / 256 with f the low 8 bits.
std::int32_t quire_blend8(std::int32_t a, std::int32_t b, std::int32_t f);
// (a * (65536 - f) + b * f) / 65536 with f the low 16 bits.
std::int32_t quire_blend16(std::int32_t a, std::int32_t b, std::int32_t f);
// a + (b - a) * f / 2^32.
std::int32_t quire_blend32(std::int32_t a, std::int32_t b, std::uint32_t f);
// a scaled from 0..b-1 to the whole unsigned range; 0xFFFFFFFF when a >= b.
std::uint32_t quire_fraction32(std::uint32_t a, std::uint32_t b);
std::int32_t quire_bit_not(std::int32_t a);
// High 32 bits of the unsigned product.
std::uint32_t quire_mul_high(std::uint32_t a, std::uint32_t b);
// High 32 bits of signed a times unsigned b, rounded toward zero.
std::int32_t quire_mul_high_signed(std::int32_t a, std::uint32_t b);
// Index of the highest set bit; 0 for 0 and 1.
std::int32_t quire_highest_bit(std::uint32_t a);

// Answers the platform gives the engine.

// Paragraph direction of new documents and of paragraphs without one of
// their own: 1 left to right, -1 right to left.
std::int16_t quire_platform_direction();
// A system whose default direction changes tells the engine here.
void quire_set_platform_direction(std::int16_t direction);
// The word new documents start with.
std::int16_t quire_platform_new_document_word();
// Asked after an erased area was filled and after each line drawn in a
// line-erasing draw mode; callers repeat their work until it answers non-zero.
std::int16_t quire_platform_completion_check();
// The draw mode used in place of mode 1 when the fast path cannot be used.
std::int16_t quire_platform_draw_mode_replacement();
