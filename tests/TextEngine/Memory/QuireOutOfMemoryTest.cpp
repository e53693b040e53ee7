/*
 * Drives the memory manager into refused allocations and checks the state it leaves. The allocator
 * turns away requests from a set size up, the fake free-memory procedure reports the amount a test
 * gives it, and a frame hands a raised failure back as a code. On a refusal the manager releases
 * its 16384-byte reserve, may ask for memory to be freed, and may try again; refusal counts, call
 * counts and the byte total show which of these steps ran.
 */
#include "QuireFailure.h"
#include "QuireMemory.h"
#include "QuireMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kBigRecords = 100000; // far above anything else a test allocates

// The base class initialises the globals before mAllocator is installed, and mAllocator is gone
// again before the base shuts them down. Blocks therefore pass between the usual allocator and
// this one, which works only while both use the same heap.
class QuireOutOfMemoryTest : public QuireMemoryFixture
{
protected:
    // The fake's figures are static and outlive a test, so they are reset first. mKept takes slot
    // 0 and carries a pattern that shows whether a refusal damaged an unrelated block.
    QuireOutOfMemoryTest()
    {
        FakeFreeMemory::Reset(0);
        mKept = quire_new_memory(&mGlobals, 1, 300, 0, false);
        std::memset(quire_memory_data(mKept), 0x6B, 300);
    }

    std::vector<quire_memory_ref> Slots() const
    {
        const auto* slots = static_cast<quire_memory_ref*>(mGlobals.master_list->address);
        return {slots, slots + mGlobals.master_list->size / sizeof(quire_memory_ref)};
    }

    // Creation of a block too big for the allocator, inside a frame.
    std::int32_t CreateBig(quire_memory_ref* made = nullptr)
    {
        quire_memory_ref ref = nullptr;
        // A raised failure leaves the lambda before ref is assigned, so made receives null; the
        // code comes back, or 0 for none.
        const auto failed = quire_run_in_frame(
            &mGlobals, [&] { ref = quire_new_memory(&mGlobals, 1, kBigRecords, 0, false); });
        if (made)
            *made = ref;
        return failed.value_or(0);
    }

    bool KeptIsIntact() const
    {
        const std::vector<unsigned char> expected(300, 0x6B);
        return mKept->size == kQuireHeaderSize + 300 &&
               std::memcmp(quire_memory_data(mKept), expected.data(), 300) == 0;
    }

    StRefusingAllocator mAllocator;
    quire_memory_ref mKept;
};

TEST_F(QuireOutOfMemoryTest, ARefusedCreationWithNothingToFreeIsOutOfMemory)
{
    const auto slots = Slots();
    const std::int64_t before = mGlobals.bytes_in_use;
    mAllocator.RefuseBlocksFrom(kBigRecords);
    quire_memory_ref made = nullptr;
    EXPECT_EQ(CreateBig(&made), -108);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(mAllocator.Refusals(), 2); // the try with the reserve released was refused too
    EXPECT_EQ(mGlobals.reserve_block, nullptr);
    EXPECT_EQ(mGlobals.bytes_in_use, before - 16384);
    EXPECT_EQ(Slots(), slots);
    EXPECT_EQ(mGlobals.next_free_slot, 1);
    EXPECT_TRUE(KeptIsIntact());

    // The next success takes the reserve again, adding nothing.
    mAllocator.AcceptAll();
    quire_memory_ref small = quire_new_memory(&mGlobals, 1, 10, 0, false);
    ASSERT_NE(mGlobals.reserve_block, nullptr);
    EXPECT_EQ(mGlobals.bytes_in_use, before - 16384 + small->size);
}

TEST_F(QuireOutOfMemoryTest, WithNoReserveLeftTheFirstRefusalIsOutOfMemory)
{
    mAllocator.RefuseBlocksFrom(kBigRecords);
    EXPECT_EQ(CreateBig(), -108);
    FakeFreeMemory::Reset(1000000);
    mGlobals.free_memory_proc = FakeFreeMemory::Proc;
    // The first failure used up the reserve. Without it the manager gives up at once and does not
    // ask the procedure, although that would report 1000000 bytes.
    EXPECT_EQ(CreateBig(), -108);
    EXPECT_EQ(FakeFreeMemory::sCalls, 0);
}

