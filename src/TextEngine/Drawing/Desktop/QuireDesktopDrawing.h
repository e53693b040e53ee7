#pragma once

#include "QuireDocument.h"
#include "QuireDrawRecord.h"
#include "QuireGlobals.h"
#include "QuireShape.h"

#include <cstdint>

// Highlight colours, one set for the process. A colour not set is none.
struct quire_hilite_colors
{
    bool has_fill;
    std::uint16_t fill[4];
    bool has_stroke;
    std::uint16_t stroke[4];
    double stroke_width;
};

// Copies are kept; null leaves a colour unset.
void quire_set_hilite_colors(const std::uint16_t* fill, const std::uint16_t* stroke, double width);
void quire_set_hilite_fill(const std::uint16_t* fill);
void quire_set_hilite_stroke(const std::uint16_t* stroke);
void quire_set_hilite_width(double width);
const quire_hilite_colors* quire_get_hilite_colors();

// Drawn glyphs take their font at its drawing size from a small cache: how
// many such fonts were made so far, and letting go of them all.
std::int64_t quire_sized_raw_fonts_made();
void quire_forget_sized_raw_fonts();

// Style procedure 5: a run of text with its background, underlines and strike
// line, glyphs at the engine's character positions.
void quire_default_draw_text(quire_document_ref document, quire_style_walker* walker,
                             const std::uint8_t* text, std::int32_t start, std::int32_t count,
                             quire_draw_record* line, std::int32_t extra, std::int16_t mode);
// Glyphs of count bytes with the current font, the first at (x, y) (baseline);
// with a text offset each at its cached character position, else as the
// font measures them.
void quire_draw_glyphs(const std::uint8_t* text, quire_document* document, std::int32_t count,
                       std::int32_t x, std::int32_t y, std::int32_t text_offset);
// Kind bits: 1 double, 2 dotted, 0x10 overline; 0 one plain line. An
// underline is kept at or above last_row, the lowest row of its line, but
// never above the baseline y.
void quire_draw_underline(quire_document* document, std::int32_t x, std::int32_t y,
                          std::int32_t width, const quire_style_info* style, std::uint32_t kinds,
                          std::int32_t last_row = INT32_MAX);
// Paragraph procedure tab_draw: the tab's leader, and its underline.
void quire_default_tab_draw(quire_document_ref document, quire_style_walker* walker,
                            const tab_stop* tab, const quire_draw_record* line, std::int32_t count,
                            std::int32_t extra);
// How many leader characters fit a gap: from gap / (width of four / 4) + 2
// down until measure(n) fits.
std::int32_t quire_leader_count(std::int32_t width_of_four, std::int32_t gap,
                                std::int32_t (*measure)(void* state, std::int32_t count),
                                void* state);
// Hook entry 14: marks of paragraph ends, line breaks, tabs, column breaks,
// the text end and blanks.
void quire_default_draw_invisibles(quire_document_ref document, quire_style_walker* walker,
                                   const std::uint8_t* text, std::int32_t start, std::int32_t count,
                                   quire_draw_record* line, std::int32_t extra, std::int16_t mode);
void quire_draw_mark(const quire_char_definition* mark, quire_document* document, std::int32_t x,
                     std::int32_t y);
// The caret line of a selection record, by caret verb.
void quire_draw_caret(quire_selection_record* record, quire_document* document, std::int16_t verb);
// Hook entry 7: fills a shape being added to the highlight, clears and
// redraws one being removed.
void quire_default_draw_hilite(quire_document_ref document, quire_shape shape, std::int16_t verb);

// Installs the procedures above as the globals' defaults (with the devices of
// quire_install_platform_drawing).
void quire_install_platform_text_drawing(quire_globals* globals);
