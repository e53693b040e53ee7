#pragma once

#include "QuireDocument.h"
#include "QuireSelectionRecord.h"
#include "QuireShape.h"
#include "QuireStyleInfo.h"
#include "QuireTextBlock.h"

#include <cstdint>

// Caret verbs of quire_move_caret: the code in the low 12 bits.
enum : std::int16_t
{
    kQuireCaretTextStart = 0,
    kQuireCaretTextEnd = 1,
    kQuireCaretLineStart = 2,
    kQuireCaretLineEnd = 3,
    kQuireCaretNextWord = 4,
    kQuireCaretPreviousWord = 5,
};
constexpr std::int16_t kQuireCaretExtend = static_cast<std::int16_t>(0x8000);

// The caret x of a computed record in its block; the line rect and the
// piece's baseline when asked for.
std::int32_t quire_caret_position(quire_document* document, quire_text_block* block,
                                  const quire_selection_record* record, quire_rect* line_rect,
                                  std::int32_t* baseline);
// Moves *piece back to its line's first piece; answers the pieces up to the
// line's last. Line start and end are block-relative.
std::int32_t quire_line_of_piece(quire_document* document, quire_text_block* block,
                                 std::int32_t* piece, std::int32_t* line_start,
                                 std::int32_t* line_end);
// The rect of the character at offset (zero wide at the text end); answers
// the baseline.
std::int32_t quire_get_char_rect(quire_document_ref document, std::int32_t offset, bool scroll,
                                 bool scale, quire_rect* out);
void quire_get_text_bounds(quire_document_ref document, quire_rect* out, bool build);
// The offset under a window point; with out_style and out_range the style run
// there.
std::int32_t quire_offset_at_point(quire_document_ref document, const quire_point* point,
                                   std::int32_t modifiers, quire_style_info* out_style,
                                   std::int32_t* out_range);
std::int32_t quire_point_to_offset(quire_document_ref document, const quire_point* point,
                                   const quire_point* offset);
std::int32_t quire_char_info_at(quire_document_ref document, std::int32_t offset,
                                std::int32_t mask);
// From *offset on, the first byte with information in mask.
std::int32_t quire_find_char_info(quire_document_ref document, std::int32_t mask,
                                  std::int32_t* offset, std::uint8_t* out_byte);
// The bytes of the character holding offset; 0 at the text end.
std::int32_t quire_get_char_at(quire_document_ref document, std::int32_t offset,
                               std::uint8_t* out_bytes);
// The highlight of range, of a list of ranges, or of the selection.
bool quire_get_hilite_region(quire_document_ref document, const std::int32_t* range,
                             quire_memory_ref list, quire_shape out);
// Replaces the selection by {start, end} pairs offset by base.
void quire_set_selection_list(quire_document_ref document, quire_memory_ref list, std::int32_t base,
                              bool draw);
quire_memory_ref quire_get_selection_ranges(quire_document_ref document, bool widen);
void quire_move_caret(quire_document_ref document, std::int16_t verb, bool draw);
// Style procedures over the runs of [offset, offset + length): mode 0 slot
// 10, mode 1 slot 11, mode 2 slot 14.
void quire_call_range_style_procs(quire_document* document, void* extra, std::int16_t verb,
                                  std::int32_t offset, std::int32_t length, std::int16_t mode);
// Draws the whole text into target (with page, laid out in that rect), with
// another document's drawing context and scaling when given.
void quire_draw_into_rect(quire_document_ref document, quire_document_ref other,
                          const quire_rect* target, const quire_rect* page, std::int16_t mode);
// The notice procedures of every style and paragraph record of two tables:
// verb 11 a document is disposed, 12 an undo record, 4 tables duplicated.
void quire_notify_styles_and_pars(quire_document_ref document, quire_globals* globals,
                                  std::int16_t verb, quire_memory_ref style_table,
                                  quire_memory_ref par_table);
// The last document of the shared-from chain, locked; *document becomes it.
quire_document* quire_last_in_chain(quire_document_ref* document);
// The next number of the chain's counter.
std::int32_t quire_next_chain_number(quire_document_ref document);
