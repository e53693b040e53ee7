/*
 * Exercises the block memory manager by making blocks through its calls, then comparing block
 * headers, the master list and the running byte total with exact figures. The fixture sets up new
 * globals for each test, so a test starts from a total of 17408 bytes with slot 0 free. Numbers()
 * supplies an unlocked block with known contents, and Values() reads the records back after an
 * edit. Blocks still alive when a test ends are left to the fixture's shut-down.
 */
#include "QuireMemory.h"
#include "QuireFailure.h"
#include "QuireMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

class QuireMemoryTest : public QuireMemoryFixture
{
protected:
    // A block of ints 0, 1, 2 ... count - 1.
    quire_memory_ref Numbers(std::int32_t count, std::int16_t extra = 0)
    {
        quire_memory_ref ref =
            quire_new_memory(&mGlobals, sizeof(std::int32_t), count, extra, false);
        auto* values = static_cast<std::int32_t*>(quire_lock_memory(ref));
        std::iota(values, values + count, 0);
        // Gives back the lock taken for the fill, so that tests which assert exact lock counts
        // start from 0.
        quire_unlock_memory(ref);
        return ref;
    }

    // Copies the counted records out as ints without taking a lock, so lock counts asserted later
    // are undisturbed. The block must hold 4-byte records; reserve records beyond the count are
    // not read.
    static std::vector<std::int32_t> Values(quire_memory_ref ref)
    {
        const auto* values = reinterpret_cast<const std::int32_t*>(quire_memory_data(ref));
        return {values, values + quire_get_memory_count(ref)};
    }

    std::int32_t SlotCount() const
    {
        return mGlobals.master_list->size / static_cast<std::int32_t>(sizeof(quire_memory_ref));
    }
};

TEST_F(QuireMemoryTest, InitialisationSetsTheStartingFigures)
{
    EXPECT_EQ(mGlobals.stamp, 0x7777);
    EXPECT_EQ(SlotCount(), 256);
    EXPECT_EQ(mGlobals.reserve_block->size, 16384);
    // 16384 for the reserve block plus 1024 for the master list, which is charged at 4 bytes for
    // each of its 256 slots even where a pointer takes 8.
    EXPECT_EQ(mGlobals.bytes_in_use, 17408);
    EXPECT_EQ(mGlobals.purge_slack, 65536);
    EXPECT_EQ(mGlobals.memory_limit, 0x7fffffff);
    EXPECT_EQ(mGlobals.last_id_issued, 1);
    EXPECT_EQ(mGlobals.current_id, 1);
    EXPECT_EQ(mGlobals.next_free_slot, 0);
    EXPECT_EQ(mGlobals.fatal_proc, &quire_default_fatal);
    EXPECT_EQ(mGlobals.purge_proc, nullptr);

    // The fixture passes a limit of 0, which becomes 0x7fffffff; a non-zero limit is kept as
    // given. These globals have their own list and reserve, so they need their own shut-down.
    quire_memory_globals limited{};
    ASSERT_EQ(quire_init_memory_globals(&limited, 500000), 0);
    EXPECT_EQ(limited.memory_limit, 500000);
    quire_shutdown_memory(&limited);
}

TEST_F(QuireMemoryTest, ANewBlockIsCountedStampedAndRegistered)
{
    mGlobals.current_id = 7;
    quire_memory_ref ref = quire_new_memory(&mGlobals, 12, 3, 2, true);
    ASSERT_NE(ref, nullptr);
    const auto* header = quire_memory_header_of(ref);
    EXPECT_EQ(header->record_size, 12);
    EXPECT_EQ(header->record_count, 3);
    // 3 records in use plus 2 extra give room for 5, so the block takes 60 bytes after its header.
    // The byte size asked for further down covers the used records: 3 * 12 = 36.
    EXPECT_EQ(header->allocated_count, 5);
    EXPECT_EQ(header->extra_records, 2);
    EXPECT_EQ(header->purge_flags, 128);
    EXPECT_EQ(header->memory_id, 7);
    EXPECT_EQ(header->owner, &mGlobals);
    EXPECT_EQ(ref->size, kQuireHeaderSize + 5 * 12);
    EXPECT_EQ(mGlobals.bytes_in_use, 17408 + ref->size);
    EXPECT_EQ(static_cast<quire_memory_ref*>(mGlobals.master_list->address)[0], ref);
    EXPECT_EQ(header->master_index, 0);
    EXPECT_EQ(quire_get_memory_byte_size(ref), 36);
    const std::vector<unsigned char> zeros(36, 0);
    EXPECT_EQ(std::memcmp(quire_memory_data(ref), zeros.data(), 36), 0);

    quire_dispose_memory(ref);
    EXPECT_EQ(mGlobals.bytes_in_use, 17408);
    EXPECT_EQ(mGlobals.next_free_slot, 0);
}

