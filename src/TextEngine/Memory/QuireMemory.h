#pragma once

#include "QuireMemoryGlobals.h"
#include "QuireMemoryHeader.h"
#include "QuireMemoryRef.h"

#include <cstddef>
#include <cstdint>

// Fixed figures of the memory manager. The master list is counted at four
// bytes a slot whatever the pointer width, so the figures stay those the
// engine was tuned with.
constexpr std::int32_t kQuireMasterSlotStep = 256;
constexpr std::int32_t kQuireMasterStepBytes = 1024;
constexpr std::int32_t kQuireReserveBytes = 16384;
constexpr std::int32_t kQuirePurgeSlack = 65536;
constexpr std::int32_t kQuireMinimumPurgeBytes = 256; // smaller blocks are never spilled
constexpr std::int32_t kQuireHeaderSize = sizeof(quire_memory_header);

inline quire_memory_header* quire_memory_header_of(quire_memory_ref ref)
{
    return static_cast<quire_memory_header*>(ref->address);
}

// Address of record 0, valid until the block is next resized.
inline unsigned char* quire_memory_data(quire_memory_ref ref)
{
    return static_cast<unsigned char*>(ref->address) + kQuireHeaderSize;
}

// The records of a block as their type, valid until the block is next resized.
template <typename Record> Record* quire_records_of(quire_memory_ref ref)
{
    return reinterpret_cast<Record*>(quire_memory_data(ref));
}

// Set-up and shut-down. Answers 0, or -108 when the master list or the
// reserve cannot be had (nothing is kept then).
std::int32_t quire_init_memory_globals(quire_memory_globals* globals, std::int32_t memory_limit);
void quire_shutdown_memory(quire_memory_globals* globals);

// Creating blocks. A failure is raised to the caller's frame; the answer is
// then null.
quire_memory_ref quire_new_memory(quire_memory_globals* globals, std::uint16_t record_size,
                                  std::int32_t count, std::int16_t extra, bool clear);
quire_memory_ref quire_new_memory_with_id(quire_memory_globals* globals, std::uint16_t record_size,
                                          std::int32_t count, std::int16_t extra, std::int32_t id,
                                          bool clear = true);
quire_memory_ref quire_new_memory_from_bytes(quire_memory_globals* globals, const void* source,
                                             std::uint16_t record_size, std::int32_t count);
quire_memory_ref quire_duplicate_memory(quire_memory_ref ref);
quire_memory_ref quire_duplicate_memory_or_null(quire_memory_ref ref);
void quire_copy_memory(quire_memory_ref source, quire_memory_ref destination);

// Disposing. Each answers null, for the caller to store over its ref.
quire_memory_ref quire_dispose_memory(quire_memory_ref ref);
quire_memory_ref quire_dispose_memory_or_null(quire_memory_ref ref);
quire_memory_ref quire_force_dispose_memory(quire_memory_ref ref);
quire_memory_ref quire_force_dispose_memory_or_null(quire_memory_ref ref);
quire_memory_ref quire_unlock_and_dispose_memory(quire_memory_ref ref);
// Force-disposes every block bearing the id (0: every block).
void quire_dispose_all_memory(quire_memory_globals* globals, std::int32_t id);
// Takes the block out of the manager, resident; free it with quire_free_block.
quire_memory_ref quire_detach_memory(quire_memory_ref ref);

// Locking. Locks are counted: each lock is matched by one unlock.
void* quire_lock_memory(quire_memory_ref ref);
quire_memory_header* quire_unlock_memory(quire_memory_ref ref);
void* quire_lock_record(quire_memory_ref ref, std::int32_t index, bool lock);
void quire_get_record(quire_memory_ref ref, std::int32_t index, void* destination);