TEST_F(QuireOutOfMemoryTest, FreeingTooLittleWithoutAPurgeIsRoomShort)
{
    FakeFreeMemory::Reset(100);
    mGlobals.free_memory_proc = FakeFreeMemory::Proc;
    const auto slots = Slots();
    const std::int64_t before = mGlobals.bytes_in_use;
    mAllocator.RefuseBlocksFrom(kBigRecords);
    EXPECT_EQ(CreateBig(), 257);
    EXPECT_EQ(FakeFreeMemory::sCalls, 1);
    EXPECT_EQ(FakeFreeMemory::sWanted, 65536 + kQuireHeaderSize + kBigRecords);
    // The 100 reported bytes leave the total on the procedure's word. With some memory freed but
    // too little, the code is 257, not -108.
    EXPECT_EQ(mGlobals.bytes_in_use, before - 16384 - 100);
    EXPECT_EQ(Slots(), slots);
    EXPECT_TRUE(KeptIsIntact());
}

TEST_F(QuireOutOfMemoryTest, FreeingNothingRetriesAndFailsOutOfMemory)
{
    mGlobals.free_memory_proc = FakeFreeMemory::Proc;
    mAllocator.RefuseBlocksFrom(kBigRecords);
    EXPECT_EQ(CreateBig(), -108);
    EXPECT_EQ(FakeFreeMemory::sCalls, 1);
    EXPECT_EQ(mAllocator.Refusals(), 2);
}