TEST_F(QuireMemoryTest, TheReserveOfExtraRecordsAbsorbsAppends)
{
    quire_memory_ref ref = quire_new_memory(&mGlobals, 4, 0, 16, false);
    EXPECT_EQ(quire_memory_header_of(ref)->allocated_count, 16);
    const std::int32_t room_for_16 = ref->size;
    for (int i = 0; i < 16; ++i) {
        quire_append_records(ref, 1, true);
        // Appending leaves the block locked, so each pass gives that lock back.
        quire_unlock_memory(ref);
    }
    EXPECT_EQ(ref->size, room_for_16);
    const std::int64_t before = mGlobals.bytes_in_use;

    // The 17th record no longer fits. Growth makes room for the new count plus a fresh reserve, 17
    // + 16 = 33, so the total rises by 33 - 16 = 17 records of 4 bytes.
    quire_append_records(ref, 1, true);
    quire_unlock_memory(ref);
    EXPECT_EQ(quire_get_memory_count(ref), 17);
    EXPECT_EQ(quire_memory_header_of(ref)->allocated_count, 17 + 16);
    EXPECT_EQ(ref->size, kQuireHeaderSize + 33 * 4);
    EXPECT_EQ(mGlobals.bytes_in_use, before + 17 * 4);
}

TEST_F(QuireMemoryTest, CountChangesKeepRoomUntilCompacted)
{
    quire_memory_ref ref = Numbers(10);
    // A stale error code, planted to show that setting the count clears it even when the count
    // stays the same.
    mGlobals.last_error = -36;
    quire_set_memory_count(ref, 10);
    EXPECT_EQ(mGlobals.last_error, 0);
    EXPECT_EQ(quire_memory_header_of(ref)->allocated_count, 10);

    // Shrinking lowers the count but keeps the 10 allocated records; compacting then drops the 6
    // unused ones, 6 * 4 = 24 bytes.
    quire_set_memory_count(ref, 4);
    EXPECT_EQ(quire_get_memory_count(ref), 4);
    EXPECT_EQ(quire_memory_header_of(ref)->allocated_count, 10);
    const std::int64_t before = mGlobals.bytes_in_use;
    quire_compact_memory(ref);
    EXPECT_EQ(quire_memory_header_of(ref)->allocated_count, 4);
    EXPECT_EQ(ref->size, kQuireHeaderSize + 16);
    EXPECT_EQ(mGlobals.bytes_in_use, before - 24);
    EXPECT_EQ(Values(ref), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(QuireMemoryTest, DisposingLowersTheNextFreeSlotAndCreationRefillsIt)
{
    std::vector<quire_memory_ref> refs;
    for (int i = 0; i < 12; ++i)
        refs.push_back(quire_new_memory(&mGlobals, 1, 1, 0, false));
    // The 12 blocks fill slots 0 to 11. Freeing 9 brings the next free slot down from 12 to 9;
    // freeing 11 leaves it there, because it marks the lowest free slot.
    refs[9] = quire_dispose_memory(refs[9]);
    refs[11] = quire_dispose_memory(refs[11]);
    EXPECT_EQ(mGlobals.next_free_slot, 9);

    refs[5] = quire_dispose_memory(refs[5]);
    EXPECT_EQ(mGlobals.next_free_slot, 5);

    quire_memory_ref again = quire_new_memory(&mGlobals, 1, 1, 0, false);
    EXPECT_EQ(quire_memory_header_of(again)->master_index, 5);
    EXPECT_EQ(mGlobals.next_free_slot, 9);
}

TEST_F(QuireMemoryTest, The257thLiveBlockGrowsTheMasterList)
{
    std::vector<quire_memory_ref> refs;
    std::int64_t blocks = 0;
    for (int i = 0; i < 256; ++i) {
        refs.push_back(quire_new_memory(&mGlobals, 1, 0, 0, false));
        blocks += refs.back()->size;
    }
    EXPECT_EQ(SlotCount(), 256);
    // -1 stands for a full list; the next creation has to grow it before the block can be
    // registered.
    EXPECT_EQ(mGlobals.next_free_slot, -1);

    refs.push_back(quire_new_memory(&mGlobals, 1, 0, 0, false));
    blocks += refs.back()->size;
    EXPECT_EQ(SlotCount(), 512);
    EXPECT_EQ(quire_memory_header_of(refs.back())->master_index, 256);
    EXPECT_EQ(mGlobals.next_free_slot, 257);
    EXPECT_EQ(mGlobals.bytes_in_use, 17408 + 1024 + blocks);
    // The blocks registered before the growth are where they were.
    const auto* slots = static_cast<quire_memory_ref*>(mGlobals.master_list->address);
    for (int i = 0; i < 257; ++i)
        EXPECT_EQ(slots[i], refs[i]);
}

TEST_F(QuireMemoryTest, InsertingKeepsALockedBlockLockedOnce)
{
    quire_memory_ref ref = Numbers(4);
    // Opens two records at index 1, ahead of the old value 1, and returns their address with the
    // block locked, so the values can be written straight in.
    auto* inserted = static_cast<std::int32_t*>(quire_insert_records(ref, 1, 2));
    EXPECT_EQ(quire_get_lock_count(ref), 1);
    inserted[0] = 10;
    inserted[1] = 11;
    EXPECT_EQ(Values(ref), (std::vector<std::int32_t>{0, 10, 11, 1, 2, 3}));

    // Already locked twice: the count stays.
    quire_lock_memory(ref);
    quire_insert_records(ref, 6, 1);
    EXPECT_EQ(quire_get_lock_count(ref), 2);
    EXPECT_EQ(quire_get_memory_count(ref), 7);

    quire_append_records(ref, 1, true);
    EXPECT_EQ(quire_get_lock_count(ref), 2);
    EXPECT_EQ(Values(ref).back(), 0);
}

TEST_F(QuireMemoryTest, RecordEditing)
{
    quire_memory_ref ref = Numbers(6);
    quire_delete_records(ref, 1, 2);
    EXPECT_EQ(Values(ref), (std::vector<std::int32_t>{0, 3, 4, 5}));
    quire_delete_records(ref, 0, 0);
    EXPECT_EQ(quire_get_memory_count(ref), 4);

    // Both calls return the count that is left, not the removed record: 4 becomes 3, then 2.
    EXPECT_EQ(quire_delete_first_record(ref), 3);
    EXPECT_EQ(quire_delete_last_record(ref), 2);
    EXPECT_EQ(Values(ref), (std::vector<std::int32_t>{3, 4}));

    // Appends a zero record and leaves the block locked once. The index form that follows appends
    // one more, returns its index, 3, and ends with the block unlocked.
    auto* start = static_cast<std::int32_t*>(quire_terminate_memory(ref));
    EXPECT_EQ(start, reinterpret_cast<std::int32_t*>(quire_memory_data(ref)));
    EXPECT_EQ(quire_get_lock_count(ref), 1);
    EXPECT_EQ(Values(ref), (std::vector<std::int32_t>{3, 4, 0}));
    EXPECT_EQ(quire_terminate_memory_index(ref), 3);
    EXPECT_EQ(quire_get_lock_count(ref), 0);

    quire_lock_memory(ref);
    EXPECT_EQ(quire_unlock_and_delete_first_record(ref), 3);
    EXPECT_EQ(quire_get_lock_count(ref), 0);

    std::int32_t record = -1;
    quire_get_record(ref, 0, &record);
    EXPECT_EQ(record, 4);
    EXPECT_EQ(*static_cast<std::int32_t*>(quire_lock_record(ref, 0, true)), 4);
    EXPECT_EQ(quire_get_lock_count(ref), 1);
    EXPECT_EQ(quire_memory_header_of(ref)->access_count, 5);
}

TEST_F(QuireMemoryTest, UnlockingAnUnlockedBlockLeavesItUnlocked)
{
    quire_memory_ref ref = Numbers(1);
    // Numbers() has already unlocked the block, so the count is 0 here and must not drop to -1.
    quire_unlock_memory(ref);
    EXPECT_EQ(quire_get_lock_count(ref), 0);
}

TEST_F(QuireMemoryTest, MovingBytesBackwardsFromTheEnds)
{
    std::array<unsigned char, 10> source{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    std::array<unsigned char, 12> target{};
    // A negative count moves that many bytes downwards from two addresses that point one past the
    // last byte. The last 8 source bytes, c to j, land in target[4] to target[11], and the first 4
    // target bytes stay 0.
    quire_move_bytes(source.data() + 10, target.data() + 12, -8);
    const std::array<unsigned char, 12> expected{0,   0,   0,   0,   'c', 'd',
                                                 'e', 'f', 'g', 'h', 'i', 'j'};
    EXPECT_EQ(target, expected);

    // Highest first: a move up within one buffer reads each byte before it is overwritten.
    quire_move_bytes(source.data() + 8, source.data() + 9, -8);
    const std::array<unsigned char, 10> shifted{'a', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'j'};
    EXPECT_EQ(source, shifted);

    quire_move_bytes(source.data() + 1, source.data(), 3); // forward, overlapping
    EXPECT_EQ(source[0], 'a');
    EXPECT_EQ(source[2], 'c');
    quire_move_bytes(source.data(), target.data(), 0);
    EXPECT_EQ(target, expected);

    quire_fill_bytes(target.data(), 4, 0x5A);
    EXPECT_EQ(target[3], 0x5A);
    EXPECT_EQ(target[4], 'c');
}

TEST_F(QuireMemoryTest, GapsOpenAndCloseInsideABlock)
{
    quire_memory_ref ref = quire_new_memory(&mGlobals, 1, 8, 0, false);
    std::memcpy(quire_memory_data(ref), "abcdefgh", 8);
    // The arguments are the gap's start, its length and the end of the data: bytes 5 to 7 move to
    // 2 to 4. The old tail stays, giving abfghfgh.
    quire_close_gap(ref, 2, 3, 8); // "fgh" moves down over "cde"
    EXPECT_EQ(std::memcmp(quire_memory_data(ref), "abfgh", 5), 0);
    // Here the arguments are the end of the moved part, the distance and its start: bytes 1 to 4
    // move to 3 to 6.
    quire_open_gap(ref, 5, 2, 1); // "bfgh" moves up by 2
    EXPECT_EQ(std::memcmp(quire_memory_data(ref) + 3, "bfgh", 4), 0);
    quire_close_gap(ref, 4, 4, 8); // reaches the end: nothing
    EXPECT_EQ(std::memcmp(quire_memory_data(ref) + 3, "bfgh", 4), 0);
    EXPECT_EQ(quire_block_data_size(ref->size), 8);
}

// Blocks of 0 and 254 bytes gain a leading length byte, a block of 255 is locked without gaining
// one, and 256 raises 523 and stays unlocked.
TEST_F(QuireMemoryTest, LengthPrefixing)
{
    struct Case
    {
        std::int32_t bytes;
        std::int32_t after;
        std::int32_t raised;
    };
    for (const Case c :
         {Case{0, 1, 0}, Case{254, 255, 0}, Case{255, 255, 0}, Case{256, 256, 523}}) {
        SCOPED_TRACE(c.bytes);
        quire_memory_ref ref = quire_new_memory(&mGlobals, 1, c.bytes, 0, true);
        if (c.bytes > 0)
            quire_memory_data(ref)[0] = 0x41;
        void* locked = nullptr;
        const auto failed =
            quire_run_in_frame(&mGlobals, [&] { locked = quire_lock_length_prefixed(ref); });
        EXPECT_EQ(failed.value_or(0), c.raised);
        EXPECT_EQ(quire_get_memory_count(ref), c.after);
        if (c.raised) {
            EXPECT_EQ(mGlobals.failed_ref, ref);
            EXPECT_EQ(quire_get_lock_count(ref), 0);
        } else {
            EXPECT_EQ(locked, quire_memory_data(ref));
            EXPECT_EQ(quire_get_lock_count(ref), 1);
        }
        // True for the cases 0 and 254. The prefix pushes the old first byte, 0x41, from index 0
        // to 1.
        if (c.after == c.bytes + 1) {
            EXPECT_EQ(quire_memory_data(ref)[0], c.bytes);
            if (c.bytes > 0) {
                EXPECT_EQ(quire_memory_data(ref)[1], 0x41);
            }
        }
        quire_force_dispose_memory(ref);
    }
}

TEST_F(QuireMemoryTest, EqualMemoryComparesEveryByte)
{
    const unsigned char odd_a[] = {1, 2, 3};
    const unsigned char odd_b[] = {1, 2, 4};
    quire_memory_ref a = quire_new_memory_from_bytes(&mGlobals, odd_a, 1, 3);
    quire_memory_ref b = quire_new_memory_from_bytes(&mGlobals, odd_b, 1, 3);
    quire_memory_ref same = quire_new_memory_from_bytes(&mGlobals, odd_a, 1, 3);
    quire_memory_ref shorter = quire_new_memory_from_bytes(&mGlobals, odd_a, 1, 2);
    EXPECT_FALSE(quire_equal_memory(a, b)); // they differ only in the last, odd byte
    EXPECT_TRUE(quire_equal_memory(a, same));
    EXPECT_FALSE(quire_equal_memory(a, shorter));
}

TEST_F(QuireMemoryTest, DuplicatesAndCopiesCarryTheRecords)
{
    quire_memory_ref source = Numbers(5, 3);
    quire_set_memory_id(source, 9);
    // The source has id 9, but the copy must take the current id, 4; the records and the extra
    // figure come over.
    mGlobals.current_id = 4;
    quire_memory_ref copy = quire_duplicate_memory(source);
    EXPECT_EQ(Values(copy), Values(source));
    EXPECT_EQ(quire_get_memory_extra(copy), 3);
    EXPECT_EQ(quire_get_memory_id(copy), 4);
    EXPECT_EQ(quire_duplicate_memory_or_null(nullptr), nullptr);

    // The destination takes the record size too.
    quire_memory_ref bytes = quire_new_memory(&mGlobals, 1, 2, 0, true);
    // Two bytes of room have to become 5 * 4 = 20, so the copy also grows the destination.
    quire_copy_memory(source, bytes);
    EXPECT_EQ(quire_get_record_size(bytes), 4);
    EXPECT_EQ(Values(bytes), Values(source));

    quire_memory_ref big = quire_new_memory(&mGlobals, 64, 4, 0, true);
    quire_copy_memory(source, big);
    EXPECT_EQ(quire_get_memory_count(big), 5);
    EXPECT_EQ(Values(big), Values(source));
}

TEST_F(QuireMemoryTest, ResetGivesEmptyRoomInTheNewRecordSize)
{
    quire_memory_ref ref = Numbers(3);
    // Drops the 3 ints and makes room for 6 records of 8 bytes, 48 in total. The 6 is also stored
    // as the extra figure.
    quire_reset_memory(ref, 8, 6);
    const auto* header = quire_memory_header_of(ref);
    EXPECT_EQ(header->record_size, 8);
    EXPECT_EQ(header->record_count, 0);
    EXPECT_EQ(header->allocated_count, 6);
    EXPECT_EQ(header->extra_records, 6);
    EXPECT_EQ(ref->size, kQuireHeaderSize + 48);
}

TEST_F(QuireMemoryTest, IdsLocksAndDisposalAcrossBlocks)
{
    // Issues the next id after 1 and makes it current, so a and b below both get 2.
    EXPECT_EQ(quire_new_memory_id(&mGlobals), 2);
    EXPECT_EQ(mGlobals.current_id, 2);
    quire_memory_ref a = quire_new_memory(&mGlobals, 1, 1, 0, false);
    quire_memory_ref b = quire_new_memory(&mGlobals, 1, 1, 0, false);
    EXPECT_EQ(quire_new_memory_id(&mGlobals), 3);
    // An explicit id leaves the current id at 3, which the next block then takes.
    quire_memory_ref c = quire_new_memory_with_id(&mGlobals, 1, 1, 0, 2);
    quire_memory_ref other = quire_new_memory(&mGlobals, 1, 1, 0, false);
    EXPECT_EQ(quire_get_memory_id(c), 2);
    EXPECT_EQ(quire_get_memory_id(other), 3);

    for (quire_memory_ref ref : {a, a, b, c, other})
        quire_lock_memory(ref);
    quire_unlock_all_once(&mGlobals, 2);
    EXPECT_EQ(quire_get_lock_count(a), 1);
    EXPECT_EQ(quire_get_lock_count(b), 0);
    EXPECT_EQ(quire_get_lock_count(other), 1);
    // Id 0 matches blocks of any id, so a (id 2) and other (id 3) are both cleared.
    quire_unlock_all_memory(&mGlobals, 0);
    EXPECT_EQ(quire_get_lock_count(a), 0);
    EXPECT_EQ(quire_get_lock_count(other), 0);

    quire_change_memory_ids(&mGlobals, 2, 5);
    EXPECT_EQ(quire_get_memory_id(a), 5);
    EXPECT_EQ(quire_get_memory_id(other), 3);

    quire_lock_memory(a); // disposal by id ignores locks
    const std::int64_t before = mGlobals.bytes_in_use;
    quire_dispose_all_memory(&mGlobals, 5);
    // a, b and c carry id 5 by now and are disposed of. The blocks here were created with the same
    // record size and count, so other's size serves for the three.
    EXPECT_EQ(mGlobals.bytes_in_use, before - 3 * other->size);
    EXPECT_EQ(mGlobals.next_free_slot, 0);
    const auto* slots = static_cast<quire_memory_ref*>(mGlobals.master_list->address);
    EXPECT_EQ(slots[3], other);
    EXPECT_EQ(slots[0], nullptr);
}

TEST_F(QuireMemoryTest, PurgeFlagsAndFields)
{
    quire_memory_ref ref = quire_new_memory(&mGlobals, 2, 1, 0, false);
    // true adds the disposable flag to the value. The second call replaces the whole field, so
    // neither 200 nor the flag is left over.
    quire_set_memory_purge(ref, 200, true);
    EXPECT_EQ(quire_get_memory_purge(ref), 200 | kQuireDisposable);
    quire_set_memory_purge(ref, 7, false);
    EXPECT_EQ(quire_get_memory_purge(ref), 7);
    quire_set_memory_extra(ref, 12);
    EXPECT_EQ(quire_get_memory_extra(ref), 12);
    EXPECT_EQ(quire_get_memory_globals(ref), &mGlobals);
    EXPECT_EQ(quire_memory_bytes(ref, 10), 20);
    quire_lock_memory(ref);
    quire_lock_memory(ref);
    quire_clear_locks(ref);
    EXPECT_EQ(quire_get_lock_count(ref), 0);
    quire_lock_memory(ref);
    EXPECT_EQ(quire_unlock_and_dispose_memory(ref), nullptr);
    EXPECT_EQ(mGlobals.bytes_in_use, 17408);
    EXPECT_EQ(quire_dispose_memory_or_null(nullptr), nullptr);
    EXPECT_EQ(quire_force_dispose_memory_or_null(nullptr), nullptr);
}

TEST_F(QuireMemoryTest, ADetachedBlockLeavesTheManager)
{
    quire_memory_ref ref = Numbers(3);
    quire_lock_memory(ref);
    const std::int64_t before = mGlobals.bytes_in_use;
    // Detaching takes away the lock, the charge and the slot, but the block itself and its records
    // remain readable.
    EXPECT_EQ(quire_detach_memory(ref), ref);
    EXPECT_EQ(quire_get_lock_count(ref), 0);
    EXPECT_EQ(mGlobals.bytes_in_use, before - ref->size);
    EXPECT_EQ(static_cast<quire_memory_ref*>(mGlobals.master_list->address)[0], nullptr);
    EXPECT_EQ(mGlobals.next_free_slot, 0);
    EXPECT_EQ(Values(ref), (std::vector<std::int32_t>{0, 1, 2}));
    quire_free_block(ref); // the caller's now; shut-down does not see it
}

} // namespace
