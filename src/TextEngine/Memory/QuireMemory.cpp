/*
 * Keeps relocatable blocks of fixed-size records, each with a header in front of its data, and
 * registers every block it hands out in one master list of slots. The globals tie it together:
 * they hold the list, the count of bytes in use, the memory limit and a reserve block that is
 * given up when the allocator refuses. Most calls reach a block's globals through its header's
 * owner field. When room is short, blocks that are unlocked and large enough are spilled through a
 * purge procedure and reloaded on their next use. An address into a block therefore holds only
 * while the block is locked and not resized. Failures are caught in a frame, cleaned up after and
 * then raised again for the caller.
 */
#include "QuireMemory.h"

#include "QuireFailure.h"
#include "QuireScratchPurge.h"
#include "QuireSupport.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The reserve and the first step of the master list count as bytes in use from the start, so the
// memory limit covers them too.
constexpr std::int32_t kInitialBytesInUse = kQuireReserveBytes + kQuireMasterStepBytes;

quire_memory_header* Header(quire_memory_ref ref)
{
    return quire_memory_header_of(ref);
}

// Fetch this anew after anything that can register a block: growing the list may move it.
quire_memory_ref* Slots(quire_memory_globals* globals)
{
    return static_cast<quire_memory_ref*>(globals->master_list->address);
}

std::int32_t SlotCount(quire_memory_globals* globals)
{
    return globals->master_list->size / static_cast<std::int32_t>(sizeof(quire_memory_ref));
}