TEST_F(QuireOutOfMemoryTest, RoomMadeLetsTheRetrySucceed)
{
    FakeFreeMemory::Reset(1000000);
    mGlobals.free_memory_proc = FakeFreeMemory::Proc;
    const std::int64_t before = mGlobals.bytes_in_use;
    // Refuses once, so the retry passes and the reserve is taken back without being charged to the
    // total.
    mAllocator.RefuseBlocksFrom(kBigRecords, 1);
    quire_memory_ref made = nullptr;
    EXPECT_EQ(CreateBig(&made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(mGlobals.reserve_block, nullptr);
    EXPECT_EQ(mGlobals.bytes_in_use, before - 16384 - 1000000 + made->size);
    EXPECT_EQ(mGlobals.last_error, 0);
}

TEST_F(QuireOutOfMemoryTest, ARefusedGrowthKeepsTheBlockAndItsCount)
{
    quire_memory_ref ref = quire_new_memory(&mGlobals, 4, 3, 0, false);
    const std::int32_t values[] = {7, 8, 9};
    std::memcpy(quire_memory_data(ref), values, sizeof values);
    const void* address = ref->address;
    const std::int32_t size = ref->size;
    const std::int64_t before = mGlobals.bytes_in_use;
    mAllocator.RefuseResizesFrom(kBigRecords);

    // The block's address, size, count and contents must come through unchanged; the failed
    // attempt costs the reserve.
    const auto failed =
        quire_run_in_frame(&mGlobals, [&] { quire_set_memory_count(ref, kBigRecords); });
    EXPECT_EQ(failed.value_or(0), -108);
    EXPECT_EQ(mGlobals.failed_ref, ref);
    EXPECT_EQ(ref->address, address);
    EXPECT_EQ(ref->size, size);
    EXPECT_EQ(quire_get_memory_count(ref), 3);
    EXPECT_EQ(quire_memory_header_of(ref)->allocated_count, 3);
    EXPECT_EQ(std::memcmp(quire_memory_data(ref), values, sizeof values), 0);
    EXPECT_EQ(mGlobals.bytes_in_use, before - 16384);

    // Appending goes through the same growth.
    const auto appended =
        quire_run_in_frame(&mGlobals, [&] { quire_append_records(ref, kBigRecords / 4, true); });
    // 25000 more records of 4 bytes come to 100000 bytes and so reach the refusal size as well.
    EXPECT_EQ(appended.value_or(0), -108);
    EXPECT_EQ(quire_get_memory_count(ref), 3);

    mAllocator.AcceptAll();
    quire_set_memory_count(ref, 4);
    EXPECT_NE(mGlobals.reserve_block, nullptr);
}

TEST_F(QuireOutOfMemoryTest, ARefusedResetKeepsTheBlockAsItWas)
{
    quire_memory_ref ref = quire_new_memory(&mGlobals, 4, 3, 0, true);
    const std::int32_t size = ref->size;
    mAllocator.RefuseResizesFrom(kBigRecords);
    // 100 * 30000 bytes are refused, so the header must not show the new record size and counts
    // after a failed resize.
    const auto failed = quire_run_in_frame(&mGlobals, [&] { quire_reset_memory(ref, 100, 30000); });
    EXPECT_EQ(failed.value_or(0), -108);
    const auto* header = quire_memory_header_of(ref);
    EXPECT_EQ(header->record_size, 4);
    EXPECT_EQ(header->record_count, 3);
    EXPECT_EQ(header->allocated_count, 3);
    EXPECT_EQ(ref->size, size);
}

TEST_F(QuireOutOfMemoryTest, ARefusedMasterListGrowthLeavesNoBlockBehind)
{
    std::vector<quire_memory_ref> refs;
    // mKept already holds one slot, so 255 more blocks fill the list. The resize rule below then
    // catches the list's growth to 512 slots, while the small new block itself is not refused.
    while (mGlobals.next_free_slot >= 0)
        refs.push_back(quire_new_memory(&mGlobals, 1, 0, 0, false));
    const auto slots = Slots();
    const std::int64_t before = mGlobals.bytes_in_use;
    mAllocator.RefuseResizesFrom(512 * sizeof(quire_memory_ref));

    quire_memory_ref made = nullptr;
    const auto failed =
        quire_run_in_frame(&mGlobals, [&] { made = quire_new_memory(&mGlobals, 1, 4, 0, false); });
    EXPECT_EQ(failed.value_or(0), -108);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(Slots(), slots);
    EXPECT_EQ(mGlobals.next_free_slot, -1);
    EXPECT_EQ(mGlobals.bytes_in_use, before - 16384);
}

TEST_F(QuireOutOfMemoryTest, ARefusalWithNoFrameGoesToTheNoFrameProcedure)
{
    // Static, so that the lambda can count without a capture; set to 0 by hand because the value
    // would survive a repeated run.
    static int calls;
    calls = 0;
    mGlobals.no_frame_proc = [](quire_memory_globals*) { ++calls; };
    mGlobals.fatal_proc = [](std::int32_t, std::int32_t) { FAIL() << "fatal procedure called"; };
    mAllocator.RefuseBlocksFrom(kBigRecords);
    // With no frame to unwind to, the call returns null once the procedure has run.
    EXPECT_EQ(quire_new_memory(&mGlobals, 1, kBigRecords, 0, false), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mGlobals.failure_chain, nullptr);

    // A growth refused with no frame leaves the block usable and reports null.
    quire_memory_ref ref = quire_new_memory(&mGlobals, 1, 2, 0, true);
    mAllocator.RefuseResizesFrom(kBigRecords);
    EXPECT_EQ(quire_append_records(ref, kBigRecords, true), nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(quire_get_memory_count(ref), 2);
}

TEST_F(QuireOutOfMemoryTest, PassingTheMemoryLimitMakesRoom)
{
    quire_memory_globals limited{};
    ASSERT_EQ(quire_init_memory_globals(&limited, 20000), 0);
    limited.free_memory_proc = FakeFreeMemory::Proc;
    quire_memory_ref small = quire_new_memory(&limited, 1, 100, 0, false);
    EXPECT_EQ(FakeFreeMemory::sCalls, 0); // still under the limit
    // 17408 + 100 + 5000 passes 20000 even without headers. The request is the excess plus the
    // slack, 2508 + 65536 = 68044, plus two headers; the fake frees 0, yet the block is made.
    quire_memory_ref big = quire_new_memory(&limited, 1, 5000, 0, false);
    ASSERT_NE(big, nullptr); // the answer of making room is not the creation's
    EXPECT_EQ(FakeFreeMemory::sCalls, 1);
    EXPECT_EQ(FakeFreeMemory::sWanted, 17408 + small->size + big->size + 65536 - 20000);
    quire_shutdown_memory(&limited);
}

TEST_F(QuireOutOfMemoryTest, InitialisationFailsCleanlyWithoutTheMasterList)
{
    quire_memory_globals globals{};
    // 256 slots take at least 1024 bytes with pointers of 4 or 8 bytes, so the list is refused.
    // The fixture's own globals were set up earlier and are not affected.
    mAllocator.RefuseBlocksFrom(1024);
    EXPECT_EQ(quire_init_memory_globals(&globals, 0), -108);
    EXPECT_EQ(globals.master_list, nullptr);
    EXPECT_EQ(globals.reserve_block, nullptr);
}

} // namespace
