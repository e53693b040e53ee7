/*
 * Spills the records of memory blocks to a scratch file and reads them back, keeping in memory a
 * stub made of the header and one {start, end} file range. quire_scratch_purge runs the helpers
 * inside a failure frame, so they raise failures freely and the caller gets a code. Free stretches
 * of the file are held in scratch_free_ranges: a spill takes from it, a reload or discard gives
 * back, and quire_merge_free_ranges tidies it after either. Verb 0 must have built that list
 * before the other verbs can do anything.
 */
#include "QuireScratchPurge.h"

#include "QuireFailure.h"
#include "QuireMemory.h"
#include "QuireSupport.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::int32_t kRangeBytes = 2 * sizeof(std::int32_t);
constexpr std::int32_t kStubSize = kQuireHeaderSize + kRangeBytes;
constexpr std::int32_t kScratchEnd = std::numeric_limits<std::int32_t>::max();

struct Range
{
    std::int32_t start;
    std::int32_t end;
};

[[noreturn]] void RaiseScratchFailure(quire_memory_globals* globals, std::int32_t code,
                                      quire_memory_ref ref)
{
    quire_raise_failure(globals, code, ref);
    throw quire_failure{code}; // only when a frame's work ran without its frame
}

// The list's records are single bytes, so its count is a length in bytes: 16 bytes make 2 ranges.
std::int32_t RangeCount(quire_memory_ref ranges)
{
    return quire_get_memory_count(ranges) / kRangeBytes;
}

Range RangeAt(quire_memory_ref ranges, std::int32_t index)
{
    Range range;
    std::memcpy(&range, quire_memory_data(ranges) + index * kRangeBytes, kRangeBytes);
    return range;
}

void SetRangeAt(quire_memory_ref ranges, std::int32_t index, Range range)
{
    std::memcpy(quire_memory_data(ranges) + index * kRangeBytes, &range, kRangeBytes);
}

// The stretch of the scratch file a spilled block's bytes were written to,
// kept in its first two longs; {0, 0} when nothing was written.
Range StoredRange(quire_memory_ref ref)
{
    Range range;
    std::memcpy(&range, quire_memory_data(ref), kRangeBytes);
    return range;
}

void SeekScratchFile(quire_memory_globals* globals, std::int32_t position)
{
    if (std::fseek(globals->scratch_file, position, SEEK_SET) != 0)
        RaiseScratchFailure(globals, quire_file_error(-1), nullptr);
}

// Inserts the range by ascending start and lets the merge join it to its neighbours: giving {40,
// 100} back to a list holding {100, 200} leaves {40, 200}.
void GiveRangeBack(quire_memory_globals* globals, Range range)
{
    // Blocks that wrote nothing carry {0, 0}, which ends here.
    if (range.end <= range.start)
        return;
    quire_memory_ref ranges = globals->scratch_free_ranges;
    const std::int32_t count = RangeCount(ranges);
    std::int32_t index = 0;
    while (index < count && RangeAt(ranges, index).start < range.start)
        ++index;
    const std::int32_t bytes = quire_get_memory_count(ranges);
    quire_set_memory_count(ranges, bytes + kRangeBytes);
    // The count is read back to learn whether the list could grow.
    if (quire_get_memory_count(ranges) != bytes + kRangeBytes)
        RaiseScratchFailure(globals, kQuireOutOfMemory, ranges);
    // Growing may have moved the block, so the address is taken afterwards.
    unsigned char* data = quire_memory_data(ranges);
    std::memmove(data + (index + 1) * kRangeBytes, data + index * kRangeBytes,
                 bytes - index * kRangeBytes);
    SetRangeAt(ranges, index, range);
    quire_merge_free_ranges(ranges);
}

void Spill(quire_memory_ref ref, quire_memory_globals* globals)
{
    auto* header = quire_memory_header_of(ref);
    if (header->purge_flags & kQuireSpilled)
        return;
    const std::int64_t length = std::int64_t{header->record_size} * header->record_count;
    Range stored{0, 0};
    std::int32_t found = -1;
    // Disposable and empty blocks skip the file and keep {0, 0} as their range.
    if (!(header->purge_flags & kQuireDisposable) && length > 0) {
        quire_memory_ref ranges = globals->scratch_free_ranges;
        for (std::int32_t index = 0; index < RangeCount(ranges); ++index) {
            const Range free = RangeAt(ranges, index);
            if (std::int64_t{free.end} - free.start >= length) {
                found = index;
                break;
            }
        }
        if (found < 0)
            RaiseScratchFailure(globals, quire_file_error(-1), ref); // the scratch file is full
        stored.start = RangeAt(ranges, found).start;
        stored.end = static_cast<std::int32_t>(stored.start + length);
        SeekScratchFile(globals, stored.start);
        if (std::fwrite(quire_memory_data(ref), 1, length, globals->scratch_file) !=
            static_cast<std::size_t>(length))
            RaiseScratchFailure(globals, quire_file_error(-1), ref);
    }
    // A stub too small to hold the stored range cannot stand; a larger one
    // that would not shrink is only wasteful.
    if (!quire_resize_block(ref, kStubSize) && ref->size < kStubSize)
        RaiseScratchFailure(globals, kQuireOutOfMemory, ref);
    if (found >= 0) {
        // Taken from the free list only once the bytes are safely written.
        quire_memory_ref ranges = globals->scratch_free_ranges;
        // The range gives up its low end: 300 bytes taken from {0, 1000} leave {300, 1000}. One
        // used up whole becomes empty, and the merge drops it.
        Range free = RangeAt(ranges, found);
        free.start = stored.end;
        SetRangeAt(ranges, found, free);
        quire_merge_free_ranges(ranges);
    }
    header = quire_memory_header_of(ref);
    header->allocated_count = header->record_count;
    std::memcpy(quire_memory_data(ref), &stored, kRangeBytes);
    // Set last, so a failure raised on the way leaves the block marked as resident.
    header->purge_flags |= kQuireSpilled;
}

