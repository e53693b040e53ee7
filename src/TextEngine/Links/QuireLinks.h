#pragma once

#include "QuireDocument.h"
#include "QuireLink.h"
#include "QuirePoint.h"

#include <cstdint>

// Which of a document's two link tables an operation works on.
enum class quire_link_table
{
    source,
    target,
};

// Defaults of the two tables' procedures: a click on a source link makes it
// the one link in state 1; target links hear nothing.
void quire_default_source_link_proc(quire_document_ref document, quire_link* link,
                                    std::int16_t verb, std::int32_t offset, const char* name);
void quire_default_target_link_proc(quire_document_ref document, quire_link* link,
                                    std::int16_t verb, std::int32_t offset, const char* name);

// Creating and changing. A null range takes the selection; text, when given,
// is inserted at the link's start and becomes its text. A style index of 0
// makes the table's default style for it.
void quire_new_source_link(quire_document_ref document, const std::int32_t* range, const char* name,
                           const char* text, quire_link_proc procedure, std::int16_t normal_style,
                           std::int16_t state1_style, std::int16_t state2_style, bool draw);
void quire_new_target_link(quire_document_ref document, const std::int32_t* range, const char* name,
                           quire_link_proc procedure, std::int16_t style, bool draw);
void quire_change_source_link(quire_document_ref document, std::int32_t offset,
                              const std::int32_t* range, const char* name, const char* text,
                              quire_link_proc procedure, std::int16_t normal_style,
                              std::int16_t state1_style, std::int16_t state2_style, bool draw);
void quire_change_target_link(quire_document_ref document, std::int32_t offset,
                              const std::int32_t* range, const char* name,
                              quire_link_proc procedure, std::int16_t style, bool draw);
void quire_delete_link(quire_document_ref document, quire_link_table table, std::int32_t offset,
                       bool draw);

// Reading.
bool quire_get_link(quire_document_ref document, quire_link_table table, std::int32_t offset,
                    bool any, quire_link* out);
// At most size - 1 bytes of the name and a terminating zero.
bool quire_get_link_name(quire_document_ref document, quire_link_table table, std::int32_t offset,
                         char* out, std::int32_t size);
bool quire_is_source_link_at(quire_document_ref document, std::int32_t offset);
bool quire_is_target_link_at(quire_document_ref document, std::int32_t offset);
// Start of the link holding the text at the point (hook entry 12), or -1.
std::int32_t quire_link_at_point(quire_document_ref document, quire_link_table table,
                                 const quire_point* point);
// Start of the first link from offset on whose name matches, or -1.
std::int32_t quire_find_link_by_name(quire_document_ref document, quire_link_table table,
                                     std::int32_t from, std::int32_t* end_out, const char* name,
                                     bool prefix, bool ignore_case, bool show);
// Offset -1 sets every link of the table.
void quire_set_link_state(quire_document_ref document, quire_link_table table, std::int32_t offset,
                          std::int16_t state, bool draw);
void quire_set_link_procedures(quire_document_ref document, quire_link_proc source,
                               quire_link_proc target);

// Table primitives. The table is left locked for the caller.
quire_link* quire_find_link_index(quire_memory_ref table, std::int32_t offset,
                                  std::int32_t* index_out);
// Follows an edit of delta bytes at offset (negative for deletions).
void quire_adjust_links(quire_document* document, quire_memory_ref table, std::int32_t offset,
                        std::int32_t delta);
// Merges the links of a batch of inserted text after the table has followed
// the insertion.
void quire_splice_links(std::int32_t offset, quire_document* document, const quire_link* inserted,
                        std::int32_t inserted_count, quire_memory_ref table, std::int32_t length);
// The name of a link record.
const char* quire_link_name(const quire_link* link);

// Style records that links draw with stay in the table; removing record
// `removed` renumbers the links' indexes above it.
bool quire_links_use_style(const quire_document* document, std::int32_t index);
void quire_renumber_link_styles(quire_document* document, std::int32_t removed);
