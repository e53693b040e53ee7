/*
 * Tests the spilling of memory blocks to a scratch file and their reload, against a real temporary
 * file. The fixture creates the file, and a test hands it to the shared globals with Install
 * before its first spill. A spill moves a block's bytes to a range of the file, leaves 8 bytes
 * behind the header and takes the range out of the free list. A reload, disposal or detachment
 * gives the range back. Most checks therefore compare three things: the spilled flag, the bytes in
 * use and the exact list of free ranges.
 */
#include "QuireScratchPurge.h"
#include "QuireFailure.h"
#include "QuireMemory.h"
#include "QuireMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The end of the last free range. Nothing limits the file's length up front, so the tail range
// runs to the largest 32-bit signed offset.
constexpr std::int32_t kEnd = 0x7fffffff;

class QuireScratchPurgeTest : public QuireMemoryFixture
{
protected:
    QuireScratchPurgeTest()
    {
        // The process id and the test name keep test processes running side by side from sharing
        // one scratch file.
        mFolder = std::filesystem::temp_directory_path() /
                  ("quire-scratch-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
        // The mode must allow both writing and reading, since spilled bytes are read back through
        // the same stream.
        mFile = std::fopen((mFolder / "scratch").c_str(), "w+b");
        EXPECT_NE(mFile, nullptr);
    }
    ~QuireScratchPurgeTest() override
    {
        // The memory is shut down while the file is still open, because the globals keep the
        // stream pointer after Install. The folder goes last, once the stream is closed.
        quire_shutdown_memory(&mGlobals);
        std::fclose(mFile);
        std::filesystem::remove_all(mFolder);
    }

    // The null procedure together with a file selects quire_scratch_purge. A failed assertion here
    // returns from Install only, so the calling test would still run on.
    void Install() { ASSERT_EQ(quire_set_purge_procedure(&mGlobals, nullptr, mFile), 0); }

    // A block of `count` bytes counting up from `seed`.
    quire_memory_ref Filled(std::int32_t count, unsigned char seed)
    {
        quire_memory_ref ref = quire_new_memory(&mGlobals, 1, count, 0, false);
        // The values wrap at 256: with seed 1, byte 299 is 300 modulo 256, which is 44.
        for (std::int32_t i = 0; i < count; ++i)
            quire_memory_data(ref)[i] = static_cast<unsigned char>(seed + i);
        return ref;
    }

    // Compares the stored size as well as the count, since a spilled block still answers its full
    // count. With 300 bytes spilled the size is the header plus 8, so the answer is false before
    // any data is read.
    static bool Holds(quire_memory_ref ref, std::int32_t count, unsigned char seed)
    {
        if (quire_get_memory_count(ref) != count || ref->size != kQuireHeaderSize + count)
            return false;
        for (std::int32_t i = 0; i < count; ++i) {
            if (quire_memory_data(ref)[i] != static_cast<unsigned char>(seed + i))
                return false;
        }
        return true;
    }

    // Reads the free list as pairs of 32-bit offsets, start then end, with the end excluded. The
    // block's count is in bytes, hence the division by 4. A list of 16 bytes gives 4 longs and so
    // two ranges, and an empty list gives none.
    Ranges FreeRanges() const
    {
        const auto* longs =
            reinterpret_cast<const std::int32_t*>(quire_memory_data(mGlobals.scratch_free_ranges));
        Ranges ranges;
        for (std::int32_t i = 0; i + 1 < quire_get_memory_count(mGlobals.scratch_free_ranges) / 4;
             i += 2)
            ranges.emplace_back(longs[i], longs[i + 1]);
        return ranges;
    }

    // Looks at the flag only and does not go through an access that would reload the block.
    static bool Spilled(quire_memory_ref ref)
    {
        return quire_get_memory_purge(ref) & kQuireSpilled;
    }

    std::filesystem::path mFolder;
    std::FILE* mFile = nullptr;
};

TEST_F(QuireScratchPurgeTest, StartingMakesOneFreeRangeOverTheWholeFile)
{
    Install();
    ASSERT_NE(mGlobals.scratch_free_ranges, nullptr);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
    // The list itself must stay resident, since every spill and reload needs it. 255 is the
    // priority that making room passes over.
    EXPECT_EQ(quire_get_memory_purge(mGlobals.scratch_free_ranges), 255);
    EXPECT_EQ(mGlobals.purge_proc, &quire_scratch_purge);
    EXPECT_EQ(mGlobals.scratch_file, mFile);
    // Starting again keeps the list.
    quire_memory_ref list = mGlobals.scratch_free_ranges;
    EXPECT_EQ(quire_scratch_purge(nullptr, &mGlobals, 0), 0);
    EXPECT_EQ(mGlobals.scratch_free_ranges, list);
}

// A null file is accepted when the procedure is set, but no free list is made. Each later request
// then answers 258 and has to leave the block as it was.
TEST_F(QuireScratchPurgeTest, WithoutAScratchFileNothingIsSpilled)
{
    EXPECT_EQ(quire_set_purge_procedure(&mGlobals, nullptr, nullptr), 0);
    EXPECT_EQ(mGlobals.scratch_free_ranges, nullptr);
    quire_memory_ref ref = Filled(300, 1);
    for (std::int16_t verb : {1, 2, 3}) {
        SCOPED_TRACE(verb);
        EXPECT_EQ(quire_scratch_purge(ref, &mGlobals, verb), 258);
    }
    EXPECT_TRUE(Holds(ref, 300, 1));
    EXPECT_FALSE(Spilled(ref));
}

TEST_F(QuireScratchPurgeTest, SpillAndReloadRestoreTheBytes)
{
    Install();
    quire_memory_ref ref = Filled(300, 3);
    quire_set_memory_extra(ref, 50);
    const std::int64_t before = mGlobals.bytes_in_use;

    EXPECT_EQ(quire_scratch_purge(ref, &mGlobals, 1), 0);
    EXPECT_TRUE(Spilled(ref));
    EXPECT_EQ(ref->size, kQuireHeaderSize + 8);
    // The 300 data bytes are replaced by 8, so 292 bytes are released. The extra of 50 plays no
    // part in the difference.
    EXPECT_EQ(mGlobals.bytes_in_use, before - 292);
    EXPECT_EQ(FreeRanges(), (Ranges{{300, kEnd}}));
    // The count survives the spill, so asking for it needs no reload.
    EXPECT_EQ(quire_get_memory_count(ref), 300);

    // Any access reloads it.
    const auto* data = static_cast<unsigned char*>(quire_lock_memory(ref));
    EXPECT_FALSE(Spilled(ref));
    EXPECT_EQ(data, quire_memory_data(ref));
    EXPECT_TRUE(Holds(ref, 300, 3));
    EXPECT_EQ(mGlobals.bytes_in_use, before);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
    // The nesting bits have to be back at zero once the reload is over, just as they must be after
    // a failed one.
    EXPECT_EQ(quire_get_memory_purge(ref) & kQuireRestoreNesting, 0);
}

// The three blocks are laid end to end: a at 0 to 300, b at 300 to 700, c at 700 to 1200. Each
// returned range has to join a neighbour it touches, or the list would break into pieces too short
// for later blocks.
TEST_F(QuireScratchPurgeTest, FreeRangesMergeAsTheyComeBack)
{
    Install();
    quire_memory_ref a = Filled(300, 1);
    quire_memory_ref b = Filled(400, 2);
    quire_memory_ref c = Filled(500, 3);
    for (quire_memory_ref ref : {a, b, c})
        ASSERT_EQ(quire_scratch_purge(ref, &mGlobals, 1), 0);
    EXPECT_EQ(FreeRanges(), (Ranges{{1200, kEnd}}));

    quire_restore_memory(b);
    EXPECT_EQ(FreeRanges(), (Ranges{{300, 700}, {1200, kEnd}}));
    quire_restore_memory(a);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, 700}, {1200, kEnd}}));

    // A smaller block takes the first range long enough.
    quire_memory_ref d = Filled(260, 4);
    ASSERT_EQ(quire_scratch_purge(d, &mGlobals, 1), 0);
    EXPECT_EQ(FreeRanges(), (Ranges{{260, 700}, {1200, kEnd}}));

    // The range of c, 700 to 1200, touches a free range on both sides, so three pieces become one.
    quire_restore_memory(c);
    EXPECT_EQ(FreeRanges(), (Ranges{{260, kEnd}}));
    quire_restore_memory(d);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
    EXPECT_TRUE(Holds(a, 300, 1));
    EXPECT_TRUE(Holds(b, 400, 2));
    EXPECT_TRUE(Holds(c, 500, 3));
    EXPECT_TRUE(Holds(d, 260, 4));
}

