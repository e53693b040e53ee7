/*
 * Checks the low-level helpers: memory blocks with a separate header, fixed-point and blending
 * arithmetic, and a few constant platform answers. The block tests follow a block from allocation
 * through resizing to release, with an allocator that can be told to refuse requests from a given
 * size. The arithmetic test pins down rounding, saturation and edge values.
 */
#include "QuireSupport.h"
#include "QuireMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The header stays where it is while the bytes may move, so an address read before a resize must
// not be used after it. Freeing null is allowed.
TEST(QuireSupportTest, BlocksAreClearedOnRequestAndKeepTheirBytesWhenResized)
{
    quire_block* block = quire_alloc_block(64, true);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->size, 64);
    const unsigned char zeros[64] = {};
    EXPECT_EQ(std::memcmp(block->address, zeros, 64), 0);
    std::memcpy(block->address, "screenplay", 10);
    void* moved = quire_resize_block(block, 100000);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(block->address, moved);
    EXPECT_EQ(block->size, 100000);
    EXPECT_EQ(std::memcmp(block->address, "screenplay", 10), 0);
    quire_free_block(block);
    quire_free_block(nullptr);
}

// A refused resize returns null but leaves address, size and content alone, so the caller still
// owns the block and has to free it.
TEST(QuireSupportTest, ARefusedResizeKeepsTheBlock)
{
    StRefusingAllocator allocator;
    quire_block* block = quire_alloc_block(16, false);
    std::memcpy(block->address, "page one", 8);
    void* address = block->address;
    allocator.RefuseResizesFrom(1000);
    EXPECT_EQ(quire_resize_block(block, 5000), nullptr);
    EXPECT_EQ(block->address, address);
    EXPECT_EQ(block->size, 16);
    EXPECT_EQ(std::memcmp(block->address, "page one", 8), 0);
    quire_free_block(block);
}

// A negative size fails like a refused one. Size 0 succeeds with a real header, which must be
// freed.
TEST(QuireSupportTest, ARefusedBlockKeepsNothing)
{
    StRefusingAllocator allocator;
    allocator.RefuseBlocksFrom(100);
    EXPECT_EQ(quire_alloc_block(200, true), nullptr);
    EXPECT_EQ(quire_alloc_block(-1, false), nullptr);
    quire_block* empty = quire_alloc_block(0, true);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size, 0);
    quire_free_block(empty);
}

TEST(QuireSupportTest, Arithmetic)
{
    EXPECT_EQ(quire_fixed_divide_saturating(1, 2), 0x8000);
    // Division by zero gives the limit that matches the sign of the dividend, as does a quotient
    // too large for 16.16.
    EXPECT_EQ(quire_fixed_divide_saturating(0x10000, 0), 0x7FFFFFFF);
    EXPECT_EQ(quire_fixed_divide_saturating(-1, 0), INT32_MIN);
    EXPECT_EQ(quire_fixed_divide_saturating(0x7FFFFFFF, 1), 0x7FFFFFFF);
    EXPECT_EQ(quire_fixed_divide_saturating(-0x7FFFFFFF, 1), INT32_MIN);
    EXPECT_EQ(quire_fixed_divide_saturating(3 << 16, 2 << 16), 0x18000);

    EXPECT_EQ(quire_blend8(0, 256, 128), 128);
    EXPECT_EQ(quire_blend8(100, 200, 0x100), 100); // only the low 8 bits weigh
    // The weight is a fraction of 256: 100 + 100 * 64 / 256 = 125. A full weight can't be
    // expressed, so the second value is approached but not reached.
    EXPECT_EQ(quire_blend8(100, 200, 64), 125);
    EXPECT_EQ(quire_blend16(0, 65536, 0x8000), 32768);
    EXPECT_EQ(quire_blend16(-100, 100, 0x18000), 0);
    EXPECT_EQ(quire_blend32(0, 1000, 0x80000000u), 500);
    EXPECT_EQ(quire_blend32(INT32_MIN, INT32_MAX, 0xFFFFFFFFu), INT32_MAX - 1);

    EXPECT_EQ(quire_fraction32(0, 10), 0u);
    // The range is split into count - 1 steps and each step is rounded down before multiplying, so
    // 9 of 10 ends 3 short of the maximum. An index equal to the count gives the maximum itself.
    EXPECT_EQ(quire_fraction32(9, 10), 9 * (0xFFFFFFFFu / 9));
    EXPECT_EQ(quire_fraction32(1, 3), 0x7FFFFFFFu);
    EXPECT_EQ(quire_fraction32(10, 10), 0xFFFFFFFFu);

    EXPECT_EQ(quire_bit_not(0), -1);
    EXPECT_EQ(quire_mul_high(0x80000000u, 4), 2u);
    EXPECT_EQ(quire_mul_high(0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFEu);
    EXPECT_EQ(quire_mul_high_signed(-1, 0x80000000u), 0); // -0.5 rounds toward zero
    EXPECT_EQ(quire_mul_high_signed(-3, 0x80000000u), -1);
    EXPECT_EQ(quire_mul_high_signed(3, 0x80000000u), 1);

    EXPECT_EQ(quire_highest_bit(0x80000000u), 31);
    EXPECT_EQ(quire_highest_bit(8), 3);
    EXPECT_EQ(quire_highest_bit(9), 3);
    EXPECT_EQ(quire_highest_bit(1), 0);
    // Zero has no set bit and answers 0, the same as 1 does, so a caller that cares must test for
    // zero first.
    EXPECT_EQ(quire_highest_bit(0), 0);
}

TEST(QuireSupportTest, PlatformAnswers)
{
    EXPECT_EQ(quire_platform_direction(), 1);
    EXPECT_EQ(quire_platform_new_document_word(), 1);
    EXPECT_EQ(quire_platform_completion_check(), 1);
    EXPECT_EQ(quire_platform_draw_mode_replacement(), 5);
}

} // namespace
