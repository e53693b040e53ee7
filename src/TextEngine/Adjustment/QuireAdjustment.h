#pragma once

#include "QuireDocument.h"
#include "QuireLineBuilder.h"
#include "QuireParInfo.h"
#include "QuireStyleWalker.h"

#include <cstdint>

// Tab kinds in the low 12 bits of tab_type.
constexpr std::int32_t kQuireLeftTab = 1;
constexpr std::int32_t kQuireCentreTab = 2;
constexpr std::int32_t kQuireRightTab = 3;
constexpr std::int32_t kQuireDecimalTab = 4;

// The extra width a justified piece's tab_value carries; 0 for a tab marker.
std::int32_t quire_piece_extra(std::int16_t tab_value);

// One switch for the whole engine: when on, a paragraph's first line gets no
// line spacing. Nothing turns it off again.
void quire_set_spacing_switch();
bool quire_get_spacing_switch();

// Hook entry 2: space above and below, line spacing, alignment and full
// justification of a finished line. Answers the pieces handled.
std::int32_t quire_adjust_line_count(quire_document_ref document, quire_line_builder* builder,
                                     quire_line_piece* first, std::int32_t count,
                                     quire_rect* line_rect, par_info* par);
void quire_adjust_line(quire_document_ref document, quire_line_builder* builder,
                       quire_line_piece* first, std::int32_t count, quire_rect* line_rect,
                       par_info* par);

// The tab base: as stored when not negative; -1 the page area's left; any
// other negative value the line's left.
std::int32_t quire_get_tab_origin(quire_document* document, std::int32_t line_left);

// The paragraph default of tab_width: the x where the text after the tab at
// tab_offset begins. text and positions start just after the tab; positions
// holds bytes_left + 1 entries.
std::int32_t quire_tab_width(quire_document_ref document, quire_style_walker* walker,
                             std::int32_t x, std::int32_t tab_offset, std::int32_t line_left,
                             const std::uint8_t* text, std::int32_t bytes_left,
                             const std::int32_t* positions, std::int32_t* tab_value);
