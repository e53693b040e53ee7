#pragma once

#include "QuireDocumentRef.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// The engine's own handlers of every default key: what a document's
// settings, tables, text and areas become in a keyed stream and how they are
// rebuilt from it. Both answer 1 (done with the key or the record).
//
// Writing keys 2 and 3 takes the block's index from extra (an int32) when
// given, else the block that starts at the value. Writing key 13 takes the
// user-table entry as extra. Reading key 19 reads into the quire_globals
// copy given as extra; key 22 takes the code in the value.
std::int16_t quire_default_read_handler(quire_document_ref document, std::int16_t key,
                                        quire_memory_ref data, std::int32_t* value, void* extra,
                                        std::int32_t* length);
std::int16_t quire_default_write_handler(quire_document_ref document, std::int16_t key,
                                         quire_memory_ref pack_buffer, std::int32_t* value,
                                         void* extra, std::int32_t* size);

// Stored versions at which items of the records appear.
constexpr std::uint32_t kQuireStoredV8 = 8;
constexpr std::uint32_t kQuireStoredV10 = 10;
constexpr std::uint32_t kQuireStoredV100 = 0x100;
constexpr std::uint32_t kQuireStoredV101 = 0x101;
constexpr std::uint32_t kQuireStoredV10000 = 0x10000;
constexpr std::uint32_t kQuireStoredV1000B = 0x1000B; // "number or run" items are runs here
constexpr std::uint32_t kQuireStoredV1000C = 0x1000C;
constexpr std::uint32_t kQuireStoredV1000E = 0x1000E;
constexpr std::uint32_t kQuireStoredV1000F = 0x1000F;
constexpr std::uint32_t kQuireStoredV10010 = 0x10010;
constexpr std::uint32_t kQuireStoredV10011 = 0x10011;
constexpr std::uint32_t kQuireStoredV10012 = 0x10012;
constexpr std::uint32_t kQuireStoredV10013 = 0x10013;
constexpr std::uint32_t kQuireStoredV10017 = 0x10017;
