#pragma once

#include "QuireMemoryRef.h"

#include <cstdint>
#include <cstdio>

// Verbs of a transfer procedure.
constexpr std::int16_t kQuireTransferBytes = 0;  // length bytes at the data address
constexpr std::int16_t kQuireTransferMemory = 1; // the content of the memory ref at data
constexpr std::int16_t kQuireTransferSize = 2;   // the stream's size into the long at data
constexpr std::int16_t kQuireTransferDone = 3;   // nothing
constexpr std::int16_t kQuireTransferCut = 4;    // output: the stream ends at position
constexpr std::int16_t kQuireTransferRef = 5;    // the stream reference into data

// Moves bytes between saving or reading and a stream: (data, verb, position
// in/out, length in/out, stream reference). Answers 0 or an engine code.
// The same form as a document's read procedure.
using quire_transfer_proc = std::int32_t (*)(void* data, std::int16_t verb, std::int32_t* position,
                                             std::int32_t* length, void* reference);

// A stream held in a memory ref of bytes. Input never reads past the ref's
// end: what lies beyond reads as zeros. Output overwrites inside the ref and
// appends at its end, growing it (-108 is raised when it cannot grow).
std::int32_t quire_memory_input(void* destination, std::int16_t verb, std::int32_t* position,
                                std::int32_t* length, void* source);
std::int32_t quire_memory_output(void* source, std::int16_t verb, std::int32_t* position,
                                 std::int32_t* length, void* destination);

// One item of `length` bytes: 1 when it moved whole, else 0.
std::int32_t quire_file_write_bytes(std::FILE* file, std::int32_t length, const void* source);
std::int32_t quire_file_read_bytes(std::FILE* file, std::int32_t length, void* destination);
// The open file's size in bytes; answers 0.
std::int32_t quire_file_size(std::FILE* file, std::int32_t* out);

// Transfer procedures over an open file stream that is itself the reference.
std::int32_t quire_file_stream_input(void* data, std::int16_t verb, std::int32_t* position,
                                     std::int32_t* length, void* file);
std::int32_t quire_file_stream_output(void* data, std::int16_t verb, std::int32_t* position,
                                      std::int32_t* length, void* file);
// The default procedures of every keyed handler: the reference is a memory
// ref whose first record is an open file stream.
std::int32_t quire_file_input(void* data, std::int16_t verb, std::int32_t* position,
                              std::int32_t* length, void* file_ref);
std::int32_t quire_file_output(void* data, std::int16_t verb, std::int32_t* position,
                               std::int32_t* length, void* file_ref);
