#pragma once

#include "QuireDocument.h"
#include "QuireMemoryRef.h"
#include "QuireParInfo.h"

#include <cstdint>

// Styled text moves between documents as a whole document, the scrap: its
// text with its styles, paragraph formats and links, and the list of the
// ranges it was copied from (moved so that the first starts at 0).

// Extended attribute bit 21: every copied paragraph takes its source format.
constexpr std::uint32_t kQuireCopyParFormats = 0x00200000;
// Copies and pastes above this many bytes report progress (hook entry 20).
constexpr std::int32_t kQuireProgressThreshold = 24000;
constexpr std::int16_t kQuireProgressCopy = 1;
constexpr std::int16_t kQuireProgressPaste = 2;

// Filters of quire_get_filtered_text.
enum : std::int16_t
{
    kQuireFilterOneByte = 1,
    kQuireFilterNoMultiByte = 2,
    kQuireFilterVisible = 3,
    kQuireFilterVisibleOneByte = 4,
    kQuireFilterVisibleNoMultiByte = 5,
};

// A new scrap of the range (or of every selection range); null when there is
// nothing to copy or a failure occurs.
quire_document_ref quire_copy_text(quire_document_ref document, const std::int32_t* range);
// Copies into target at its insertion point (a new scrap when null). On
// failure the target, a given one too, is disposed and null answered.
quire_document_ref quire_copy_to_document(quire_document_ref document, quire_document_ref target,
                                          const std::int32_t* range);
// Pastes the scrap at offset (-1: the insertion point, replacing the
// selection). Paragraph mode 0 keeps the format of the paragraph the text
// goes into. A failure is raised again to the caller's frame.
void quire_paste_text(quire_document_ref document, quire_document_ref scrap, std::int32_t offset,
                      bool text_only, std::int16_t draw_mode);
void quire_paste_document(quire_document_ref document, quire_document_ref scrap,
                          std::int32_t offset, bool text_only, std::int16_t draw_mode,
                          std::int16_t paragraph_mode);
// The bytes of the range (or the selection) whose style passes the filter.
quire_memory_ref quire_get_filtered_text(quire_document_ref document, const std::int32_t* range,
                                         std::int16_t filter);

// Gives the paragraphs of [start, end) the whole format, nothing drawn.
void quire_apply_par_format(quire_document* document, std::int32_t start, std::int32_t end,
                            const par_info* format, quire_document_ref source);