// Rebuilds the block at the size its record count asks for; room beyond the count was given up at
// the spill.
void Reload(quire_memory_ref ref, quire_memory_globals* globals)
{
    auto* header = quire_memory_header_of(ref);
    if (!(header->purge_flags & kQuireSpilled))
        return;
    const Range stored = StoredRange(ref);
    const std::int64_t length = std::int64_t{header->record_size} * header->record_count;
    if (kQuireHeaderSize + length > std::numeric_limits<std::int32_t>::max())
        RaiseScratchFailure(globals, kQuireOutOfMemory, ref);
    const auto size = static_cast<std::int32_t>(kQuireHeaderSize + length);
    if ((header->purge_flags & kQuireDisposable) || header->record_count == 0) {
        // Contents need not be kept: only the size comes back.
        if (!quire_resize_block(ref, size))
            RaiseScratchFailure(globals, kQuireOutOfMemory, ref);
        header = quire_memory_header_of(ref);
        header->allocated_count = header->record_count;
        header->purge_flags &= static_cast<std::uint16_t>(~kQuireSpilled);
        GiveRangeBack(globals, stored);
        return;
    }
    // Room for the stored range too, so a failed read can leave the block spilled.
    if (!quire_resize_block(ref, std::max(size, kStubSize)))
        RaiseScratchFailure(globals, kQuireOutOfMemory, ref);
    // Reads no more than was written, and no more than the header's count now covers.
    const std::int64_t wanted =
        std::min<std::int64_t>(length, std::int64_t{stored.end} - stored.start);
    if (wanted > 0) {
        bool read = std::fseek(globals->scratch_file, stored.start, SEEK_SET) == 0 &&
                    std::fread(quire_memory_data(ref), 1, wanted, globals->scratch_file) ==
                        static_cast<std::size_t>(wanted);
        if (!read) {
            // The bytes are still in the file: stay spilled so a later reload can get them.
            std::memcpy(quire_memory_data(ref), &stored, kRangeBytes);
            RaiseScratchFailure(globals, quire_file_error(-1), ref);
        }
    }
    // Records totalling fewer than 8 bytes left the block at stub size; a failed shrink costs just
    // the spare bytes.
    if (ref->size != size)
        quire_resize_block(ref, size);
    header = quire_memory_header_of(ref);
    header->allocated_count = header->record_count;
    // Cleared before the file space goes back, so a failure in GiveRangeBack leaves a whole,
    // resident block.
    header->purge_flags &= static_cast<std::uint16_t>(~kQuireSpilled);
    GiveRangeBack(globals, stored);
}

// The flag and the stub stay as they are, so this may run once per spill; a second run would free
// the same stretch twice.
void Discard(quire_memory_ref ref, quire_memory_globals* globals)
{
    if (quire_memory_header_of(ref)->purge_flags & kQuireSpilled)
        GiveRangeBack(globals, StoredRange(ref));
}

void StartScratchRanges(quire_memory_globals* globals)
{
    if (!globals->scratch_file || globals->scratch_free_ranges)
        return;
    quire_memory_ref ranges = quire_new_memory(globals, 1, kRangeBytes, 64, false);
    // Without the list the other verbs answer kQuireNoScratch.
    if (!ranges)
        return;
    // The list must stay resident, as spills and reloads work from it.
    quire_set_memory_purge(ranges, kQuireNeverPurge, false);
    SetRangeAt(ranges, 0, Range{0, kScratchEnd});
    globals->scratch_free_ranges = ranges;
}

} // namespace

std::int16_t quire_scratch_purge(quire_memory_ref ref, quire_memory_globals* globals,
                                 std::int16_t verb)
{
    if (verb == 0) {
        StartScratchRanges(globals);
        return 0;
    }
    if (!globals->scratch_file)
        return kQuireNoScratch;
    // The free-range list is the map of the file itself; it never goes there.
    if (!globals->scratch_free_ranges)
        return kQuireNoScratch;
    if (!ref || ref == globals->scratch_free_ranges)
        return 0;
    const std::int32_t before = ref->size;
    const auto failed = quire_run_in_frame(globals, [&] {
        switch (verb) {
        case 1:
            Spill(ref, globals);
            break;
        case 2:
            Reload(ref, globals);
            break;
        case 3:
            Discard(ref, globals);
            break;
        default:
            break;
        }
    });
    // Counted after a failure too, since a reload whose read failed can leave the block larger
    // than it was.
    globals->bytes_in_use += ref->size - before;
    return static_cast<std::int16_t>(failed.value_or(0));
}

// Expects the ranges in ascending order. Each pass removes one equal pair and starts over, with
// the address fetched again because deleting may resize the block.
void quire_merge_free_ranges(quire_memory_ref ranges)
{
    // Equal neighbouring longs are an empty range or two ranges that meet.
    for (;;) {
        const std::int32_t longs = quire_get_memory_count(ranges) / sizeof(std::int32_t);
        auto* values = reinterpret_cast<std::int32_t*>(quire_memory_data(ranges));
        std::int32_t equal = -1;
        for (std::int32_t index = 0; index + 1 < longs; ++index) {
            if (values[index] == values[index + 1]) {
                equal = index;
                break;
            }
        }
        if (equal < 0)
            return;
        // Drops both equal longs, even across two ranges: 0, 50, 50, 90 loses the 50s and reads
        // {0, 90}; 10, 10, 20, 30 loses the 10s and reads {20, 30}.
        quire_delete_records(ranges, equal * sizeof(std::int32_t), kRangeBytes);
    }
}
