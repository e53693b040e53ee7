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
// The page-area rectangle (from 1) under a window point, 0 for none; flags
// take 0x10 for a point in the gap between repeated pages.
std::int32_t quire_point_to_page(quire_document* document, const quire_point* window,
                                 const quire_point* shift, std::int32_t* flags);
// Where a window point lies: 0x1 vis area, 0x2 page area, 0x8 above the text
// end, 0x200 / 0x400 in a source / target link, 0x4 exclude area, 0x10
// between pages, 0x80 / 0x100 / 0x20 / 0x40 above, below, left and right of
// the page bounds.
std::int16_t quire_classify_point(quire_document_ref document, const quire_point* window,
                                  const quire_point* shift);
// Hook entry 12: the character boundary nearest a document point. Answers
// the offset and fills the record.
std::int32_t quire_default_point_to_offset(quire_document_ref document, const quire_point* point,
                                           std::int32_t hit_flags, quire_selection_record* out);

// One step of a drag: down, still down or up at a window point. Answers
// non-zero when an embedded item or a link took the event.
std::int32_t quire_drag_select(quire_document_ref document, const quire_point* window,
                               std::int16_t event, std::int32_t modifiers, std::int32_t item_value,
                               bool auto_scroll);
// Starts (new) or continues the tracked range at the hit record.
void quire_track_selection(quire_document* document, quire_selection_record* hit,
                           std::int32_t modifiers, bool continuing);
// Hands a mouse event on an embedded item to the tracking procedure of the
// item's style; its answer (non-zero: the item took the event).
std::int32_t quire_track_embed(quire_document* document, std::int16_t event,
                               quire_selection_record* hit, std::int32_t modifiers,
                               std::int32_t item_value);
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