// The true passed with the priority marks the contents as expendable. The spill drops them without
// using the file, and the reload brings back a block of 300 bytes whose contents are not checked,
// as nothing promises them.
TEST_F(QuireScratchPurgeTest, ADisposableBlockComesBackWithItsSizeOnly)
{
    Install();
    quire_memory_ref ref = Filled(300, 5);
    quire_set_memory_purge(ref, 100, true);
    EXPECT_EQ(quire_scratch_purge(ref, &mGlobals, 1), 0);
    EXPECT_TRUE(Spilled(ref));
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}})); // nothing written
    EXPECT_EQ(quire_scratch_purge(ref, &mGlobals, 2), 0);
    EXPECT_FALSE(Spilled(ref));
    EXPECT_EQ(ref->size, kQuireHeaderSize + 300);
    EXPECT_EQ(quire_get_memory_byte_size(ref), 300);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
}

TEST_F(QuireScratchPurgeTest, DisposingASpilledBlockGivesItsSpaceBack)
{
    Install();
    quire_memory_ref a = Filled(300, 1);
    quire_memory_ref b = Filled(300, 2);
    ASSERT_EQ(quire_scratch_purge(a, &mGlobals, 1), 0);
    ASSERT_EQ(quire_scratch_purge(b, &mGlobals, 1), 0);
    const std::int64_t before = mGlobals.bytes_in_use;
    quire_dispose_memory(a);
    // The range of b, 300 to 600, is still taken and keeps the two free ranges apart until b is
    // disposed of too.
    EXPECT_EQ(FreeRanges(), (Ranges{{0, 300}, {600, kEnd}}));
    // A spilled block holds only its header and 8 bytes in memory, so that is all its disposal can
    // release.
    EXPECT_EQ(mGlobals.bytes_in_use, before - kQuireHeaderSize - 8);
    quire_dispose_memory(b);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
}

