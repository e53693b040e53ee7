#pragma once

#include "QuireDocument.h"
#include "QuireTextBlock.h"

#include <cstdint>

// A paragraph's class_info bit: keep its lines, and those of the keep
// paragraphs next to it, in one area.
constexpr std::int16_t kQuireKeepTogether = 0x0001;
// Extended attribute bit: count the text that overflows a clipped page area.
constexpr std::uint32_t kQuireCountOverflow = 0x2000;
// Doc-info bit: the text is clipped to the page area.
constexpr std::int32_t kQuireClipToPageArea = 0x0004;

// Hook entry 25: the page-break rules (keep-together, widows, orphans) for a
// block just built, and the overflow of a document clipped to its area.
std::int32_t quire_block_built(quire_document_ref document, quire_text_block* block, void* change,
                               std::int32_t first_changed, std::int32_t end, std::int32_t result);

// Narrows range (start, end) to the first stretch of consecutive
// keep-together paragraphs that meets it, extended back over the keep
// paragraphs before it; false when there is none.
bool quire_find_keep_stretch(quire_document* document, std::int32_t* range);
// The offset of the stretch's first piece in the block when the block's
// pieces of the stretch lie in more than one area, else -1.
std::int32_t quire_stretch_crosses_area(const quire_text_block* block, const std::int32_t* range);

// The text past the bottom of a clipped page area: its length, 0 when all
// fits, -1 when it cannot be told.
std::int32_t quire_get_overflow_count(quire_document_ref document);
