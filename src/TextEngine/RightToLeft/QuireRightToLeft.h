#pragma once

#include "QuireDocument.h"
#include "QuireLinePiece.h"
#include "QuireParInfo.h"
#include "QuireSelectionRecord.h"
#include "QuireShape.h"
#include "QuireTextBlock.h"

#include <cstdint>

// Direction values: -1 right to left, anything else left to right.
constexpr std::int16_t kQuireRightToLeft = -1;
constexpr std::int16_t kQuireLeftToRight = 1;

// Block flag: the default direction changed; lines of paragraphs without a
// direction of their own are mirrored again.
constexpr std::uint16_t kQuireBlockDirectionChanged = 0x0800;
// Block flag: the highlight is built piece by piece.
constexpr std::uint16_t kQuireBlockPieceHighlight = 0x1000;

// Pieces from piece on with its direction, forwards to the line end or
// backwards to the line start; a limit of 0 is none.
std::int32_t quire_count_direction_run(const quire_line_piece* piece, std::int32_t limit,
                                       bool backwards);
bool quire_line_has_rtl(const quire_line_piece* piece, std::int32_t limit);
// The horizontal extent of count pieces from first; with 0 the rest of the
// line.
void quire_run_extent(std::int32_t count, const quire_line_piece* first, std::int32_t* left,
                      std::int32_t* right);
// Puts the line's right-to-left runs into visual order.
void quire_reorder_rtl_runs(quire_line_piece* pieces, std::int32_t count);
std::int32_t quire_mirror_x(const quire_rect* area, std::int32_t x);
void quire_mirror_rect(const quire_rect* area, quire_rect* rect);
// How far the direction run holding piece moves when mirrored in area.
std::int32_t quire_mirror_shift(const quire_rect* area, const quire_line_piece* piece);
// Mirrors count pieces run by run, each run keeping its inner order.
void quire_mirror_lines(const quire_rect* area, quire_line_piece* pieces, std::int32_t count);

std::int16_t quire_par_direction(const quire_globals* globals, const par_info* par);
// The direction of the paragraph holding offset.
std::int16_t quire_direction_at(quire_document* document, std::int32_t offset);
// 1 when the platform's direction changed since the document last looked:
// blocks and selection records are marked for it.
std::int16_t quire_check_default_direction(quire_document_ref document);

// Sets the record's remembered distance and corrects its distances at a
// boundary between directions.
void quire_adjust_caret_direction(quire_document* document, quire_text_block* block,
                                  quire_selection_record* record);
// Adds the highlight of one line between two computed records (either may
// be null: from the line start, to the line end) to shape.
void quire_add_line_highlight(quire_document* document, quire_text_block* block, quire_shape shape,
                              const quire_selection_record* start,
                              const quire_selection_record* end, std::int32_t top,
                              const quire_rect* area, std::int32_t offset);
