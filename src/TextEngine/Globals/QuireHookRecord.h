#pragma once

#include "QuireDocumentRef.h"
#include "QuireGeometry.h"
#include "QuireShape.h"

#include <cstdint>

// The procedures through which the engine builds, measures, draws and
// reports. Every document holds its own copy, taken from the globals' defaults
// when it is made.
struct quire_hook_record
{
    // 0: builder notice; verb 0 set up, 1 before each line, 2 build ended.
    void (*builder_notice)(quire_document_ref, quire_line_builder*, std::int16_t verb);
    // 1: builds one line.
    void (*build_line)(quire_document_ref, quire_line_builder*);
    // 2: adjusts a finished line.
    void (*adjust_line)(quire_document_ref, quire_line_builder*, quire_line_piece* first,
                        std::int32_t count, quire_rect* line_rect, par_info*);
    // 3: places the line just built; false builds it again.
    bool (*place_line)(quire_document_ref, quire_line_builder*);
    // 4: how many of count bytes a piece takes.
    std::int32_t (*piece_bytes)(quire_document_ref, quire_line_builder*, const std::uint8_t* text,
                                quire_line_piece*, std::int32_t position, std::int32_t count);
    // 5: where an over-full line breaks; answers the hyphen flag.
    std::int16_t (*find_break)(quire_document_ref, quire_text_block*, quire_style_walker*,
                               const std::uint8_t* text, std::int32_t line_start,
                               std::int32_t* break_position, std::int32_t* positions,
                               std::uint16_t* types, std::int32_t* hyphen_width, std::int16_t span);
    // 6: builds the highlight region of count pairs of selection records
    // into a shape.
    void (*highlight_region)(quire_document_ref, quire_memory_ref pairs, std::int32_t count,
                             quire_shape out);
    // 7: draws a highlight shape.
    void (*draw_highlight)(quire_document_ref, quire_shape, std::int16_t verb);
    // 8: brings a block's bytes into memory.
    void (*load_block)(quire_document_ref, quire_text_block*);
    // 9: block-relative split offset of an over-long block; 0 keeps it whole.
    std::int32_t (*split_point)(quire_document_ref, quire_text_block*);
    // 10: shows, hides or toggles the caret or highlight.
    void (*caret)(quire_document_ref, std::int16_t verb);
    // 11: blinking text.
    void (*blink)(quire_document_ref, std::int16_t verb);
    // 12: the text position at a point.
    std::int32_t (*hit_test)(quire_document_ref, const quire_point*, std::int32_t flags,
                             quire_selection_record* out);
    // 13: prepares a font record before use.
    void (*normalize_font)(quire_document_ref, quire_font_info*);
    // 14: draws the marks of invisible characters.
    void (*draw_invisibles)(quire_document_ref, quire_style_walker*, const std::uint8_t* text,
                            std::int32_t start, std::int32_t count, quire_draw_record* line,
                            std::int32_t extra, std::int16_t mode);
    // 15: auto-scrolls during a drag.
    void (*auto_scroll)(quire_document_ref, std::int16_t h_verb, std::int16_t v_verb,
                        quire_point* point, std::int16_t draw_mode);
    // 16: around a scroll.
    void (*scroll_notice)(quire_document_ref, std::int32_t dh, std::int32_t dv,
                          std::int16_t draw_mode);
    // 17: around the redraw after a scroll; when 0 before, 1 after.
    void (*scroll_redraw_notice)(quire_document_ref, quire_shape, const quire_point* position,
                                 std::int16_t when);
    // 18: page decorations of one page: its page-area rectangles, the page
    // number, where the page lies, the draw mode and a counter (-1 for the
    // last page drawn).
    void (*draw_page_decoration)(quire_document_ref, const quire_rect* rects, std::int32_t count,
                                 std::int32_t page, const quire_point* offset, std::int16_t mode,
                                 std::int32_t counter);
    // 19: during drawing.
    void (*draw_notice)(quire_document_ref, std::int16_t verb, void* detail);
    // 20: progress.
    void (*progress)(quire_document_ref, std::int16_t verb, std::int32_t done, std::int32_t total);
    // 21: an undo record is being prepared.
    void (*undo_notice)(quire_document_ref, void* undo, void* argument, std::int16_t verb);
    // 22: paragraph bounds of pair[0] into pair; with no pair, whether the
    // insertion point is at a paragraph start.
    std::int32_t (*paragraph_bounds)(quire_document_ref, std::int32_t* pair);
    // 23: page-area background.
    void (*erase)(quire_document_ref, std::int32_t area, const quire_rect*, const quire_scaling*,
                  const quire_point* offset, std::int16_t verb, void* state);
    // 24: typographic quote for a typed one.
    void (*smart_quote)(quire_document_ref, std::int32_t offset, std::int32_t flags,
                        std::uint8_t* out, std::int16_t* out_length);
    // 25: a block has been built.
    std::int32_t (*block_built)(quire_document_ref, quire_text_block*, void* change,
                                std::int32_t first_changed, std::int32_t end, std::int32_t result);
    // 26: text changed at offset by delta bytes.
    void (*text_changed)(quire_document_ref, std::int32_t offset, std::int32_t delta);
    // 27: end of a drag.
    void (*drag_end)(quire_document_ref, std::int16_t kind, std::int32_t modifiers,
                     std::int32_t result, const std::int32_t* first_pair,
                     const std::int32_t* last_pair);
    // 28: sets up (0) or restores (1) drawing on a device.
    void (*device_proc)(quire_document_ref, std::int16_t verb, quire_device*);
    // 29: page change, page from 1; fills the page insets.
    void (*page_change)(quire_document_ref, std::int32_t page, quire_rect* insets);
    // 30: refines a character class.
    std::int32_t (*refine_class)(quire_document_ref, const std::uint8_t* character,
                                 std::int32_t size, quire_style_info*, quire_font_info*,
                                 std::int32_t char_class);
    // 31: spare.
    std::int32_t (*spare)(quire_document_ref);
    // 32: whether typed bytes may wait in the typing buffer.
    std::int32_t (*hold_typing)(quire_document_ref, const std::uint8_t* bytes, std::int32_t length);
    // 33: with a place-line hook (3) of the caller's own, whether that hook
    // leaves a line where the engine's own placement leaves it when the
    // line, built earlier, is moved unchanged to the builder's line position
    // (line_rect, pieces and next_start set as if built there). True lets a
    // build move the line instead of measuring it again; false measures it
    // and offers it to hook 3. Null: every line is measured under a hook 3 of
    // the caller's own.
    bool (*placement_is_move)(quire_document_ref, const quire_line_builder*);
    // 34: before a block is built in full, whether the build may stop once
    // it has placed *lines lines on a page *pages pages below its first
    // line's, leaving the rest unbuilt for hook 25 to place (which it must
    // do before it returns: the engine otherwise builds them itself). Null:
    // every full build places every line.
    bool (*full_build_stop)(quire_document_ref, const quire_text_block*, std::int32_t* pages,
                            std::int32_t* lines);
    // 35: whether a line built earlier from start to end (offsets in the
    // block) ends where a line measured there now would. True lets a build
    // again from a stale line move the earlier lines after it to where they
    // now fall rather than measure them (as under quire_set_line_end_test).
    // Null: they are measured.
    bool (*line_end_stands)(quire_document_ref, const quire_text_block*, std::int32_t start,
                            std::int32_t end);

    friend bool operator==(const quire_hook_record&, const quire_hook_record&) = default;
};
