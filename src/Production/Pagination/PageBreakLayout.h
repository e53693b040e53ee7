#pragma once

#include "QuireDocument.h"
#include "QuireLineBuilding.h"
#include "QuireTextBlock.h"

#include <cstdint>

// What the page-break rules read of an engine document's laid-out lines and
// how they move a page break. Offsets are text offsets unless said.

// The block at the index; blocks are addressed by index because building
// lines may move the block records.
quire_text_block& PageBreakBlockAt(quire_document* document, std::int32_t index);
std::int32_t PageBreakBlockIndex(quire_document* document, const quire_text_block* block);
// The index of the nearest block before the one at the index that holds
// text and shows it; -1 when none does.
std::int32_t PageBreakBlockBefore(quire_document* document, std::int32_t blockIndex);
// The document lays its text out on pages (page view and normal view).
bool PageBreakLaysOutPages(const quire_document* document);
// The page (from 0) of a line record.
std::int32_t PageBreakPageOf(quire_document* document, const quire_line_piece& piece);
// The line record at pieceIndex starts a page: its page differs from the
// line before it (for a block's first line, from the previous block's last
// line); the first line of the text always does.
bool PageBreakLineStartsPage(quire_document* document, std::int32_t blockIndex,
                             std::int32_t pieceIndex);
// The last line start of the block at or before the offset; -1 when the
// block has none there.
std::int32_t PageBreakLineAtOrBefore(const quire_text_block& block, std::int32_t offset);
// The first line start of the block after the offset; the terminator's
// index when there is none.
std::int32_t PageBreakLineAfter(const quire_text_block& block, std::int32_t offset);
// The first line of the page before the one that holds the offset, when
// that line lies in the block after its first line; -1 otherwise.
std::int32_t PageBreakPreviousPageStart(quire_document* document, std::int32_t blockIndex,
                                        std::int32_t offset);
// The paragraph at the offset carries the new-page flag.
bool ParagraphStartsNewPage(quire_document* document, std::int32_t offset);
// Places the block's lines again from the line holding the offset with a
// forced page break at the offset (the line is built again, so a line end
// that hook entry 4 asks for at the offset is made first). Later lines whose
// ends the test lets stand are moved rather than measured.
void RepaginateBlockFrom(quire_document* document, std::int32_t blockIndex, std::int32_t offset,
                         const quire_line_end_test* ends = nullptr);
// Where a build that places a block's lines page by page may keep the lines
// it finds standing where they fall, and where it tells how far it placed.
struct PageBreakPlacing
{
    // Lines from this offset on stand as a whole layout left them: met where
    // they fall, they and the lines after them are kept (INT32_MAX: none).
    std::int32_t mStandingFrom = INT32_MAX;
    // When given, gets the offset the lines were placed to: where the build
    // stopped, or the first of the lines it kept standing (the block's end,
    // or past it, when it placed every line).
    std::int32_t* mPlacedTo = nullptr;
};
// As RepaginateBlockFrom with a line-end test, but the lines are placed only
// through the first lines of the page after the one the break opens (see
// quire_set_build_stop): answers the offset of the first line left where it
// stood, -1 when every line was placed or kept.
std::int32_t RepaginateBlockPagesFrom(quire_document* document, std::int32_t blockIndex,
                                      std::int32_t offset, const quire_line_end_test& ends,
                                      const PageBreakPlacing& placing = {});
// Places, as they fall, the block's lines that a stopped build left where
// they stood, from the offset of the first of them, as far as a stopped
// build goes; answers the offset of the first line left again, -1 when
// every line is placed or kept.
std::int32_t PlaceBlockPagesFrom(quire_document* document, std::int32_t blockIndex,
                                 std::int32_t offset, const quire_line_end_test& ends,
                                 const PageBreakPlacing& placing = {});
// Places the block's lines again from the line holding the offset as they
// fall, with no break forced and no rules run on them (nor any split of a
// line kept); answers the start of the line it placed from.
std::int32_t PlaceBlockLinesFrom(quire_document* document, std::int32_t blockIndex,
                                 std::int32_t offset, const quire_line_end_test* ends = nullptr);
// How far a full build of a block goes before the rules read its first
// break: through the given number of lines on the page after its first
// line's, as far as their window reads there.
void PageBreakFirstLookStop(std::int32_t* pages, std::int32_t* lines);
// Lowers the change record's first changed offset and asks for everything
// after it to be redrawn; a null record is left alone.
void LowerChangedOffset(quire_change_record* change, std::int32_t offset);
