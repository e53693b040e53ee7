#pragma once

#include "QuireChangeRecord.h"
#include "QuireDocument.h"

#include <cstdint>

// One range of a range list.
struct quire_text_range
{
    std::int32_t start;
    std::int32_t end;
};

constexpr std::uint16_t kQuireSelectionColumn = 0x0004;
constexpr std::uint16_t kQuireSelectionByUnits = 0x0010;

// Deletes range (start, end), or with null every selection range; the
// selection collapses to an insertion point.
void quire_delete_text(quire_document_ref document, const std::int32_t* range,
                       std::int16_t draw_mode);
// The ranges an operation works on, sorted and not overlapping, or null when
// there is nothing. The caller disposes the list.
quire_memory_ref quire_get_range_list(quire_document_ref document, const std::int32_t* range,
                                      bool paragraphs, bool trim);
// Deletes from start to *end or to the end of start's block, whichever comes
// first, and writes back the end reached. Answers the offset lines must be
// rebuilt from.
std::int32_t quire_delete_in_block(quire_document* document, std::int32_t start, std::int32_t* end,
                                   quire_change_record* change);
// Deletes the two bytes of an embedded item at each offset (strictly
// ascending), as deleting each with quire_delete_text without drawing would,
// from the last to the first; the edit counts as one change. Items inside a
// paragraph and a block, each with a style run of its own, go in one pass
// over the blocks and runs, the text-changed hook told of each from the
// first on; otherwise they go one at a time.
void quire_delete_pairs(quire_document_ref document, const std::int32_t* offsets,
                        std::int32_t count);
// Copies the range (or the selection) into a new scrap and deletes it; the
// change counter ends one above its value before the cut. Null when there is
// nothing to copy or a failure occurs (the copy is then disposed).
quire_document_ref quire_cut_text(quire_document_ref document, const std::int32_t* range,
                                  std::int16_t draw_mode);
