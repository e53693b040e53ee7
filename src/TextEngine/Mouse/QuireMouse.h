#pragma once

#include "QuireDocument.h"
#include "QuireGeometry.h"
#include "QuireSelectionRecord.h"

#include <cstdint>

// Mouse events of a drag.
constexpr std::int16_t kQuireMouseDown = 0;
constexpr std::int16_t kQuireMouseStillDown = 1;
constexpr std::int16_t kQuireMouseUp = 2;

// Modifiers of mouse tracking beyond the selection's units.
constexpr std::int32_t kQuireModColumn = 0x0010;
constexpr std::int32_t kQuireModRoundDown = 0x0100;
constexpr std::int32_t kQuireModStillDown = 0x4000;

// Hit flags of hook entry 12: 1 rounds down, 2 leaves the offset unsnapped.
constexpr std::int32_t kQuireHitRoundDown = 0x0001;
constexpr std::int32_t kQuireHitNoSnap = 0x0002;

// Extended attribute: a drag is in progress.
constexpr std::uint32_t kQuireDragging = 0x00040000;

// A window point in document coordinates.
void quire_window_to_document(quire_document* document, const quire_point* window,
                              const quire_point* shift, quire_point* out);
// Hook entry 12: the character boundary nearest a document point. Answers
// the offset and fills the record.
std::int32_t quire_default_point_to_offset(quire_document_ref document, const quire_point* point,
                                           std::int32_t hit_flags, quire_selection_record* out);

// One step of a drag: down, still down or up at a window point. Answers
// non-zero when a link took the event.
std::int32_t quire_drag_select(quire_document_ref document, const quire_point* window,
                               std::int16_t event, std::int32_t modifiers, std::int32_t item_value,
                               bool auto_scroll);
// Starts (new) or continues the tracked range at the hit record.
void quire_track_selection(quire_document* document, quire_selection_record* hit,
                           std::int32_t modifiers, bool continuing);
// A click past a paragraph end selects after it.
void quire_click_past_mark(quire_document* document, const quire_point* window,
                           quire_selection_record* hit);
// Calls the procedure of the link under the lowest selection offset; answers
// the complement of the link's start, or 0.
std::int32_t quire_click_link(quire_document* document, std::int16_t event, std::int32_t modifiers,
                              quire_memory_ref table);
// Orders a range's two records.
void quire_swap_pair(quire_selection_record* pair);
// The last pair of records (record 0 twice for an insertion point).
quire_selection_record* quire_last_pair(quire_document* document);

// Extends the selection by distance characters; with tracking, as a shift
// click at the new place would.
void quire_move_selection(quire_document_ref document, std::int32_t distance,
                          std::int32_t modifiers, bool use_tracking);
