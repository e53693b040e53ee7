#pragma once

#include "QuireDocumentRef.h"
#include "QuireGlobals.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// A keyed stream never holds a live pointer. An embed record is stored as a
// 32-bit identifier (its serial number, never 0 or -1), written both with the
// record and in every style that carries it; reading matches the two and
// never takes the stored value for an address.

// Answers the identifier stored for a live embed record.
using quire_embed_identifier_proc = std::int32_t (*)(quire_memory_ref embed_ref);

// The embed records' owner installs how to tell a record's identifier.
void quire_set_embed_identifier_proc(quire_globals* globals, quire_embed_identifier_proc proc);
// A new serial number for an embed record: 1, 2, ... skipping 0 and -1.
std::int32_t quire_new_embed_serial(quire_globals* globals);
// The last serial number given, and setting it back: a text made later than
// its owner numbers its records as if made with it.
std::int32_t quire_last_embed_serial(quire_globals* globals);
void quire_set_last_embed_serial(quire_globals* globals, std::int32_t serial);
// 0 for none, else the record's identifier (0 when no procedure is installed).
std::int32_t quire_embed_identifier(quire_globals* globals, quire_memory_ref embed_ref);

// While a stream is read: the styles of the document that were stored with an
// embed identifier and have not been matched to a record yet.
void quire_note_embed_identifier(quire_document_ref document, std::int32_t style_index,
                                 std::int32_t identifier);
// The first style at or after `from` waiting for the identifier; -1 when none.
std::int32_t quire_find_embed_identifier(quire_document_ref document, std::int32_t identifier,
                                         std::int32_t from);
// The style has its record now.
void quire_embed_identifier_matched(quire_document_ref document, std::int32_t style_index);
// Forgets the styles of the document (its table is being emptied).
void quire_forget_embed_identifiers(quire_document_ref document);
// At the end of a read: every style still waiting gets no embed record.
void quire_drop_pending_embed_identifiers(quire_globals* globals);