// Header plus records, or -1 when no block can be that large.
std::int32_t BlockSize(std::uint16_t record_size, std::int64_t records)
{
    // Worked out in 64 bits so that a product too large for a block is noticed instead of
    // wrapping: 3,000,000 records of 1,000 bytes are 3,000,000,000, above 2,147,483,647, and give
    // -1.
    const std::int64_t size = kQuireHeaderSize + records * record_size;
    if (records < 0 || size > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(size);
}

// Records to bytes; the common sizes shift.
std::int64_t RecordBytes(std::uint16_t record_size, std::int64_t count)
{
    switch (record_size) {
    case 1:
        return count;
    case 2:
        return count << 1;
    case 4:
        return count << 2;
    case 8:
        return count << 3;
    case 16:
        return count << 4;
    default:
        return count * record_size;
    }
}

// Raises inside a frame that the caller is known to have pushed.
[[noreturn]] void RaiseMemoryFailure(quire_memory_globals* globals, std::int32_t code,
                                     quire_memory_ref ref)
{
    quire_raise_failure(globals, code, ref);
    throw quire_failure{code}; // reached only if a frame's work ran without its frame
}

// Hands the reserve's bytes back to the allocator, so that the next attempt has at least that much
// more to draw on. The null pointer is also the mark by which a second refusal is recognised.
void ReleaseReserve(quire_memory_globals* globals)
{
    quire_free_block(globals->reserve_block);
    globals->reserve_block = nullptr;
    globals->bytes_in_use -= kQuireReserveBytes;
}

// A reserve given up is taken again after the next success; it adds nothing.
void TakeReserveAgain(quire_memory_globals* globals)
{
    if (!globals->reserve_block)
        globals->reserve_block = quire_alloc_block(kQuireReserveBytes, false);
}

// Asks until the platform gives. After a refusal the reserve is given up and
// room is made, once: a second refusal finds no reserve and raises -108.
template <typename Attempt>
void ObtainWithRoom(quire_memory_globals* globals, std::int64_t wanted, quire_memory_ref served,
                    Attempt attempt)
{
    while (!attempt()) {
        if (!globals->reserve_block)
            RaiseMemoryFailure(globals, kQuireOutOfMemory, nullptr);
        ReleaseReserve(globals);
        // The block being served is passed along so that it is not itself spilled while room is
        // made for it.
        if (const std::int32_t code = quire_free_memory(globals, wanted, served))
            RaiseMemoryFailure(globals, code, nullptr);
        // The refusal is being made good, so its error must not stay behind for the caller to
        // find.
        globals->last_error = 0;
    }
}

// Puts the ref into the lowest free slot, growing the list 256 slots at a time.
void RegisterMemory(quire_memory_globals* globals, quire_memory_ref ref)
{
    // A negative next_free_slot means that every slot is taken. With 256 slots in use, the list
    // grows to 512 and slot 256 becomes the next free one.
    if (globals->next_free_slot < 0) {
        const std::int32_t old_slots = SlotCount(globals);
        const auto new_bytes = static_cast<std::int32_t>((old_slots + kQuireMasterSlotStep) *
                                                         sizeof(quire_memory_ref));
        ObtainWithRoom(globals, std::int64_t{kQuireMasterStepBytes} + globals->purge_slack, ref,
                       [&] { return quire_resize_block(globals->master_list, new_bytes); });
        // The new slots hold leftover bytes after the resize, and a slot counts as free only when
        // it is null.
        std::fill(Slots(globals) + old_slots, Slots(globals) + old_slots + kQuireMasterSlotStep,
                  nullptr);
        globals->bytes_in_use += kQuireMasterStepBytes;
        globals->next_free_slot = old_slots;
        TakeReserveAgain(globals);
    }
    const std::int32_t slot = globals->next_free_slot;
    Slots(globals)[slot] = ref;
    Header(ref)->master_index = slot;
    const std::int32_t slots = SlotCount(globals);
    globals->next_free_slot = -1;
    // The search can begin just above the slot taken, because that one was the lowest free slot
    // and all below it are in use. If none is found, -1 stays and the next registration grows the
    // list.
    for (std::int32_t next = slot + 1; next < slots; ++next) {
        if (!Slots(globals)[next]) {
            globals->next_free_slot = next;
            break;
        }
    }
}

// Keeps next_free_slot at the lowest free slot, which RegisterMemory relies on: freeing slot 3
// while 7 is next makes 3 the next, but freeing 9 leaves 7.
void ReleaseSlot(quire_memory_globals* globals, std::int32_t slot)
{
    Slots(globals)[slot] = nullptr;
    if (globals->next_free_slot < 0 || slot < globals->next_free_slot)
        globals->next_free_slot = slot;
}

// Resizes the block to size bytes, making room when the allocator refuses;
// false when a failure was raised but a no-frame procedure let execution go
// on. Either way a refusal leaves the block as it was.
bool ResizeWithRoom(quire_memory_globals* globals, quire_memory_ref ref, std::int32_t size)
{
    const auto failed = quire_run_in_frame(globals, [&] {
        // BlockSize answers -1 for an impossible size. It is raised inside the frame so that it
        // takes the same way out as a refusal by the allocator.
        if (size < 0)
            RaiseMemoryFailure(globals, kQuireOutOfMemory, ref);
        ObtainWithRoom(globals, std::int64_t{globals->purge_slack} + size, ref,
                       [&] { return quire_resize_block(ref, size); });
    });
    // The frame above has caught the failure and is gone, so raising it again here passes it on to
    // whatever frame the caller has.
    if (failed)
        quire_raise_failure(globals, *failed, ref);
    return !failed;
}

// Changes the count; false when a failure was raised but a no-frame
// procedure let execution go on (the block is then as it was).
bool SetCount(quire_memory_ref ref, std::int32_t count)
{
    auto* header = Header(ref);
    quire_memory_globals* globals = header->owner;
    globals->last_error = 0;
    count = std::max(count, 0);
    // An equal count returns before the room is checked, so allocated_count must be right for the
    // present record size before this is called.
    if (count == header->record_count)
        return true;
    if (header->purge_flags & kQuireSpilled) {
        // It takes this size when it is reloaded.
        header->allocated_count = count;
        header->record_count = count;
        return true;
    }
    // Only growth beyond the room touches the allocator; a smaller count keeps the block's size.
    // With 4-byte records, extra_records 6 and a new count of 10, room for 16 records is made, so
    // the next six can be added without a resize.
    if (count > header->allocated_count) {
        const std::int64_t allocated = std::int64_t{count} + header->extra_records;
        const std::int32_t size = BlockSize(header->record_size, allocated);
        const std::int32_t old_size = ref->size;
        if (!ResizeWithRoom(globals, ref, size))
            return false;
        // The header lies in the block, which the resize may have moved, so the old pointer can no
        // longer be used.
        header = Header(ref);
        header->allocated_count = static_cast<std::int32_t>(allocated);
        globals->bytes_in_use += ref->size - old_size;
        TakeReserveAgain(globals);
        // The answer is not used: staying above the limit does not make the new count fail.
        quire_check_memory_limit(globals, ref);
    }
    header->record_count = count;
    return true;
}

// Reloads a spilled block; false when it is still spilled.
bool Resident(quire_memory_ref ref)
{
    if (Header(ref)->purge_flags & kQuireSpilled)
        quire_restore_memory(ref);
    // The flag is tested again because quire_restore_memory returns nothing, and after a raised
    // failure execution may go on with the block still spilled.
    return !(Header(ref)->purge_flags & kQuireSpilled);
}

// Visits the blocks of one id, or all blocks when id is 0. The visit may dispose of its block: the
// slot is read by index and the slot count is taken afresh on each turn.
template <typename Visit>
void ForEachBlock(quire_memory_globals* globals, std::int32_t id, Visit visit)
{
    for (std::int32_t slot = 0; slot < SlotCount(globals); ++slot) {
        quire_memory_ref ref = Slots(globals)[slot];
        if (ref && (id == 0 || Header(ref)->memory_id == id))
            visit(ref);
    }
}

} // namespace

