#pragma once

#include "QuireDocument.h"
#include "QuireGeometry.h"

#include <cstdint>

class OVRegion;

// Attribute bits scrolling reads or sets.
constexpr std::uint32_t kQuireInactiveBits = 0x00030000;  // bits 16 and 17
constexpr std::uint32_t kQuireLayoutChanged = 0x80000000; // bit 31
// Extended attribute bits: the tracked point is pinned, and an offset is
// never revealed, on that axis.
constexpr std::uint32_t kQuirePinHorizontal = 0x00080000;
constexpr std::uint32_t kQuirePinVertical = 0x00100000;
// Doc-info flags of scrolling.
constexpr std::int32_t kQuireScrollOverPageArea = 0x0020;
constexpr std::int32_t kQuireCaretKeepsWindowPlace = 0x0400;

// Scroll-bar values never exceed this, so that they fit a 16-bit control.
constexpr std::int32_t kQuireMaxBarValue = 16367;

// What the scroll bars are computed from.
struct quire_scroll_divisors
{
    std::int32_t h_max;
    std::int32_t v_max;
    std::int32_t h_divisor;
    std::int32_t v_divisor;
    std::int32_t h_max_value;
    std::int32_t v_max_value;
};

void quire_get_scroll_position(quire_document_ref document, quire_point* out);
// Previous position less current position, per axis.
void quire_get_scroll_change(quire_document_ref document, std::int32_t* h, std::int32_t* v);
void quire_get_scroll_extent(quire_document* document, quire_rect* out);
void quire_get_max_scroll(quire_document* document, std::int32_t* h_max, std::int32_t* v_max);
void quire_get_scroll_divisors(quire_document* document, quire_scroll_divisors* out);
// Gives out the bar values (each out may be null); true when any given out
// differs from the last one given out.
bool quire_get_scroll_values(quire_document_ref document, std::int16_t* h_value,
                             std::int16_t* v_value, std::int16_t* h_max, std::int16_t* v_max);
void quire_get_scroll_params(quire_document_ref document, std::int16_t* h_unit,
                             std::int16_t* v_unit, std::int16_t* h_extra, std::int16_t* v_extra);
void quire_set_scroll_params(quire_document_ref document, std::int16_t h_unit, std::int16_t v_unit,
                             std::int16_t h_extra, std::int16_t v_extra);
// Positions become multiples of 2 to the power n - 1; n below 2 leaves an
// axis as it is.
void quire_get_scroll_align(quire_document_ref document, std::int16_t* h, std::int16_t* v);
void quire_set_scroll_align(quire_document_ref document, std::int16_t h, std::int16_t v);

// The core scroll: positive distances move the position toward 0. The
// distances come back as actually scrolled.
void quire_scroll_by(std::int32_t* h, quire_document* document, std::int32_t* v, bool skip_h_align,
                     bool skip_v_align, bool notify, std::int16_t draw_mode);
void quire_scroll(quire_document_ref document, std::int32_t h, std::int32_t v,
                  std::int16_t draw_mode);
// Verbs: 1 unit, 2 page, 3 home, 4 end (vertical) or home (horizontal); the
// sign gives the direction.
void quire_scroll_by_verbs(quire_document_ref document, std::int16_t h_verb, std::int16_t v_verb,
                           std::int16_t draw_mode);
std::int32_t quire_get_h_scroll_amount(quire_document* document, std::int16_t verb);
std::int32_t quire_get_v_scroll_amount(quire_document* document, std::int16_t verb);

// The smallest distance by which a line cut by an edge of the vis rectangle
// comes wholly into view (line mode: goes wholly out of view); 0 for none.
std::int32_t quire_line_edge_distance(quire_document* document, const quire_rect* vis,
                                      bool bottom_edge, bool line_mode);
std::int32_t quire_bottom_line_distance(quire_document* document, bool default_unit);
std::int32_t quire_top_line_distance(quire_document* document);

// Scrolls the offset's caret into the vis area; true when the position
// changed.
bool quire_scroll_to_offset(quire_document_ref document, std::int32_t offset, std::int32_t h_margin,
                            std::int32_t v_margin, bool align, std::int16_t draw_mode);
// A scroll-bar drag: builds the lines it passes on the way.
void quire_set_scroll_values(quire_document_ref document, std::int16_t h_value,
                             std::int16_t v_value, bool align, std::int16_t draw_mode);
// Brings a position beyond the maximum back; true when it was lowered.
bool quire_pin_scroll(quire_document_ref document, std::int16_t draw_mode);
// What the verbs would scroll by; keep leaves the position there, update
// moves the vis area with it.
void quire_compute_scroll(quire_document_ref document, std::int16_t h_verb, std::int16_t v_verb,
                          bool keep, bool update, std::int32_t* h, std::int32_t* v);
// Redraws the strips that a scroll made outside the engine uncovered.
void quire_draw_scroll_strips(quire_document_ref document, std::int32_t h, std::int32_t v,
                              const quire_point* p, const quire_point* q, std::int16_t draw_mode);
// The caller owns the answered region.
OVRegion* quire_scroll_bits(quire_document_ref document, std::int32_t h, std::int32_t v);
// Redraws what the move from the previous to the current position uncovered.
void quire_redraw_scrolled(quire_document* document, bool notify, std::int16_t draw_mode);
void quire_restore_caret_after_scroll(quire_document* document);
// Hook entry 15.
void quire_default_auto_scroll(quire_document_ref document, std::int16_t h_verb,
                               std::int16_t v_verb, quire_point* point, std::int16_t draw_mode);