// Fields.
std::int32_t quire_get_memory_count(quire_memory_ref ref);
std::uint16_t quire_get_record_size(quire_memory_ref ref);
std::int32_t quire_get_memory_byte_size(quire_memory_ref ref);
std::int32_t quire_memory_bytes(quire_memory_ref ref, std::int32_t count);
quire_memory_globals* quire_get_memory_globals(quire_memory_ref ref);
std::int32_t quire_get_memory_id(quire_memory_ref ref);
void quire_set_memory_id(quire_memory_ref ref, std::int32_t id);
std::int16_t quire_get_memory_extra(quire_memory_ref ref);
void quire_set_memory_extra(quire_memory_ref ref, std::int16_t extra);
std::uint16_t quire_get_lock_count(quire_memory_ref ref);
void quire_clear_locks(quire_memory_ref ref);
std::uint16_t quire_get_memory_purge(quire_memory_ref ref);
void quire_set_memory_purge(quire_memory_ref ref, std::uint16_t priority, bool disposable);

// Counts and records.
void quire_set_memory_count(quire_memory_ref ref, std::int32_t count);
void quire_unlock_and_clear_memory(quire_memory_ref ref);
void quire_reset_memory(quire_memory_ref ref, std::uint16_t record_size, std::int16_t room);
quire_memory_ref quire_compact_memory(quire_memory_ref ref);
// Both leave the block locked once more than it was, unless it was locked.
void* quire_insert_records(quire_memory_ref ref, std::int32_t index, std::int32_t count);
void* quire_append_records(quire_memory_ref ref, std::int32_t count, bool clear);
void* quire_terminate_memory(quire_memory_ref ref);
std::int32_t quire_terminate_memory_index(quire_memory_ref ref);
void quire_delete_records(quire_memory_ref ref, std::int32_t index, std::int32_t count);
std::int32_t quire_delete_first_record(quire_memory_ref ref);
std::int32_t quire_delete_last_record(quire_memory_ref ref);
std::int32_t quire_unlock_and_delete_first_record(quire_memory_ref ref);
std::int32_t quire_unlock_and_delete_last_record(quire_memory_ref ref);
std::int32_t quire_prefix_length(quire_memory_ref ref);
void* quire_lock_length_prefixed(quire_memory_ref ref);
bool quire_equal_memory(quire_memory_ref a, quire_memory_ref b);

// Ids and locks across blocks. Blocks of the engine itself (not of any one
// document) carry the first id, which no document's disposal takes.
constexpr std::int32_t kQuireEngineMemoryId = 1;
std::int32_t quire_new_memory_id(quire_memory_globals* globals);
void quire_change_memory_ids(quire_memory_globals* globals, std::int32_t old_id,
                             std::int32_t new_id);
void quire_unlock_all_memory(quire_memory_globals* globals, std::int32_t id);
void quire_unlock_all_once(quire_memory_globals* globals, std::int32_t id);

// Making room, purging and reloading.
std::int32_t quire_free_memory(quire_memory_globals* globals, std::int64_t wanted,
                               quire_memory_ref served);
std::int32_t quire_check_memory_limit(quire_memory_globals* globals, quire_memory_ref ref);
// Installs the purge procedure (null: quire_scratch_purge) and the scratch
// file, and answers the procedure's start (verb 0).
std::int16_t quire_set_purge_procedure(quire_memory_globals* globals, quire_purge_proc proc,
                                       std::FILE* scratch_file);
// Spills every unlocked resident block of the id that holds 256 bytes or
// more; answers the first failure, or 0.
std::int16_t quire_purge_memory_id(quire_memory_globals* globals, std::int32_t id);
void quire_restore_memory(quire_memory_ref ref);

// Bytes.
void quire_move_bytes(const void* source, void* destination, std::int32_t length);
void quire_fill_bytes(void* address, std::int32_t count, std::uint8_t byte);
// Offsets count from record 0.
void quire_close_gap(quire_memory_ref ref, std::int32_t offset, std::int32_t length,
                     std::int32_t end);
void quire_open_gap(quire_memory_ref ref, std::int32_t end, std::int32_t length,
                    std::int32_t offset);
std::int32_t quire_block_data_size(std::int32_t block_size);