// Must run before any other call on these globals. A limit of 0 means the largest 32-bit value. If
// either starting block can't be had, both are given up and kQuireOutOfMemory is returned without
// raising a failure.
std::int32_t quire_init_memory_globals(quire_memory_globals* globals, std::int32_t memory_limit)
{
    *globals = quire_memory_globals{};
    globals->stamp = kQuireMemoryStamp;
    globals->fatal_proc = quire_default_fatal;
    // Asked for cleared, since null slots are the free ones; this is what lets next_free_slot
    // start at 0.
    globals->master_list = quire_alloc_block(
        static_cast<std::int32_t>(kQuireMasterSlotStep * sizeof(quire_memory_ref)), true);
    globals->reserve_block = quire_alloc_block(kQuireReserveBytes, false);
    if (!globals->master_list || !globals->reserve_block) {
        quire_free_block(globals->master_list);
        quire_free_block(globals->reserve_block);
        globals->master_list = nullptr;
        globals->reserve_block = nullptr;
        return kQuireOutOfMemory;
    }
    globals->next_free_slot = 0;
    globals->bytes_in_use = kInitialBytesInUse;
    globals->memory_limit = memory_limit ? memory_limit : std::numeric_limits<std::int32_t>::max();
    globals->purge_slack = kQuirePurgeSlack;
    // Ids are issued by counting up from here, so the first one from quire_new_memory_id is one
    // above the engine's own.
    globals->last_id_issued = kQuireEngineMemoryId;
    globals->current_id = kQuireEngineMemoryId;
    return 0;
}

// Frees the blocks directly, slot by slot, with no regard to locks or ids and without calling the
// purge procedure for them. Every registered ref is invalid afterwards; a detached block has no
// slot and is left to its holder.
void quire_shutdown_memory(quire_memory_globals* globals)
{
    if (globals->scratch_free_ranges)
        globals->scratch_free_ranges = quire_dispose_memory(globals->scratch_free_ranges);
    quire_free_block(globals->reserve_block);
    globals->reserve_block = nullptr;
    if (globals->master_list) {
        for (std::int32_t slot = 0; slot < SlotCount(globals); ++slot)
            quire_free_block(Slots(globals)[slot]);
        quire_free_block(globals->master_list);
        globals->master_list = nullptr;
    }
    globals->document_list = nullptr;
    globals->stamp = 0;
}

// Makes an unlocked block with room for count plus extra records and count of them in use, under
// the current id. Ten records with an extra of 5 get room for 15 and a record count of 10. A
// negative count or total fails as out of memory.
quire_memory_ref quire_new_memory(quire_memory_globals* globals, std::uint16_t record_size,
                                  std::int32_t count, std::int16_t extra, bool clear)
{
    const std::int64_t allocated = std::int64_t{count} + extra;
    const std::int32_t size = count < 0 ? -1 : BlockSize(record_size, allocated);
    quire_memory_ref ref = nullptr;
    bool counted = false;
    const auto failed = quire_run_in_frame(globals, [&] {
        if (size < 0)
            RaiseMemoryFailure(globals, kQuireOutOfMemory, nullptr);
        ObtainWithRoom(globals, std::int64_t{globals->purge_slack} + size, nullptr, [&] {
            ref = quire_alloc_block(size, clear);
            return ref != nullptr;
        });
        globals->bytes_in_use += ref->size;
        counted = true;
        auto* header = Header(ref);
        header->record_size = record_size;
        header->extra_records = extra;
        header->record_count = count;
        header->allocated_count = static_cast<std::int32_t>(allocated);
        // No slot yet. The block is registered last, so a failure while the master list grows
        // leaves no slot pointing at the block that is freed below.
        header->master_index = -1;
        header->lock_count = 0;
        header->purge_flags = kQuireDefaultPurgePriority;
        header->memory_id = globals->current_id;
        header->access_count = 0;
        header->owner = globals;
        RegisterMemory(globals, ref);
    });
    if (failed) {
        // The caller gets no ref, so nothing of it may stay behind.
        if (ref) {
            if (counted)
                globals->bytes_in_use -= ref->size;
            quire_free_block(ref);
        }
        quire_raise_failure(globals, *failed, nullptr);
        return nullptr;
    }
    TakeReserveAgain(globals);
    // The new block is named as the one served, so bringing the total under the limit can't spill
    // the block about to be returned.
    quire_check_memory_limit(globals, ref);
    return ref;
}

// The block is first made under the current id and then given this one; the globals' current id
// stays as it was.
quire_memory_ref quire_new_memory_with_id(quire_memory_globals* globals, std::uint16_t record_size,
                                          std::int32_t count, std::int16_t extra, std::int32_t id,
                                          bool clear)
{
    quire_memory_ref ref = quire_new_memory(globals, record_size, count, extra, clear);
    if (ref)
        Header(ref)->memory_id = id;
    return ref;
}

// The block is not cleared because the copy overwrites all its records. A count of 0 never reads
// source, so source may then be null.
quire_memory_ref quire_new_memory_from_bytes(quire_memory_globals* globals, const void* source,
                                             std::uint16_t record_size, std::int32_t count)
{
    quire_memory_ref ref = quire_new_memory(globals, record_size, count, 0, false);
    if (ref && count > 0)
        std::memcpy(quire_memory_data(ref), source, RecordBytes(record_size, count));
    return ref;
}

