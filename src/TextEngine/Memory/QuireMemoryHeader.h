#pragma once

#include <cstdint>

struct quire_memory_globals;

// Purge flag bits.
constexpr std::uint16_t kQuirePurgePriorityMask = 0x00FF;
constexpr std::uint16_t kQuireDefaultPurgePriority = 128;
constexpr std::uint16_t kQuireNeverPurge = 255;
constexpr std::uint16_t kQuireDisposable = 0x2000; // contents need not survive a purge
constexpr std::uint16_t kQuireRestoreNesting = 0x0F00;
constexpr std::uint16_t kQuireRestoreStep = 0x0100; // a reload in progress
constexpr std::uint16_t kQuireSpilled = 0x8000;

// The start of every memory block; the records follow it.
struct quire_memory_header
{
    std::uint16_t record_size;
    std::int16_t extra_records; // room added beyond the count whenever the block grows
    std::int32_t record_count;
    std::int32_t allocated_count;
    std::int32_t master_index;
    std::uint16_t lock_count;
    std::uint16_t purge_flags;
    std::int32_t memory_id;
    std::int32_t access_count;
    quire_memory_globals* owner;
};