// Changing the count of a spilled block does not reload it. The reload reads no more than was
// written: 100 of the 300 bytes for the shrunk block, and 300 for the grown one, whose last 20
// bytes have no stated value. The range given back is the one first taken, 300 bytes in both
// cases, or the file would leak space.
TEST_F(QuireScratchPurgeTest, ACountChangedWhileSpilledIsTheSizeReloaded)
{
    Install();
    quire_memory_ref shrunk = Filled(300, 1);
    quire_memory_ref grown = Filled(300, 2);
    ASSERT_EQ(quire_scratch_purge(shrunk, &mGlobals, 1), 0);
    ASSERT_EQ(quire_scratch_purge(grown, &mGlobals, 1), 0);
    quire_set_memory_count(shrunk, 100);
    quire_set_memory_count(grown, 320);
    EXPECT_TRUE(Spilled(grown));
    quire_restore_memory(shrunk);
    EXPECT_TRUE(Holds(shrunk, 100, 1));
    quire_restore_memory(grown);
    EXPECT_EQ(quire_get_memory_count(grown), 320);
    EXPECT_EQ(quire_memory_data(grown)[299], static_cast<unsigned char>(2 + 299));
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
}

// With a count of zero there is nothing to read, yet the 300 bytes in the file must still be freed
// and the flag cleared.
TEST_F(QuireScratchPurgeTest, EmptiedWhileSpilledStillGivesItsSpaceBack)
{
    Install();
    quire_memory_ref ref = Filled(300, 1);
    ASSERT_EQ(quire_scratch_purge(ref, &mGlobals, 1), 0);
    quire_set_memory_count(ref, 0);
    quire_restore_memory(ref);
    EXPECT_FALSE(Spilled(ref));
    EXPECT_EQ(ref->size, kQuireHeaderSize);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
}

// An empty block takes no range when spilled, so growing it to 40 gives it nothing to read. Were
// it treated as stored at offset 0, its reload would free the bytes that belong to `other`.
TEST_F(QuireScratchPurgeTest, ABlockSpilledEmptyAndGrownDoesNotReadStrayRanges)
{
    Install();
    quire_memory_ref other = Filled(300, 9);
    ASSERT_EQ(quire_scratch_purge(other, &mGlobals, 1), 0);
    quire_memory_ref empty = quire_new_memory(&mGlobals, 1, 0, 0, false);
    ASSERT_EQ(quire_scratch_purge(empty, &mGlobals, 1), 0);
    quire_set_memory_count(empty, 40);
    quire_restore_memory(empty);
    EXPECT_EQ(quire_get_memory_count(empty), 40);
    EXPECT_EQ(FreeRanges(), (Ranges{{300, kEnd}}));
    quire_restore_memory(other);
    EXPECT_TRUE(Holds(other, 300, 9));
}