// The copy takes over the record size, count and extra, but not the rest of the header: it starts
// unlocked, at the default purge priority and under the current id. Only records in use are
// copied, not the spare room.
quire_memory_ref quire_duplicate_memory(quire_memory_ref ref)
{
    auto* header = Header(ref);
    quire_memory_globals* globals = header->owner;
    if (!Resident(ref))
        return nullptr;
    quire_memory_ref copy = quire_new_memory(globals, header->record_size, header->record_count,
                                             header->extra_records, false);
    if (!copy)
        return nullptr;
    header = Header(ref);
    std::memcpy(quire_memory_data(copy), quire_memory_data(ref),
                RecordBytes(header->record_size, header->record_count));
    return copy;
}

quire_memory_ref quire_duplicate_memory_or_null(quire_memory_ref ref)
{
    return ref ? quire_duplicate_memory(ref) : nullptr;
}

// Replaces the destination's records and record size while it keeps its own id, locks, purge
// priority and extra. If growing fails, it is left empty with the new record size.
void quire_copy_memory(quire_memory_ref source, quire_memory_ref destination)
{
    if (!Resident(source) || !Resident(destination))
        return;
    auto* target = Header(destination);
    const std::uint16_t record_size = Header(source)->record_size;
    const std::int32_t count = Header(source)->record_count;
    // The room already there, counted in the new record size.
    target->record_size = record_size;
    // With a data area of 100 bytes and 8-byte records this is 12, so up to 12 records fit without
    // a resize.
    target->allocated_count =
        record_size ? quire_block_data_size(destination->size) / record_size : 0;
    // Without this, a destination that already held the same number of smaller records would look
    // right to SetCount, which would return without growing it, and the copy would run past the
    // end.
    target->record_count = 0;
    if (!SetCount(destination, count))
        return;
    std::memcpy(quire_memory_data(destination), quire_memory_data(source),
                RecordBytes(record_size, count));
}

// Needs a registered block, as the slot in its header is the one set free. Locks are not looked
// at. The null result lets a caller clear its variable in the same statement.
quire_memory_ref quire_dispose_memory(quire_memory_ref ref)
{
    auto* header = Header(ref);
    quire_memory_globals* globals = header->owner;
    // A spilled block still owns space in the scratch file; request 3 has the procedure give it
    // back while the header can still be read.
    if ((header->purge_flags & kQuireSpilled) && globals->purge_proc)
        globals->purge_proc(ref, globals, 3);
    const std::int32_t slot = Header(ref)->master_index;
    // The slot and size are read before the block is freed, since neither can be read afterwards.
    globals->bytes_in_use -= ref->size;
    quire_free_block(ref);
    ReleaseSlot(globals, slot);
    return nullptr;
}

quire_memory_ref quire_dispose_memory_or_null(quire_memory_ref ref)
{
    return ref ? quire_dispose_memory(ref) : nullptr;
}

quire_memory_ref quire_force_dispose_memory(quire_memory_ref ref)
{
    Header(ref)->lock_count = 0;
    return quire_dispose_memory(ref);
}

quire_memory_ref quire_force_dispose_memory_or_null(quire_memory_ref ref)
{
    return ref ? quire_force_dispose_memory(ref) : nullptr;
}

quire_memory_ref quire_unlock_and_dispose_memory(quire_memory_ref ref)
{
    quire_unlock_memory(ref);
    return quire_dispose_memory(ref);
}

void quire_dispose_all_memory(quire_memory_globals* globals, std::int32_t id)
{
    ForEachBlock(globals, id, [&](quire_memory_ref ref) {
        // The manager's own free-range list stays until shut-down: spilled
        // blocks disposed here still give their space back to it.
        if (ref == globals->scratch_free_ranges)
            return;
        // The globals keep a second pointer to this block, which would otherwise point at freed
        // memory.
        if (ref == globals->document_list)
            globals->document_list = nullptr;
        quire_force_dispose_memory(ref);
    });
}

// Takes the block out of the list and out of the byte count, and leaves it to the caller. From
// then on no scan by id, purge or shut-down reaches it, and quire_dispose_memory can't take it
// because it has no slot.
quire_memory_ref quire_detach_memory(quire_memory_ref ref)
{
    // Reloaded first: a block handed out as a bare header would be read past its end.
    if (!Resident(ref))
        return nullptr;
    auto* header = Header(ref);
    quire_memory_globals* globals = header->owner;
    header->lock_count = 0;
    globals->bytes_in_use -= ref->size;
    ReleaseSlot(globals, header->master_index);
    header->master_index = -1;
    return ref;
}

// Locks nest: each call adds one, and the block is passed over by purging until as many unlocks
// have followed. When the block can't be reloaded the result is null and no lock is taken.
void* quire_lock_memory(quire_memory_ref ref)
{
    if (!Resident(ref))
        return nullptr;
    auto* header = Header(ref);
    ++header->lock_count;
    // Counted as unsigned so that the count wraps round at its end; signed overflow would be
    // undefined.
    header->access_count =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(header->access_count) + 1);
    return quire_memory_data(ref);
}

// An extra unlock is harmless to the count, which stops at 0 and does not wrap to 65,535.
quire_memory_header* quire_unlock_memory(quire_memory_ref ref)
{
    auto* header = Header(ref);
    if (header->lock_count > 0)
        --header->lock_count;
    return header;
}

