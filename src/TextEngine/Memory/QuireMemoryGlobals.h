#pragma once

#include "QuireBlock.h"
#include "QuireMemoryRef.h"

#include <cstdint>
#include <cstdio>

struct quire_failure_frame;
struct quire_memory_globals;

// Called with (code, 0) when a failure is raised with no frame to take it.
using quire_fatal_proc = void (*)(std::int32_t code, std::int32_t detail);
// Spills (verb 1), reloads (2) or discards the spilled copy of (3) a block; verb
// 0 starts the procedure with a null ref. Answers 0 or a failure code.
using quire_purge_proc = std::int16_t (*)(quire_memory_ref ref, quire_memory_globals* globals,
                                          std::int16_t verb);
// Gives memory back on behalf of the ref being served; answers the bytes freed.
using quire_free_memory_proc = std::int32_t (*)(quire_memory_globals* globals,
                                                quire_memory_ref served, std::int32_t wanted);
// Called in place of the fatal procedure when set; it decides whether the
// raise or pop may return to its caller.
using quire_no_frame_proc = void (*)(quire_memory_globals* globals);

constexpr std::uint16_t kQuireMemoryStamp = 0x7777;

// One per engine instance: every block, the accounting, the spill file and
// the failure chain.
struct quire_memory_globals
{
    std::uint16_t stamp;
    quire_block* master_list; // a live ref in each used slot, null in free ones
    quire_block* reserve_block;
    std::int32_t next_free_slot; // lowest slot known to be free, -1 when none is known
    std::int64_t bytes_in_use;
    std::int32_t memory_limit;
    std::int32_t purge_slack;
    quire_fatal_proc fatal_proc;
    quire_purge_proc purge_proc;
    quire_free_memory_proc free_memory_proc;
    std::FILE* scratch_file;
    quire_memory_ref scratch_free_ranges; // {start, end} pairs of i32, ascending
    quire_memory_ref document_list;
    std::int32_t last_id_issued;
    std::int32_t current_id;
    quire_memory_ref failed_ref;
    quire_failure_frame* failure_chain;
    std::uint32_t failure_detail;
    quire_no_frame_proc no_frame_proc;
    std::int32_t last_error;
};
