/*
 * Hands out, resizes and frees memory blocks, does fixed-point and fraction arithmetic, and
 * answers a few platform questions for the engine. A block is a handle from new plus bytes from
 * gAllocator, so callers keep the handle while a resize moves the bytes. Products that could
 * overflow are formed in 64 or 128 bits and then brought back to 32. gAllocator and
 * gPlatformDirection are globals shared by all callers.
 */
#include "QuireSupport.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

void* CAllocate(std::size_t size, void*)
{
    return std::malloc(size);
}

void* CReallocate(void* bytes, std::size_t size, void*)
{
    return std::realloc(bytes, size);
}

void CRelease(void* bytes, void*)
{
    std::free(bytes);
}

constexpr quire_block_allocator kCAllocator{CAllocate, CReallocate, CRelease, nullptr};

// Blocks do not record where their bytes came from: resize and free use whatever is installed at
// that moment. An allocator swapped in while blocks are alive must be able to take over their
// bytes.
quire_block_allocator gAllocator = kCAllocator;

// The C library may answer null for 0 bytes; a block always has a byte.
std::size_t BytesFor(std::int32_t size)
{
    return size > 0 ? static_cast<std::size_t>(size) : 1;
}

std::int32_t SaturateToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

quire_block* quire_alloc_block(std::int32_t size, bool clear)
{
    if (size < 0)
        return nullptr;
    auto* block = new (std::nothrow) quire_block{nullptr, 0};
    if (!block)
        return nullptr;
    block->address = gAllocator.allocate(BytesFor(size), gAllocator.context);
    if (!block->address) {
        delete block;
        return nullptr;
    }
    if (clear)
        std::memset(block->address, 0, BytesFor(size));
    // Keeps the size asked for, so an empty block says 0 although it owns one byte.
    block->size = size;
    return block;
}

void quire_free_block(quire_block* block)
{
    if (!block)
        return;
    gAllocator.release(block->address, gAllocator.context);
    delete block;
}

void* quire_resize_block(quire_block* block, std::int32_t size)
{
    if (size < 0)
        return nullptr;
    // The result goes into a local first, because a refusal must not overwrite the only pointer to
    // the old bytes. Bytes gained by growing are not cleared.
    void* moved = gAllocator.reallocate(block->address, BytesFor(size), gAllocator.context);
    if (!moved)
        return nullptr;
    block->address = moved;
    block->size = size;
    return moved;
}

void quire_set_block_allocator(const quire_block_allocator* allocator)
{
    gAllocator = allocator ? *allocator : kCAllocator;
}

std::int32_t quire_fixed_divide_saturating(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        return a < 0 ? std::numeric_limits<std::int32_t>::min()
                     : std::numeric_limits<std::int32_t>::max();
    // Adding b / 2 rounds a positive quotient to the nearest: a = 2, b = 3 gives 131073 / 3 =
    // 43691, where plain division gives 43690.
    return SaturateToInt32((static_cast<std::int64_t>(a) * 65536 + b / 2) / b);
}

std::int32_t quire_blend8(std::int32_t a, std::int32_t b, std::int32_t f)
{
    // The weight stops at 255 of 256, so the result never quite reaches b: a = 0, b = 256, f = 255
    // gives 255.
    const std::int64_t weight = f & 0xFF;
    return static_cast<std::int32_t>((a * (256 - weight) + b * weight) / 256);
}

std::int32_t quire_blend16(std::int32_t a, std::int32_t b, std::int32_t f)
{
    const std::int64_t weight = f & 0xFFFF;
    return static_cast<std::int32_t>((a * (65536 - weight) + b * weight) / 65536);
}

std::int32_t quire_blend32(std::int32_t a, std::int32_t b, std::uint32_t f)
{
    // The span can need 33 bits and f has 32, so their product may not fit in 64. With a = 10, b =
    // 20, f = 0x80000000 the step is 5 and the result 15.
    const __int128 span = static_cast<std::int64_t>(b) - a;
    const __int128 step = span * f / (static_cast<__int128>(1) << 32);
    return static_cast<std::int32_t>(a + static_cast<std::int64_t>(step));
}

std::uint32_t quire_fraction32(std::uint32_t a, std::uint32_t b)
{
    if (a >= b)
        return 0xFFFFFFFFu;
    if (b < 2)
        return 0; // a is 0 here
    // Cannot overflow, since a is at most b - 1. The quotient is cut before multiplying, so b = 3,
    // a = 2 gives 0xFFFFFFFE, just short of the top.
    return a * (0xFFFFFFFFu / (b - 1));
}

std::int32_t quire_bit_not(std::int32_t a)
{
    return ~a;
}

std::uint32_t quire_mul_high(std::uint32_t a, std::uint32_t b)
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(a) * b) >> 32);
}

std::int32_t quire_mul_high_signed(std::int32_t a, std::uint32_t b)
{
    // Divides instead of shifting: -1 times 1 gives 0 here, while a right shift would give -1.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) * b /
                                     (static_cast<std::int64_t>(1) << 32));
}

std::int32_t quire_highest_bit(std::uint32_t a)
{
    return a < 2 ? 0 : std::bit_width(a) - 1;
}

namespace {

std::int16_t gPlatformDirection = 1;

} // namespace

std::int16_t quire_platform_direction()
{
    return gPlatformDirection;
}

void quire_set_platform_direction(std::int16_t direction)
{
    // Anything but -1, 0 included, is stored as 1, so readers see only these two values.
    gPlatformDirection = direction == -1 ? -1 : 1;
}

std::int16_t quire_platform_new_document_word()
{
    return 1;
}

std::int16_t quire_platform_completion_check()
{
    return 1;
}

std::int16_t quire_platform_draw_mode_replacement()
{
    return 5;
}