// The index is not checked against the record count. With lock false, the address holds only until
// the block is next purged or resized.
void* quire_lock_record(quire_memory_ref ref, std::int32_t index, bool lock)
{
    void* data = lock ? quire_lock_memory(ref) : (Resident(ref) ? quire_memory_data(ref) : nullptr);
    if (!data)
        return nullptr;
    return static_cast<unsigned char*>(data) + RecordBytes(Header(ref)->record_size, index);
}

void quire_get_record(quire_memory_ref ref, std::int32_t index, void* destination)
{
    if (!Resident(ref))
        return;
    const std::uint16_t record_size = Header(ref)->record_size;
    std::memcpy(destination, quire_memory_data(ref) + RecordBytes(record_size, index), record_size);
}

std::int32_t quire_get_memory_count(quire_memory_ref ref)
{
    return Header(ref)->record_count;
}

std::uint16_t quire_get_record_size(quire_memory_ref ref)
{
    return Header(ref)->record_size;
}

// Counts the records in use, not the header or the spare room, and needs no reload for a spilled
// block.
std::int32_t quire_get_memory_byte_size(quire_memory_ref ref)
{
    return quire_memory_bytes(ref, Header(ref)->record_count);
}

std::int32_t quire_memory_bytes(quire_memory_ref ref, std::int32_t count)
{
    return static_cast<std::int32_t>(RecordBytes(Header(ref)->record_size, count));
}

quire_memory_globals* quire_get_memory_globals(quire_memory_ref ref)
{
    return Header(ref)->owner;
}

std::int32_t quire_get_memory_id(quire_memory_ref ref)
{
    return Header(ref)->memory_id;
}

void quire_set_memory_id(quire_memory_ref ref, std::int32_t id)
{
    Header(ref)->memory_id = id;
}

std::int16_t quire_get_memory_extra(quire_memory_ref ref)
{
    return Header(ref)->extra_records;
}

// Changes no room now. The value is used the next time the block has to grow, or when it is
// duplicated.
void quire_set_memory_extra(quire_memory_ref ref, std::int16_t extra)
{
    Header(ref)->extra_records = extra;
}

std::uint16_t quire_get_lock_count(quire_memory_ref ref)
{
    return Header(ref)->lock_count;
}

void quire_clear_locks(quire_memory_ref ref)
{
    Header(ref)->lock_count = 0;
}

std::uint16_t quire_get_memory_purge(quire_memory_ref ref)
{
    return Header(ref)->purge_flags;
}

// Changes only the priority and the disposable bit, so a spilled block stays marked as spilled.
// Lower priorities are purged sooner: quire_free_memory reaches priority 40 in its pass for 64,
// and a priority above 224 in none.
void quire_set_memory_purge(quire_memory_ref ref, std::uint16_t priority, bool disposable)
{
    auto& flags = Header(ref)->purge_flags;
    flags = static_cast<std::uint16_t>((flags & ~kQuirePurgePriorityMask) |
                                       (priority & kQuirePurgePriorityMask));
    if (disposable)
        flags |= kQuireDisposable;
    else
        flags &= static_cast<std::uint16_t>(~kQuireDisposable);
}

void quire_set_memory_count(quire_memory_ref ref, std::int32_t count)
{
    SetCount(ref, count);
}

void quire_unlock_and_clear_memory(quire_memory_ref ref)
{
    quire_unlock_memory(ref);
    SetCount(ref, 0);
}

// Empties the block for reuse with another record size, without reloading what it held. Records of
// 12 bytes and a room of 20 give a data area of 240 bytes. The room also becomes the extra for
// later growth.
void quire_reset_memory(quire_memory_ref ref, std::uint16_t record_size, std::int16_t room)
{
    auto* header = Header(ref);
    quire_memory_globals* globals = header->owner;
    const std::int32_t size = BlockSize(record_size, std::max<std::int16_t>(room, 0));
    const std::int32_t old_size = ref->size;
    // Resized before anything changes, so a refusal leaves the block as it was.
    if (!ResizeWithRoom(globals, ref, size))
        return;
    globals->bytes_in_use += ref->size - old_size;
    header = Header(ref);
    // The old contents are no longer wanted, so their scratch space is given back and the mark
    // removed; otherwise the next use would try to reload them over the new block.
    if (header->purge_flags & kQuireSpilled) {
        const std::int32_t before = ref->size;
        if (globals->purge_proc)
            globals->purge_proc(ref, globals, 3);
        // The procedure may change the block's size itself, and this keeps the byte count in step
        // with it.
        globals->bytes_in_use += ref->size - before;
        header = Header(ref);
        header->purge_flags &= static_cast<std::uint16_t>(~kQuireSpilled);
    }
    header->record_size = record_size;
    header->record_count = 0;
    header->allocated_count = std::max<std::int16_t>(room, 0);
    header->extra_records = room;
    TakeReserveAgain(globals);
}

