#pragma once

#include "QuireDocument.h"

#include <cstdint>

// Line and paragraph numbering, from 1. Every answer is 0 unless the
// document's attribute bit 5 is set.
constexpr std::uint32_t kQuireNumbering = 0x00000020;

std::int32_t quire_count_lines(quire_document_ref document);
std::int32_t quire_count_paragraphs(quire_document_ref document);
// The start of line (paragraph) n and its end: the next start, less one when
// it is longer than one character, or its block's end.
void quire_get_line_bounds(quire_document_ref document, std::int32_t n, std::int32_t* start,
                           std::int32_t* end);
void quire_get_paragraph_bounds(quire_document_ref document, std::int32_t n, std::int32_t* start,
                                std::int32_t* end);
// Selects line (paragraph) n through the selection setter.
void quire_select_line(quire_document_ref document, std::int32_t n, std::int32_t modifiers,
                       bool draw);
void quire_select_paragraph(quire_document_ref document, std::int32_t n, std::int32_t modifiers,
                            bool draw);
// An offset at a line start belongs to that line, or with at_end to the one
// before.
std::int32_t quire_line_number_at(quire_document_ref document, std::int32_t offset, bool at_end);
std::int32_t quire_paragraph_number_at(quire_document_ref document, std::int32_t offset);
