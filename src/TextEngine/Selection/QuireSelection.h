#pragma once

#include "QuireDocument.h"
#include "QuireSelectionRecord.h"

#include <cstdint>

// Record flags beyond stale and line-end affinity.
constexpr std::uint16_t kQuireSelectionColumnRange = 0x0004;
constexpr std::uint16_t kQuireSelectionColumnExtra = 0x0008;
constexpr std::uint16_t kQuireSelectionUnits = 0x0010;
constexpr std::uint16_t kQuireSelectionOnItem = 0x0020;

// Selection modifiers.
constexpr std::int32_t kQuireModExtend = 0x0001;
constexpr std::int32_t kQuireModWord = 0x0002;
constexpr std::int32_t kQuireModParagraph = 0x0004;
constexpr std::int32_t kQuireModLine = 0x0008;
constexpr std::int32_t kQuireModAddRange = 0x0020;
constexpr std::int32_t kQuireModStyleRun = 0x0040;
constexpr std::int32_t kQuireModSegment = 0x0080;

// Attribute bits the selection reads.
constexpr std::uint32_t kQuireNoCaret = 0x00000008;            // bit 3
constexpr std::uint32_t kQuireProtectText = 0x00000040;        // bit 6
constexpr std::uint32_t kQuireWordsWithoutBlanks = 0x00001000; // bit 12
constexpr std::uint32_t kQuireInactive1 = 0x00010000;          // bit 16
constexpr std::uint32_t kQuireInactive2 = 0x00020000;          // bit 17
constexpr std::uint32_t kQuireSelectionChanged = 0x80000000;   // bit 31
// Extended attribute bits.
constexpr std::uint32_t kQuireBlinkWhenInactive = 0x00010000; // bit 16
constexpr std::uint32_t kQuireCaretSuppressed = 0x02000000;   // bit 25

// The records of the selection: 2 per range, or 1 for an insertion point.
quire_selection_record* quire_selection_records(quire_document* document);
std::int32_t quire_selection_record_count(const quire_document* document);

// Lowest and highest offset over the selection's records.
void quire_get_selection(quire_document_ref document, std::int32_t* low, std::int32_t* high);
// Ranges in the selection; 0 is an insertion point.
std::int16_t quire_get_selection_count(quire_document_ref document);
// 1 (active) or 2 (inactive) for each of the two activity bits.
void quire_get_active_state(quire_document_ref document, std::int16_t* first, std::int16_t* second);
// States: 0 keep, 1 activate, 2 deactivate. Answers whether the document was
// active before.
bool quire_set_active_state(quire_document_ref document, std::int16_t first, std::int16_t second,
                            bool draw);
bool quire_is_caret_shown(quire_document_ref document);
bool quire_has_visible_selection(quire_document* document);
// A caret verb for an active insertion point, inside a drawing bracket.
void quire_set_cursor_state(quire_document_ref document, std::int16_t verb);

// Selects start..end (-1: the insertion offset) widened by the modifiers'
// unit; 0x20 adds the range to those there are.
void quire_set_selection(quire_document_ref document, std::int32_t start, std::int32_t end,
                         std::int32_t modifiers, bool draw);
// An insertion point at offset, nothing drawn.
void quire_set_insertion(quire_document* document, std::int32_t offset);
// The caret rect at offset (-1: the insertion point); true when the selection
// is an insertion point.
bool quire_get_offset_rect(quire_document_ref document, std::int32_t offset, quire_rect* out);
// The bounds of the ranges of list ({start, end} pairs, or null for the
// selection); answers the baseline of the first range's start piece.
std::int32_t quire_get_range_bounds(quire_document_ref document, quire_memory_ref list,
                                    bool remove_display_offset, bool scale, quire_rect* out);
// Fills the record's piece, caret distance and flags from its offset, the
// block's lines built first.
void quire_compute_selection_point(quire_document* document, quire_selection_record* record);
// The word, paragraph, display line, style run or control stretch the
// modifiers ask for around offset.
void quire_find_unit(std::int32_t modifiers, quire_document* document, std::int32_t offset,
                     std::int32_t* start, std::int32_t* end, bool backward);
// Lines from start's block to end's must be rebuilt; records after are stale.
void quire_invalidate_range(quire_document_ref document, std::int32_t start, std::int32_t end);
void quire_invalidate_selection(quire_document_ref document, bool draw);
// 0: no two neighbouring records meet; 1: the last range vanished; 2: a
// range vanished. *index is the first of the two.
std::int16_t quire_merge_empty_ranges(quire_document* document, std::int32_t* index);
// Keeps the offset out of protected text and multi-byte characters; true
// when it moved.
bool quire_snap_offset(quire_document* document, quire_selection_record* record);
