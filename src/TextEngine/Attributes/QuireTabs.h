#pragma once

#include "QuireDocument.h"
#include "QuireParInfo.h"

#include <cstdint>

// Sets tabs on the paragraphs of the range or selection: a tab replaces the
// one at its position, a tab of kind 0 deletes it, others are appended. At
// most 32 are read from tabs; flags (32-bit, or null) choose which apply.
void quire_set_tabs(quire_document_ref document, const std::int32_t* range, quire_memory_ref tabs,
                    quire_memory_ref flags, std::int16_t draw_mode);
void quire_set_tab(quire_document_ref document, const std::int32_t* range, const tab_stop* tab,
                   std::int16_t draw_mode);
// Every tab of the paragraphs, each with its consistency (-1: in every
// paragraph that has tabs, unchanged; 0 otherwise).
void quire_get_tabs(quire_document_ref document, const std::int32_t* range, quire_memory_ref tabs,
                    quire_memory_ref consistency, std::int32_t* tab_origin);

// Change the paragraph records in place, so every paragraph sharing one.
void quire_clear_tab_flags(quire_document_ref document, const std::int32_t* range, bool invalidate,
                           std::int16_t draw_mode);
void quire_set_tab_flags(quire_document_ref document, const std::int32_t* range,
                         quire_memory_ref values, bool invalidate, std::int16_t draw_mode);

void quire_set_tab_base(quire_document_ref document, std::int32_t value);
std::int32_t quire_get_tab_base(quire_document_ref document);