// Cuts the spare room off: 10 records of 4 bytes in room for 16 go from 64 data bytes to 40.
// Raises no failure, and any address into the block must be fetched again.
quire_memory_ref quire_compact_memory(quire_memory_ref ref)
{
    auto* header = Header(ref);
    if ((header->purge_flags & kQuireSpilled) || header->allocated_count <= header->record_count)
        return ref;
    const std::int32_t old_size = ref->size;
    if (!quire_resize_block(ref, BlockSize(header->record_size, header->record_count)))
        return ref; // still correct, only larger than it needs to be
    header = Header(ref);
    header->allocated_count = header->record_count;
    header->owner->bytes_in_use += ref->size - old_size;
    return ref;
}

// Opens a gap of count records before index and returns its address with the block locked. The gap
// is not cleared. Inserting 2 at index 3 of 5 records moves records 3 and 4 to 5 and 6. An index
// outside the block is brought to its nearest end.
void* quire_insert_records(quire_memory_ref ref, std::int32_t index, std::int32_t count)
{
    auto* header = Header(ref);
    // One lock of the caller's is given up here and taken again below, so a caller that held the
    // block locked ends with the same lock count, and one that did not ends with one lock. When
    // null is returned, that lock is gone.
    if (header->lock_count > 0)
        --header->lock_count;
    const std::int32_t old_count = header->record_count;
    index = std::clamp(index, 0, old_count);
    count = std::max(count, 0);
    if (!SetCount(ref, old_count + count))
        return nullptr;
    auto* data = static_cast<unsigned char*>(quire_lock_memory(ref));
    if (!data)
        return nullptr;
    const std::uint16_t record_size = Header(ref)->record_size;
    std::memmove(data + RecordBytes(record_size, std::int64_t{index} + count),
                 data + RecordBytes(record_size, index),
                 RecordBytes(record_size, old_count - index));
    return data + RecordBytes(record_size, index);
}

// Handles locks as quire_insert_records does. The address returned is that of the first new
// record; with a count of 0 it is the end of the records.
void* quire_append_records(quire_memory_ref ref, std::int32_t count, bool clear)
{
    auto* header = Header(ref);
    if (header->lock_count > 0)
        --header->lock_count;
    const std::int32_t old_count = header->record_count;
    count = std::max(count, 0);
    if (!SetCount(ref, old_count + count))
        return nullptr;
    auto* data = static_cast<unsigned char*>(quire_lock_memory(ref));
    if (!data)
        return nullptr;
    const std::uint16_t record_size = Header(ref)->record_size;
    unsigned char* first = data + RecordBytes(record_size, old_count);
    if (clear)
        std::memset(first, 0, RecordBytes(record_size, count));
    return first;
}

// Adds one zero record, which then belongs to the count, and leaves the block locked while the
// caller uses the returned start.
void* quire_terminate_memory(quire_memory_ref ref)
{
    if (!quire_append_records(ref, 1, true))
        return nullptr;
    return quire_memory_data(ref);
}

// Leaves no lock of its own and returns the index of the zero record, which is the count before
// the call: 5 records become 6 and the answer is 5. On failure it is -1.
std::int32_t quire_terminate_memory_index(quire_memory_ref ref)
{
    if (!quire_append_records(ref, 1, true))
        return -1;
    quire_unlock_memory(ref);
    return Header(ref)->record_count - 1;
}

// Closes the gap but keeps the room for later growth. The count is cut to what follows index:
// deleting 5 from index 8 of 10 records removes 2 and leaves 8. Locks are neither needed nor
// changed.
void quire_delete_records(quire_memory_ref ref, std::int32_t index, std::int32_t count)
{
    if (count <= 0 || !Resident(ref))
        return;
    auto* header = Header(ref);
    index = std::clamp(index, 0, header->record_count);
    count = std::min(count, header->record_count - index);
    unsigned char* data = quire_memory_data(ref);
    std::memmove(data + RecordBytes(header->record_size, index),
                 data + RecordBytes(header->record_size, std::int64_t{index} + count),
                 RecordBytes(header->record_size, header->record_count - index - count));
    header->record_count -= count;
}

std::int32_t quire_delete_first_record(quire_memory_ref ref)
{
    quire_delete_records(ref, 0, 1);
    return Header(ref)->record_count;
}

// Returns the number of records left, or -1 when the block was already empty.
std::int32_t quire_delete_last_record(quire_memory_ref ref)
{
    const std::int32_t last = Header(ref)->record_count - 1;
    if (last >= 0)
        quire_delete_records(ref, last, 1);
    return last;
}

std::int32_t quire_unlock_and_delete_first_record(quire_memory_ref ref)
{
    quire_unlock_memory(ref);
    return quire_delete_first_record(ref);
}

std::int32_t quire_unlock_and_delete_last_record(quire_memory_ref ref)
{
    quire_unlock_memory(ref);
    return quire_delete_last_record(ref);
}

// For one-byte records, up to 254 of them, shifts the text up and puts its length in front: the
// three bytes "abc" become 3, a, b, c and the record count 4. The answer is the length without
// that byte, here 3. Other blocks are left unchanged.
std::int32_t quire_prefix_length(quire_memory_ref ref)
{
    const std::int32_t count = Header(ref)->record_count;
    if (Header(ref)->record_size != 1 || count > 254)
        return count;
    if (!Resident(ref) || !SetCount(ref, count + 1))
        return count;
    unsigned char* data = quire_memory_data(ref);
    std::memmove(data + 1, data, count);
    data[0] = static_cast<unsigned char>(count);
    return count;
}

