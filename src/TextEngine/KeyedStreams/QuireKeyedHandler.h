#pragma once

#include "QuireDocumentRef.h"
#include "QuireMemoryRef.h"
#include "QuireTransfer.h"

#include <cstdint>

// Codes of keyed saving and reading.
constexpr std::int32_t kQuireNoHandler = 768;      // a key without a handler entry
constexpr std::int32_t kQuireNotKeyedStream = 769; // refused at the header
constexpr std::int32_t kQuireStopReading = 1023;   // a handler ends reading, without error
constexpr std::int32_t kQuireSettingsDiffer = 1027;
constexpr std::int32_t kQuireCallerWrote = 1028; // a caller-installed write procedure wrote
constexpr std::int32_t kQuireEndOfInput = -39;

// The header and end records carry the short 0x77AA and the end code.
constexpr std::int32_t kQuireStreamMark = 0x77AA;

// Keys the engine itself knows.
constexpr std::int16_t kQuireHeaderKey = -1;
constexpr std::int16_t kQuireEndKey = -2;
constexpr std::int16_t kQuireSubDocumentKey = 18;
constexpr std::int16_t kQuireSettingsKey = 19;
constexpr std::int16_t kQuireEmbedKey = 20;
constexpr std::int16_t kQuireErrorKey = 22;
constexpr std::int16_t kQuireTranslateKey = 24;

// Handler flags: which procedures are still the defaults.
constexpr std::uint16_t kQuireDefaultWriter = 0x0001;
constexpr std::uint16_t kQuireDefaultReader = 0x0002;

// Rebuilds part of a document from one record: (document, key, packed data
// or null, value in/out, extra, length in/out). Answers non-zero when done
// with the record, 0 to be called again on it.
using quire_keyed_read_proc = std::int16_t (*)(quire_document_ref document, std::int16_t key,
                                               quire_memory_ref data, std::int32_t* value,
                                               void* extra, std::int32_t* length);
// Packs part of a document into the pack buffer (1-byte records, its count
// left at what was packed): (document, key, pack buffer, header value
// in/out, extra, document bytes covered in/out). Answers non-zero when the
// key has no further record, 0 to be called again.
using quire_keyed_write_proc = std::int16_t (*)(quire_document_ref document, std::int16_t key,
                                                quire_memory_ref pack_buffer, std::int32_t* value,
                                                void* extra, std::int32_t* size);

// One entry of the engine's handler list, kept in ascending key order.
struct quire_keyed_handler
{
    std::int16_t key;
    std::uint16_t flags;
    quire_keyed_read_proc read_proc;
    quire_keyed_write_proc write_proc;
    quire_transfer_proc input_proc;
    quire_transfer_proc output_proc;
};

// What a key-24 read procedure is told at the end of a read, once before and
// once after the document's records: it comes as the extra argument (the
// value holds the verb too, the data is null), so that the procedure can
// bring each font, style and paragraph record up to date.
constexpr std::int16_t kQuireTranslateBegin = 0;
constexpr std::int16_t kQuireTranslateStyle = 1;
constexpr std::int16_t kQuireTranslateFont = 2;
constexpr std::int16_t kQuireTranslatePar = 3;
constexpr std::int16_t kQuireTranslateEnd = 4;

struct quire_translate_notice
{
    std::int16_t verb;
    std::int32_t index;  // the record's index in its table
    void* record;        // null for the verbs 0 and 4
    std::int32_t length; // the record's size
};

// Key, flags 3 and the default procedures.
void quire_init_keyed_handler(quire_keyed_handler* handler, std::int16_t key);
