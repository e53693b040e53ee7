#pragma once

#include "QuireDocument.h"
#include "QuireLineBuilder.h"

#include <cstdint>
#include <functional>
#include <vector>

// Result codes handed to hook entry 25.
constexpr std::int32_t kQuireBlockOnlyMoved = 0;
constexpr std::int32_t kQuireBlockEmpty = 1;
constexpr std::int32_t kQuireBlockNoRoom = 3;
constexpr std::int32_t kQuireBlockIncremental = 4;
constexpr std::int32_t kQuireBlockFull = 5;

// Block flags the driver reads.
constexpr std::uint16_t kQuireBlockNeedsWork = 0x0883;
constexpr std::uint16_t kQuireBlockRescan = 0x0800;
constexpr std::uint16_t kQuireBlockAroundExclusions = 0x2000;
constexpr std::uint16_t kQuireBlockNoRoomFlag = 0x0100;
constexpr std::uint16_t kQuireBlockContinuesLine = 0x0400;
constexpr std::uint16_t kQuireBlockBuiltMask = 0xF730;

constexpr std::uint32_t kQuireEstimatedLayout = 0x40000000;
constexpr std::uint32_t kQuireRefreshBoundsLast = 0x02000000;

// Told of the lines laid out anew, from start through end: those whose
// breaks or shapes differ, once the outermost build or move is over, from
// how they stood before it; lines only placed elsewhere are not told. Lines
// outside keep what a reader measured of them. One for the process.
using quire_relaid_notice = void (*)(quire_document_ref document, std::int32_t start,
                                     std::int32_t end);
void quire_set_relaid_notice(quire_relaid_notice notice);

// Builds what the block (of the locked document) needs, starting at the
// earliest stale block before it; moves the blocks after it when its last
// line moved.
void quire_build_block_lines(quire_document* document, quire_text_block* block,
                             quire_change_record* change, bool this_block);
// A copy of a block (of the locked document) with its lines built. The block
// list stays locked while they are built, so no repack moves it.
quire_text_block quire_built_block(quire_document* document, std::int32_t index);
// Builds the first lines of the block at the index as a full build would
// lay them out after the block before it, for a look at them only: each
// line's records go into lines, up to the first line start enough accepts,
// then a terminator record; the block and its line records are left as they
// were and no hook hears of a built block. False, with nothing built, where
// such a look is not offered (no repeating pages, an estimated layout, an
// edit's block still to build, an empty or hidden block).
bool quire_look_at_first_lines(quire_document* document, std::int32_t index,
                               const std::function<bool(const quire_line_piece&)>& enough,
                               std::vector<quire_line_piece>& lines);
// Whether a line built earlier from start to end (offsets in the block)
// ends where a line measured there now would end.
using quire_line_end_test =
    std::function<bool(const quire_text_block& block, std::int32_t start, std::int32_t end)>;
// While set, a build of the block at the index of the document again from a
// stale line moves the earlier lines after it that the test passes to where
// they now fall rather than measuring them again (a line that began its area,
// or is refused where it falls, is measured); null ends it.
void quire_set_line_end_test(quire_document* document, std::int32_t index,
                             const quire_line_end_test* test);
// While set, a build of the block at the index of the document that moves
// earlier lines (under a line-end test) stops at a line where an old line
// began, once it has placed the given number of lines on a page the given
// number of pages below the page of its first line: the old lines from
// there on are left where they stood, for a later build from
// quire_build_stopped_at to place; past the old lines (where a stop left
// them unbuilt), the rest is left unbuilt again from a line start there. A
// null document ends it.
void quire_set_build_stop(quire_document* document, std::int32_t index, std::int32_t pages,
                          std::int32_t lines);
// The block offset of the first line the last build under the stop left
// where it stood; -1 when it placed every line. Read before the stop ends.
std::int32_t quire_build_stopped_at();
// Under hook 34, an edit's build of a block places its lines only through
// the first lines of the page after the one it changed (as that hook's stop
// gives) once a page start has moved there, and leaves the old lines after
// them where they stood. Called by the after-build hook for that block: the
// block offset of the first line left, -1 when none; the hook then places
// them. Lines the hook does not take are placed as they fall after it.
std::int32_t quire_take_left_lines(quire_document* document, std::int32_t index);
// The block offset from which a stopped build (under quire_set_build_stop,
// or a full build under hook 34) left the block's lines unbuilt; -1 when
// every line is built. A build from that offset builds them.
std::int32_t quire_unbuilt_lines_from(const quire_text_block& block);
// Builds the lines from the block of offset, walking back over blocks that
// need lines.
void quire_build_lines_at(quire_document_ref document, std::int32_t offset, bool whole);
// Lays out, in text order from the first block that still needs lines, as
// reading the end of the text would, until the blocks laid out hold at least
// the given number of lines (a block is laid out whole); answers whether
// every block is laid out. Lets the layout a key leaves behind it go on in
// bounded steps while nothing reads there.
bool quire_continue_layout(quire_document_ref document, std::int64_t lines);
// Whether reading the end of the text would lay nothing out: no block waits
// to be built or moved, no edit's block waits to be built, and no block has
// grown past the size limit (its split marks every block after it to move).
bool quire_is_laid_out(quire_document_ref document);

// Steps of the driver that hooks may call.
void quire_init_builder(quire_document* document, quire_line_builder* builder);
void quire_rewind_line(quire_document* document, quire_line_builder* builder);
void quire_close_block_lines(quire_document* document, quire_line_builder* builder);
void quire_finish_builder(quire_document* document, quire_line_builder* builder);
// Opens the piece after the builder's current one and answers it; the lines
// grow by 18 pieces when the reserve runs out.
quire_line_piece* quire_append_piece(quire_line_builder* builder);
// Places a built block's lines again after an earlier block changed height.
void quire_move_block_lines(quire_document* document, quire_text_block* block,
                            std::int32_t first_offset, quire_change_record* change);
void quire_rescan_block_rects(quire_document* document, quire_text_block* block);
// From the line start of the piece: the largest descent + leading of its runs.
std::int32_t quire_max_line_extra(quire_document* document, quire_text_block* block,
                                  const quire_line_piece* piece);
