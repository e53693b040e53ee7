#pragma once

#include "QuireDocumentRef.h"
#include "QuireGeometry.h"

#include <cstdint>

// Procedures each style record carries, in slot order.
struct quire_style_procs
{
    // 0: fills metrics and face bits; answers the extra leading given.
    std::int32_t (*init_style)(quire_document_ref, quire_style_info*, quire_font_info*);
    // 1: before measuring or drawing text of the style.
    void (*install_font)(quire_document_ref, quire_style_info*, quire_font_info*,
                         quire_style_info* out_style, std::int16_t overlay_sheet,
                         std::int32_t unused);
    // 2: measures text into positions (count + 1) and types.
    void (*measure)(quire_document_ref, quire_style_walker*, const std::uint8_t* bytes,
                    std::int32_t count, std::int32_t extra, std::int32_t* positions,
                    std::uint16_t* types, std::int32_t flags, std::int32_t offset,
                    std::int32_t mode, std::int32_t end_flag);
    // 3: whether the text of a run is to be transformed; with a buffer (a
    // byte ref), fills it with the replacement.
    std::int32_t (*transform_text)(quire_document_ref, quire_style_walker*, std::uint8_t* bytes,
                                   std::int32_t length, quire_memory_ref buffer, std::int32_t verb);
    // 4: class bits of bytes[position], ANDed with mask.
    std::int32_t (*char_info)(quire_document_ref, quire_style_walker*, const std::uint8_t* bytes,
                              std::int32_t text_offset, std::int32_t unused, std::int32_t length,
                              std::int32_t position, std::int32_t mask);
    // 5: draws text.
    void (*draw_text)(quire_document_ref, quire_style_walker*, const std::uint8_t* text,
                      std::int32_t start, std::int32_t count, quire_draw_record* line,
                      std::int32_t extra, std::int16_t mode);
    // 6: a record enters a table (source document or none, document, verb,
    // table, record). Shared with the paragraph records.
    void (*duplicate)(quire_document_ref source, quire_document_ref, std::int16_t verb,
                      quire_memory_ref table, void* record);
    // 7: an unused record is removed (verb 10), or a document-wide notice.
    void (*delete_style)(quire_document_ref, quire_globals*, std::int16_t verb,
                         quire_memory_ref table, void* record);
    // 8: setting style information changed a run's record.
    void (*alter_style)(quire_document_ref, quire_style_info* old_style,
                        quire_style_info* new_style, quire_style_info* mask);
    // 9: before the keyed writer writes a copy of the record.
    void (*prepare_save)(quire_document_ref, quire_style_info* copy);
    // 10, 11: undo and redo of text in the style.
    void (*undo_hook)(quire_document_ref, void* record, std::int16_t verb, quire_style_info*,
                      std::int32_t, std::int32_t, const std::uint8_t* bytes, std::int32_t count);
    void (*redo_hook)(quire_document_ref, void* record, std::int16_t verb, quire_style_info*,
                      std::int32_t, std::int32_t, const std::uint8_t* bytes, std::int32_t count);
    // 12: style information applied at the insertion point; 1 when it changed
    // the new insertion style.
    std::int32_t (*adjust_insertion_style)(quire_document_ref, quire_style_info* insertion_style,
                                           std::int32_t offset);
    // 13: mouse tracking over the style's text (event 0 down, 1 still down,
    // 2 up; the selection's tracked record, the hit under the point, a walk
    // at the run, the run's text, the line piece holding it, the drag's
    // modifiers and item value); 0 when not handled.
    std::int32_t (*track_hook)(quire_document_ref, std::int16_t event,
                               quire_selection_record* tracked, quire_selection_record* hit,
                               quire_style_walker* walker, const std::uint8_t* text,
                               quire_line_piece* piece, std::int32_t modifiers,
                               std::int32_t item_value);
    // 14: range-procedure walk.
    void (*range_hook)(quire_document_ref, quire_style_walker*, std::int32_t start,
                       std::int32_t end, std::int16_t verb);
    // 15, 16: between stored bytes and 16-bit characters; answer the count
    // written.
    std::int32_t (*bytes_to_chars)(const std::uint8_t* bytes, std::uint16_t* destination,
                                   std::int32_t length);
    std::int32_t (*chars_to_bytes)(const std::uint16_t* chars, std::uint8_t* destination,
                                   std::int32_t length);

    friend bool operator==(const quire_style_procs&, const quire_style_procs&) = default;
};

// Procedures each paragraph record carries.
struct pg_par_hooks
{
    // After a line is drawn: its line and paragraph numbers, its block, the
    // first and last pieces of it and of the line before (null at a block's
    // first line), the line rect, the clip bounds and the stage (0 before the
    // completion check of a line-erasing pass, then 1 after such a pass, else
    // 2).
    void (*line_glitter)(quire_document_ref, quire_style_walker*, std::int32_t line_number,
                         std::int32_t par_number, quire_text_block* block, quire_line_piece* first,
                         quire_line_piece* last, quire_line_piece* previous_first,
                         quire_line_piece* previous_last, const quire_rect* line_rect,
                         const quire_rect* clip, std::int16_t stage);
    // The x where the text after a tab begins: (current x, tab offset, line
    // left, text after the tab, bytes left, positions after the tab, out tab
    // value).
    std::int32_t (*tab_width)(quire_document_ref, quire_style_walker*, std::int32_t x,
                              std::int32_t tab_offset, std::int32_t line_left,
                              const std::uint8_t* text, std::int32_t bytes_left,
                              const std::int32_t* positions, std::int32_t* out_value);
    void (*tab_draw)(quire_document_ref, quire_style_walker*, const tab_stop*,
                     const quire_draw_record* line, std::int32_t count, std::int32_t extra);
    void (*duplicate)(quire_document_ref source, quire_document_ref, std::int16_t verb,
                      quire_memory_ref table, void* record);
    void (*delete_par)(quire_document_ref, quire_globals*, std::int16_t verb,
                       quire_memory_ref table, void* record);
    void (*alter_par)(quire_document_ref, par_info* old_par, par_info* new_par, par_info* mask);
    void (*alter_offspring)(quire_document_ref, par_info* parent, par_info* offspring);

    friend bool operator==(const pg_par_hooks&, const pg_par_hooks&) = default;
};
