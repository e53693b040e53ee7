#pragma once

#include "QuireDocument.h"
#include "QuireMemoryRef.h"
#include "QuireTransfer.h"

#include <cstdint>

// Embedded items in keyed streams: key-20 records after the document's own.

// Writes the records of every item (each record once, then its chain).
// Null procedures take the key-20 entry's. Answers 0 or the first failing
// write's code.
std::int32_t quire_enumerate_embeds(quire_document_ref document, quire_transfer_proc output,
                                    quire_transfer_proc data_output, std::int32_t* position,
                                    void* reference);
std::int32_t quire_write_embed_chain(quire_document_ref document, quire_memory_ref record,
                                     std::int32_t value, quire_transfer_proc output,
                                     quire_transfer_proc data_output, std::int32_t* position,
                                     void* reference);
// The packed key-20 record of one record (without its chain), written into
// pack_buffer; answers its byte count.
std::int32_t quire_pack_embed_record(quire_document_ref document, quire_memory_ref record,
                                     bool chained, quire_memory_ref pack_buffer);

// The key-20 read handler. extra is the read's variable, which keeps the
// records read so far.
std::int16_t quire_read_embed_handler(quire_document_ref document, std::int16_t key,
                                      quire_memory_ref data, std::int32_t* value, void* extra,
                                      std::int32_t* length);
// At the end of a read, however it ended: disposes the records no style
// took, and the read's list.
void quire_end_embed_read(quire_document_ref document, void* extra);
