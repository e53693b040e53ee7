#pragma once

#include "QuireDocument.h"
#include "QuireEmbedRecord.h"
#include "QuireFontInfo.h"
#include "QuireGlobals.h"
#include "QuireStyleInfo.h"

#include <cstdint>

// Records. A new record has no data when data is null; the data is taken by
// type (copied, or kept as the caller's pointer for the types whose data the
// engine does not own). A failure disposes the half-made record and is
// raised again.
quire_memory_ref quire_new_embed_ref(quire_globals* globals, std::uint32_t type_word,
                                     const void* data, std::int32_t data_size,
                                     std::uint32_t added_type_bits, std::int32_t descent,
                                     std::int32_t reference_value, bool shared);
// Message 12 through the default procedure, then the record itself.
void quire_dispose_embed_ref(quire_memory_ref record);
// The number a record is written under in keyed streams.
std::int32_t quire_embed_record_identifier(quire_memory_ref record);

// The engine's own embed procedure.
std::int32_t quire_default_embed_proc(quire_document_ref document, quire_memory_ref record,
                                      std::int32_t type, std::int32_t message,
                                      std::int32_t reference, std::intptr_t parameter1,
                                      std::intptr_t parameter2);
// Calls the procedure a style installs (the default one when none) with the
// record's owner style set for the call.
std::int32_t quire_call_embed_proc(quire_document_ref document, quire_style_info* style,
                                   quire_memory_ref record, std::int32_t message,
                                   std::intptr_t parameter1, std::intptr_t parameter2);

// Attaching an item to a style, and putting it into the text.
std::int32_t quire_attach_embed(quire_document_ref document, std::int32_t offset,
                                quire_memory_ref record, std::int32_t caller_value,
                                quire_embed_proc proc, std::int32_t reference,
                                quire_style_info* style, quire_style_info* style_mask,
                                quire_font_info* font, quire_font_info* font_mask,
                                bool for_insertion);
std::int16_t quire_insert_embed(quire_document_ref document, quire_memory_ref record,
                                std::int32_t offset, std::int32_t caller_value,
                                quire_embed_proc proc, std::int32_t reference,
                                std::int16_t draw_mode);
// Items at offsets of the text as it stands, strictly ascending: the text,
// runs and records quire_insert_embed leaves putting each in at an insertion
// point set there, in order and without drawing, at the cost of one pass over
// the text's blocks and runs; the insertion point ends after the last item.
// The edit counts as one change.
struct quire_embed_insertion
{
    std::int32_t offset;
    quire_memory_ref record;
};
void quire_insert_embeds(quire_document_ref document, const quire_embed_insertion* items,
                         std::int32_t count, std::int32_t caller_value, quire_embed_proc proc,
                         std::int32_t reference);
void quire_apply_embed(quire_document_ref document, quire_memory_ref record,
                       const std::int32_t* range, std::int32_t caller_value, quire_embed_proc proc,
                       std::int32_t reference, std::int16_t draw_mode);

// Finding items.
quire_memory_ref quire_find_embed_in_selection(quire_document_ref document,
                                               quire_memory_ref selection, std::int32_t n,
                                               std::int32_t* offset, quire_style_info* style);
std::int32_t quire_count_embeds(quire_document_ref document, const std::int32_t* range);
quire_memory_ref quire_find_next_embed(quire_document_ref document, std::int32_t* offset,
                                       std::int32_t value, std::int32_t mask);
// The same among the items that start before end; none found leaves the
// offset at the text's length, as above.
quire_memory_ref quire_find_next_embed_before(quire_document_ref document, std::int32_t* offset,
                                              std::int32_t end, std::int32_t value,
                                              std::int32_t mask);
quire_memory_ref quire_find_embed_by_id(quire_document_ref document, std::int32_t id);
quire_memory_ref quire_find_embed_by_reference(quire_document_ref document, std::int32_t reference);
std::int32_t quire_embed_index(quire_document_ref document, const quire_style_info* style);
quire_memory_ref quire_find_equal_embed(quire_document_ref document, quire_memory_ref record,
                                        quire_style_info* style);

// Installs the key-20 reader, the records' identifiers and both procedures
// in the globals. The notice hears of each record as it is read; a record no
// style takes is disposed when the read ends, so the notice must not keep it.
void quire_init_embed_support(quire_globals* globals, quire_embed_proc proc,
                              quire_embed_read_notice notice);