void* quire_lock_length_prefixed(quire_memory_ref ref)
{
    if (quire_prefix_length(ref) >= 256) {
        quire_raise_failure(Header(ref)->owner, kQuireTooLongForLength, ref);
        return nullptr;
    }
    return quire_lock_memory(ref);
}

// Compares bytes and not record layout: four 2-byte records can equal two 4-byte ones. A block
// that can't be reloaded makes the answer false.
bool quire_equal_memory(quire_memory_ref a, quire_memory_ref b)
{
    const std::int32_t size = quire_get_memory_byte_size(a);
    if (size != quire_get_memory_byte_size(b))
        return false;
    if (!Resident(a) || !Resident(b))
        return false;
    // Every byte counts, the last one of an odd size too.
    return std::memcmp(quire_memory_data(a), quire_memory_data(b), size) == 0;
}

// The new id also becomes the current one, so blocks made from now on belong to it.
std::int32_t quire_new_memory_id(quire_memory_globals* globals)
{
    globals->current_id = ++globals->last_id_issued;
    return globals->current_id;
}

// Does not use ForEachBlock, where an id of 0 stands for all blocks; here 0 matches only blocks
// whose id is 0.
void quire_change_memory_ids(quire_memory_globals* globals, std::int32_t old_id,
                             std::int32_t new_id)
{
    for (std::int32_t slot = 0; slot < SlotCount(globals); ++slot) {
        quire_memory_ref ref = Slots(globals)[slot];
        if (ref && Header(ref)->memory_id == old_id)
            Header(ref)->memory_id = new_id;
    }
}

void quire_unlock_all_memory(quire_memory_globals* globals, std::int32_t id)
{
    ForEachBlock(globals, id, [](quire_memory_ref ref) { Header(ref)->lock_count = 0; });
}

void quire_unlock_all_once(quire_memory_globals* globals, std::int32_t id)
{
    ForEachBlock(globals, id, [](quire_memory_ref ref) { quire_unlock_memory(ref); });
}

// Asks the free-memory procedure first and then spills blocks until wanted bytes are freed.
// Returns 0 when the caller may try again, or else an error code; it raises nothing itself.
std::int32_t quire_free_memory(quire_memory_globals* globals, std::int64_t wanted,
                               quire_memory_ref served)
{
    std::int64_t freed = 0;
    if (globals->free_memory_proc) {
        const auto asked = static_cast<std::int32_t>(
            std::min<std::int64_t>(wanted, std::numeric_limits<std::int32_t>::max()));
        freed = globals->free_memory_proc(globals, served, asked);
        globals->bytes_in_use -= freed;
        if (freed >= wanted)
            return 0;
    }
    // With nothing freed and no way to purge the answer is still 0, so ObtainWithRoom tries once
    // more with the reserve's bytes released. A part of the wanted amount answers kQuireRoomShort.
    if (!globals->purge_proc)
        return freed > 0 ? kQuireRoomShort : 0;
    // Eight passes, with thresholds from 0 to 224, so that blocks of low priority go first. A pass
    // is repeated as long as it spills something, and it ends because spilled blocks are skipped.
    for (std::int32_t threshold = 0; threshold < 256; threshold += 32) {
        bool purged = true;
        while (purged) {
            purged = false;
            for (std::int32_t slot = 0; slot < SlotCount(globals); ++slot) {
                quire_memory_ref ref = Slots(globals)[slot];
                if (!ref || ref == served)
                    continue;
                const auto* header = Header(ref);
                // Passed over are blocks too small to be worth spilling, already spilled or just
                // being reloaded, locked, or of a priority too high for this pass.
                if (RecordBytes(header->record_size, header->allocated_count) <
                        kQuireMinimumPurgeBytes ||
                    (header->purge_flags & (kQuireSpilled | kQuireRestoreNesting)) ||
                    header->lock_count != 0 ||
                    (header->purge_flags & kQuirePurgePriorityMask) > threshold)
                    continue;
                const std::int64_t before = globals->bytes_in_use;
                if (const std::int16_t code = globals->purge_proc(ref, globals, 1))
                    return code;
                // What was freed is read from the fall in bytes_in_use, so a purge procedure has
                // to keep that count itself.
                freed += before - globals->bytes_in_use;
                if (freed >= wanted)
                    return 0;
                // From slot 0 again; a block the procedure left resident is passed over.
                if (Header(ref)->purge_flags & kQuireSpilled) {
                    purged = true;
                    break;
                }
            }
        }
    }
    return freed >= wanted ? 0 : kQuireRoomShort;
}

// Asks for the excess plus the slack, so that the next small request does not go over at once.
// With a limit of 1,000, a slack of 50 and 1,100 in use, 150 bytes are wanted.
std::int32_t quire_check_memory_limit(quire_memory_globals* globals, quire_memory_ref ref)
{
    if (globals->bytes_in_use <= globals->memory_limit)
        return 0;
    return quire_free_memory(
        globals, globals->bytes_in_use + globals->purge_slack - globals->memory_limit, ref);
}