TEST_F(QuireScratchPurgeTest, AFailedReadLeavesTheBlockSpilled)
{
    Install();
    quire_memory_ref ref = Filled(300, 1);
    ASSERT_EQ(quire_scratch_purge(ref, &mGlobals, 1), 0);
    // Bytes still in the stream's buffer could reach the file after the truncation and make the
    // read succeed, so they are flushed first.
    std::fflush(mFile);
    ASSERT_EQ(::ftruncate(::fileno(mFile), 0), 0); // the bytes are gone from the file

    const auto failed = quire_run_in_frame(&mGlobals, [&] { quire_lock_memory(ref); });
    // A frame that ends without a failure gives no value, which shows up here as 0.
    EXPECT_EQ(failed.value_or(0), -36);
    EXPECT_EQ(mGlobals.failed_ref, ref);
    EXPECT_TRUE(Spilled(ref));
    EXPECT_EQ(quire_get_lock_count(ref), 0);
    EXPECT_EQ(quire_get_memory_purge(ref) & kQuireRestoreNesting, 0);
    // The range stays taken after the failure, since the block is still spilled and its place in
    // the file must not go to another.
    EXPECT_EQ(FreeRanges(), (Ranges{{300, kEnd}}));
}

// Five blocks, three of them exempt for different reasons: one is locked, one has only 200 bytes,
// and one has priority 255. The two that are left differ in priority, so the order in which they
// go can be seen.
TEST_F(QuireScratchPurgeTest, MakingRoomSpillsTheEligibleBlocksByPriority)
{
    Install();
    quire_memory_ref low = Filled(300, 1);
    quire_memory_ref high = Filled(400, 2);
    quire_memory_ref locked = Filled(300, 3);
    quire_memory_ref small = Filled(200, 4);
    quire_memory_ref never = Filled(300, 5);
    quire_set_memory_purge(low, 10, false);
    quire_set_memory_purge(high, 200, false);
    quire_set_memory_purge(never, 255, false);
    quire_lock_memory(locked);

    // Wants more than there is: every eligible block goes.
    EXPECT_EQ(quire_free_memory(&mGlobals, 100000, nullptr), 257);
    EXPECT_TRUE(Spilled(low));
    EXPECT_TRUE(Spilled(high));
    EXPECT_FALSE(Spilled(locked));
    EXPECT_FALSE(Spilled(small));
    EXPECT_FALSE(Spilled(never));

    // Wants little: the lowest priority is enough.
    quire_restore_memory(low);
    quire_restore_memory(high);
    // Spilling `low` releases 292 bytes, which covers the 100 wanted, so `high` is not touched.
    EXPECT_EQ(quire_free_memory(&mGlobals, 100, nullptr), 0);
    EXPECT_TRUE(Spilled(low));
    EXPECT_FALSE(Spilled(high));

    // The block being served is never spilled for itself.
    quire_restore_memory(low);
    EXPECT_EQ(quire_free_memory(&mGlobals, 100, low), 0);
    EXPECT_FALSE(Spilled(low));
    EXPECT_TRUE(Spilled(high));
}

TEST_F(QuireScratchPurgeTest, MakingRoomPassesOverABlockThePurgeLeftResident)
{
    // Static, because a lambda turned into a plain function pointer cannot capture. It is set to
    // zero separately so that repeating the test in one process starts afresh.
    static int calls;
    calls = 0;
    mGlobals.purge_proc = [](quire_memory_ref, quire_memory_globals*, std::int16_t) {
        ++calls;
        return std::int16_t{0};
    };
    Filled(300, 1);
    Filled(300, 2);
    // The procedure reports success without releasing anything. The search must go on to the next
    // block and come to an end with 257, not try the same block forever.
    EXPECT_EQ(quire_free_memory(&mGlobals, 1000, nullptr), 257);
    EXPECT_EQ(calls, 2 * 4); // each block once in each pass from its priority, 128, on
}

