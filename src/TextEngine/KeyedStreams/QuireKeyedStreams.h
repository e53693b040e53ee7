#pragma once

#include "QuireDocument.h"
#include "QuireGlobals.h"
#include "QuireKeyedHandler.h"

#include <cstdint>

// A key record's header: key, data length and value as fixed-width hex.
constexpr std::int32_t kQuireKeyHeaderSize = 20;

// The handler list of the engine instance. Every failure to grow it is
// raised to the caller's frame.
void quire_install_default_handlers(quire_globals* globals);
// Null procedures keep the entry's; a new entry starts from the defaults.
// Negative keys are ignored.
void quire_set_handler(quire_globals* globals, std::int16_t key, quire_keyed_read_proc read,
                       quire_keyed_write_proc write, quire_transfer_proc input,
                       quire_transfer_proc output);
// 768 when the key has no entry.
std::int32_t quire_remove_handler(quire_globals* globals, std::int16_t key);
// Copies out the entry of handler->key; 768 when there is none.
std::int32_t quire_get_handler(quire_globals* globals, quire_keyed_handler* handler);
// The entry of the key, locked in the list, or null with *index where it
// would be inserted.
quire_keyed_handler* quire_find_handler(quire_memory_ref list, std::int16_t key,
                                        std::int32_t* index);
// A new list of the given keys' entries in the order given (keys without an
// entry are left out); with no keys, a copy of the whole list.
quire_memory_ref quire_select_handlers(quire_globals* globals, const std::int16_t* keys,
                                       std::int32_t count);
// Lets the key-22 entry of the list (the globals' when null) see the code and
// answers what remains. Without such an entry only the codes that mean no
// harm are dropped: 1028 when saving, 768 and 1027 when reading. `data` goes
// to the key-22 procedure as its extra argument.
std::int32_t quire_report_error(quire_document_ref document, quire_memory_ref list,
                                std::int32_t code, bool saving, void* data);

// Saving. The output procedure (or each entry's when null) receives the
// bytes at *position, which ends after them. Answers 0 or the failure code.
std::int32_t quire_save_document(quire_document_ref document, std::int32_t* position,
                                 const std::int16_t* keys, std::int32_t count,
                                 quire_transfer_proc output, void* reference,
                                 std::int32_t reference_value);
std::int32_t quire_terminate_save(quire_document_ref document, std::int32_t* position,
                                  quire_transfer_proc output, void* reference);
// One record; nothing when length is 0. 1028 when the key's write procedure
// in the globals' list is not the default.
std::int32_t quire_write_key_record(quire_document_ref document, std::int16_t key,
                                    quire_memory_ref data, std::int32_t length, std::int32_t value,
                                    quire_transfer_proc header_output,
                                    quire_transfer_proc data_output, std::int32_t* position,
                                    void* reference);

// Reading up to the end record, or the end of the input. *position ends just
// after the end record, where a following stream begins.
std::int32_t quire_read_document(quire_document_ref document, std::int32_t* position,
                                 const std::int16_t* keys, std::int32_t count,
                                 quire_transfer_proc input, void* reference);
std::int32_t quire_read_key_header(quire_transfer_proc input, std::int32_t* position,
                                   void* reference, std::int16_t* key, std::int32_t* length,
                                   std::int32_t* value);
// 0 when a keyed stream starts at position, else 769 or the input's error.
// quire_memory_input reads when no input is given.
std::int32_t quire_verify_keyed_stream(void* reference, quire_transfer_proc input,
                                       std::int32_t position);