// The procedure is called at once with request 0 and no block. Later requests are 1 to spill a
// block, 2 to reload it and 3 to give back its scratch space.
std::int16_t quire_set_purge_procedure(quire_memory_globals* globals, quire_purge_proc proc,
                                       std::FILE* scratch_file)
{
    globals->purge_proc = proc ? proc : quire_scratch_purge;
    globals->scratch_file = scratch_file;
    return globals->purge_proc(nullptr, globals, 0);
}

// Spills an id's blocks whatever their priority, apart from locked and small ones. An error stops
// the scan, and the blocks spilled before it stay spilled.
std::int16_t quire_purge_memory_id(quire_memory_globals* globals, std::int32_t id)
{
    if (!globals->purge_proc)
        return 0;
    for (std::int32_t slot = 0; slot < SlotCount(globals); ++slot) {
        quire_memory_ref ref = Slots(globals)[slot];
        if (!ref)
            continue;
        const auto* header = Header(ref);
        if (header->memory_id != id || (header->purge_flags & kQuireSpilled) ||
            header->lock_count != 0 ||
            RecordBytes(header->record_size, header->allocated_count) < kQuireMinimumPurgeBytes)
            continue;
        if (const std::int16_t code = globals->purge_proc(ref, globals, 1))
            return code;
    }
    return 0;
}

void quire_restore_memory(quire_memory_ref ref)
{
    auto* header = Header(ref);
    if (!(header->purge_flags & kQuireSpilled))
        return;
    quire_memory_globals* globals = header->owner;
    // Marks the block as being reloaded, so that the search for room below does not pick it for
    // purging.
    header->purge_flags += kQuireRestoreStep;
    const auto failed = quire_run_in_frame(globals, [&] {
        for (;;) {
            const std::int32_t answer =
                globals->purge_proc ? globals->purge_proc(ref, globals, 2) : kQuireNoScratch;
            if (answer == 0)
                return;
            // Only a lack of memory can be helped by making room. Any other answer, such as having
            // no purge procedure, fails at once.
            if (answer != kQuireOutOfMemory)
                RaiseMemoryFailure(globals, answer, ref);
            if (!globals->reserve_block)
                RaiseMemoryFailure(globals, kQuireOutOfMemory, ref);
            ReleaseReserve(globals);
            const auto* current = Header(ref);
            // The block needs its full room back, spare records included, and not just the records
            // in use.
            const std::int64_t wanted = BlockSize(current->record_size, current->allocated_count) +
                                        std::int64_t{globals->purge_slack};
            if (const std::int32_t code = quire_free_memory(globals, wanted, ref))
                RaiseMemoryFailure(globals, code, ref);
            globals->last_error = 0;
        }
    });
    // Taken off on failure too, or the block could never be purged again.
    Header(ref)->purge_flags -= kQuireRestoreStep;
    if (failed) {
        quire_raise_failure(globals, *failed, ref);
        return;
    }
    TakeReserveAgain(globals);
    quire_check_memory_limit(globals, ref);
}

// A negative length moves that many bytes lying just below the two addresses: -3 moves those at
// -1, -2 and -3, in that order. That order suits overlapping areas when the destination is the
// higher one. A length of 0 moves nothing.
void quire_move_bytes(const void* source, void* destination, std::int32_t length)
{
    if (length > 0) {
        std::memmove(destination, source, length);
        return;
    }
    // The addresses mark the ends of the areas; the highest byte goes first.
    const auto* from = static_cast<const unsigned char*>(source);
    auto* to = static_cast<unsigned char*>(destination);
    for (std::int32_t step = 1; step <= -std::int64_t{length}; ++step)
        to[-step] = from[-step];
}

void quire_fill_bytes(void* address, std::int32_t count, std::uint8_t byte)
{
    if (count > 0)
        std::memset(address, byte, count);
}

// Moves the bytes after a gap down over it. With offset 4, length 3 and end 10, bytes 7 to 9 go to
// 4 to 6. All values are byte offsets, and the record count is left to the caller.
void quire_close_gap(quire_memory_ref ref, std::int32_t offset, std::int32_t length,
                     std::int32_t end)
{
    if (std::int64_t{offset} + length >= end || !Resident(ref))
        return;
    unsigned char* data = quire_memory_data(ref);
    std::memmove(data + offset, data + offset + length, end - offset - length);
}

// The reverse of quire_close_gap, with the arguments in another order. With end 10, length 3 and
// offset 4, bytes 4 to 9 go to 7 to 12, so the block must already have room for end plus length
// bytes.
void quire_open_gap(quire_memory_ref ref, std::int32_t end, std::int32_t length,
                    std::int32_t offset)
{
    if (offset == end || !Resident(ref))
        return;
    unsigned char* data = quire_memory_data(ref);
    std::memmove(data + offset + length, data + offset, end - offset);
}

// The result includes spare room, so it can be larger than the bytes of the records in use.
std::int32_t quire_block_data_size(std::int32_t block_size)
{
    return block_size - kQuireHeaderSize;
}