TEST_F(QuireScratchPurgeTest, ARefusedCreationSpillsOthersAndSucceeds)
{
    Install();
    // Made before the refusing allocator exists, so its own large request is not the one refused.
    quire_memory_ref other = Filled(200000, 6);
    StRefusingAllocator allocator;
    allocator.RefuseBlocksFrom(100000, 1);
    quire_memory_ref made = nullptr;
    const auto failed = quire_run_in_frame(
        &mGlobals, [&] { made = quire_new_memory(&mGlobals, 1, 100000, 0, false); });
    EXPECT_FALSE(failed);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Spilled(other));
    // The room came from spilling `other`, and the reserve is still there for a later shortage.
    EXPECT_NE(mGlobals.reserve_block, nullptr);
    quire_restore_memory(other);
    EXPECT_TRUE(Holds(other, 200000, 6));
}

TEST_F(QuireScratchPurgeTest, AReloadRefusedWithNoReserveIsOutOfMemory)
{
    Install();
    quire_memory_ref ref = Filled(5000, 7);
    ASSERT_EQ(quire_scratch_purge(ref, &mGlobals, 1), 0);
    // Room is made, but the platform still refuses.
    FakeFreeMemory::Reset(1000000);
    mGlobals.free_memory_proc = FakeFreeMemory::Proc;
    StRefusingAllocator allocator;
    // A reload has to enlarge the block from its 8 bytes to 5000, so refusing resizes of that size
    // makes it fail even though there is room by the fake count.
    allocator.RefuseResizesFrom(5000);
    const auto failed = quire_run_in_frame(&mGlobals, [&] { quire_restore_memory(ref); });
    EXPECT_EQ(failed.value_or(0), -108);
    EXPECT_TRUE(Spilled(ref));
    allocator.AcceptAll();
    // The failed reload has lost nothing: the bytes are still in the file, and a second try
    // succeeds.
    quire_restore_memory(ref);
    EXPECT_TRUE(Holds(ref, 5000, 7));
}

// The list lives in the same globals as the blocks disposed of, but has to outlast them. The range
// of the spilled block returns to it, and a new block can be spilled without starting again.
TEST_F(QuireScratchPurgeTest, DisposingEverythingKeepsTheFreeRangeList)
{
    Install();
    quire_memory_ref a = Filled(300, 1);
    ASSERT_EQ(quire_scratch_purge(a, &mGlobals, 1), 0);
    quire_dispose_all_memory(&mGlobals, 0);
    ASSERT_NE(mGlobals.scratch_free_ranges, nullptr);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
    quire_memory_ref b = Filled(300, 2);
    EXPECT_EQ(quire_scratch_purge(b, &mGlobals, 1), 0);
    quire_restore_memory(b);
    EXPECT_TRUE(Holds(b, 300, 2));
}

TEST_F(QuireScratchPurgeTest, DetachingASpilledBlockReloadsIt)
{
    Install();
    quire_memory_ref ref = Filled(300, 8);
    ASSERT_EQ(quire_scratch_purge(ref, &mGlobals, 1), 0);
    ASSERT_EQ(quire_detach_memory(ref), ref);
    EXPECT_TRUE(Holds(ref, 300, 8));
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
    // A detached block no longer belongs to the globals, so the test releases it itself.
    quire_free_block(ref);
}

TEST_F(QuireScratchPurgeTest, AHundredBlocksSpillAndReloadByteEqual)
{
    Install();
    const std::int32_t id = quire_new_memory_id(&mGlobals);
    std::vector<quire_memory_ref> refs;
    // The sizes run from 256 to 949 and the seeds differ, so a block reloaded from a neighbour's
    // range would not match.
    for (int i = 0; i < 100; ++i)
        refs.push_back(Filled(256 + 7 * i, static_cast<unsigned char>(i)));
    quire_memory_ref kept = quire_new_memory_with_id(&mGlobals, 1, 300, 0, id + 1);
    const std::int64_t before = mGlobals.bytes_in_use;

    // Purges by id: the hundred blocks go, while `kept`, made under the next id, stays resident
    // although it is large enough to spill.
    EXPECT_EQ(quire_purge_memory_id(&mGlobals, id), 0);
    for (quire_memory_ref ref : refs)
        EXPECT_TRUE(Spilled(ref));
    EXPECT_FALSE(Spilled(kept));
    EXPECT_LT(mGlobals.bytes_in_use, before);

    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(quire_lock_memory(refs[i]), nullptr);
        EXPECT_TRUE(Holds(refs[i], 256 + 7 * i, static_cast<unsigned char>(i)));
        quire_unlock_memory(refs[i]);
    }
    EXPECT_EQ(mGlobals.bytes_in_use, before);
    EXPECT_EQ(FreeRanges(), (Ranges{{0, kEnd}}));
}

} // namespace
