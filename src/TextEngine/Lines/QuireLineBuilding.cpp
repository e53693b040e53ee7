#include "QuireLineBuilding.h"

#include "QuireDefaultLineBuilder.h"
#include "QuireGlobals.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuirePositions.h"
#include "QuireRightToLeft.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace {

quire_relaid_notice gRelaidNotice = nullptr;

// The block whose earlier lines a build may move rather than measure, and
// the test of their ends.
struct LineEndTest
{
    quire_document* d = nullptr;
    std::int32_t index = -1;
    const quire_line_end_test* test = nullptr;
};
LineEndTest gLineEndTest;

// Where a build that moves a block's lines may stop, and where it did.
struct BuildStop
{
    quire_document* d = nullptr;
    std::int32_t index = -1;
    std::int32_t pages = 0;
    std::int32_t lines = 0;
    std::int32_t stopped_at = -1;
};
BuildStop gBuildStop;

// Where an edit's build left a block's old lines where they stood for the
// after-build hook to place (block offset, -1: none), and whether the hook
// took them.
struct LeftLines
{
    quire_document* d = nullptr;
    std::int32_t index = -1;
    std::int32_t from = -1;
    bool taken = false;
    // Set while a build places lines the hook did not take: it leaves none.
    bool placing_all = false;
};
LeftLines gLeftLines;

quire_rect AreaOnPage(quire_document* d, const quire_line_builder* b, std::int32_t area);
bool StandsAsPlacedAfter(const quire_line_piece& now, const quire_line_piece& placed);
void OffsetPieces(quire_line_piece* piece, std::int32_t count, std::int32_t dh, std::int32_t dv,
                  std::int32_t area);

void TellRelaid(quire_document* d, std::int32_t start, std::int32_t end)
{
    if (gRelaidNotice)
        gRelaidNotice(d->self, start, std::max(start, end));
}

constexpr std::uint16_t kQuirePieceMarks = kQuirePieceValid | 0x0020;

// One line as measured apart from where it stands: where it starts in its
// block, where the next begins, and each piece's flags, height and top
// within the line (count pieces of the list's pieces from first).
struct LineShape
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::size_t first = 0;
    std::size_t count = 0;
};

// The shapes of a block's lines, their pieces kept in one array.
struct LineShapeList
{
    std::vector<LineShape> lines;
    std::vector<std::uint64_t> pieces;

    std::size_t size() const { return lines.size(); }
    const LineShape& operator[](std::size_t i) const { return lines[i]; }
    // Line i has the shape of the other list's line j, shift bytes on.
    bool SameAs(std::size_t i, const LineShapeList& other, std::size_t j, std::int32_t shift) const
    {
        const LineShape& mine = lines[i];
        const LineShape& theirs = other.lines[j];
        return mine.start + shift == theirs.start && mine.end + shift == theirs.end &&
               std::equal(pieces.begin() + static_cast<std::ptrdiff_t>(mine.first),
                          pieces.begin() + static_cast<std::ptrdiff_t>(mine.first + mine.count),
                          other.pieces.begin() + static_cast<std::ptrdiff_t>(theirs.first),
                          other.pieces.begin() +
                              static_cast<std::ptrdiff_t>(theirs.first + theirs.count));
    }
};

LineShapeList LineShapes(const quire_line_piece* pieces)
{
    LineShapeList list;
    std::int32_t lineTop = 0;
    const quire_line_piece* piece = pieces;
    for (; piece->flags != kQuirePieceTerminator; ++piece) {
        if (piece == pieces || (piece->flags & kQuirePieceLineStart)) {
            if (!list.lines.empty())
                list.lines.back().end = piece->start;
            list.lines.push_back({piece->start, piece->start, list.pieces.size(), 0});
            lineTop = piece->rect.top;
        }
        const auto height = static_cast<std::uint16_t>(piece->rect.bottom - piece->rect.top);
        const auto top = static_cast<std::uint16_t>(piece->rect.top - lineTop);
        const auto flags = static_cast<std::uint16_t>(piece->flags & ~kQuirePieceMarks);
        list.pieces.push_back(std::uint64_t{flags} << 32 | std::uint64_t{height} << 16 | top);
        ++list.lines.back().count;
    }
    if (!list.lines.empty())
        list.lines.back().end = piece->start;
    return list;
}

// The lines of the blocks a build reached, as they stood before it. Readers
// hear only once the outermost build is over, and only of the lines that
// then differ: the page rules build a block again from each page it holds,
// and a block moved on may be moved back, which leaves its lines as they
// were.
struct BlockBefore
{
    quire_document* d;
    std::int32_t index;
    std::int32_t start;
    std::int32_t end;
    bool built;
    std::int32_t length;
    LineShapeList lines;
};

std::map<quire_document*, int> gBuildDepths;
std::vector<BlockBefore> gBlocksBefore;

quire_text_block* LineBuildingTextBlocksOf(quire_document* document)
{
    return reinterpret_cast<quire_text_block*>(quire_memory_data(document->text_blocks));
}

// Keeps the lines of the block as they stand, the first time a build
// reaches it.
void KeepLinesBefore(quire_document* d, const quire_text_block* block)
{
    const auto index = static_cast<std::int32_t>(block - LineBuildingTextBlocksOf(d));
    for (const BlockBefore& kept : gBlocksBefore)
        if (kept.d == d && kept.index == index)
            return;
    BlockBefore kept{d, index, block->start, block->end, false, 0, {}};
    if ((block->flags & kQuireBlockBuilt) && !(block->flags & kQuireBlockFromScratch) &&
        block->lines && quire_get_memory_count(block->lines) > 1) {
        const auto* pieces =
            reinterpret_cast<const quire_line_piece*>(quire_memory_data(block->lines));
        kept.lines = LineShapes(pieces);
        kept.built = true;
        const quire_line_piece* end = pieces;
        while (end->flags != kQuirePieceTerminator)
            ++end;
        kept.length = end->start;
    }
    gBlocksBefore.push_back(std::move(kept));
}

// Tells the lines of the block that differ from those kept.
void TellChangedLines(const BlockBefore& kept)
{
    quire_document* d = kept.d;
    if (kept.index >= quire_get_memory_count(d->text_blocks)) {
        TellRelaid(d, kept.start, kept.end);
        return;
    }
    const quire_text_block& block = LineBuildingTextBlocksOf(d)[kept.index];
    if (!kept.built || block.start != kept.start || block.end != kept.end || !block.lines) {
        // The blocks were split or joined meanwhile: the text of both.
        TellRelaid(d, kept.start, kept.end);
        if (block.start != kept.start || block.end != kept.end)
            TellRelaid(d, block.start, block.end);
        return;
    }
    const LineShapeList now =
        LineShapes(reinterpret_cast<const quire_line_piece*>(quire_memory_data(block.lines)));
    const LineShapeList& before = kept.lines;
    if (kept.length != block.end - block.start) {
        // The text changed: the lines before the first that differs and
        // after the last that differs, counted from the block's end, stand
        // as they stood.
        const std::int32_t shift = block.end - block.start - kept.length;
        std::size_t first = 0;
        while (first < now.size() && first < before.size() && before.SameAs(first, now, first, 0))
            ++first;
        std::size_t tail = 0;
        while (tail < now.size() - first && tail < before.size() - first &&
               before.SameAs(before.size() - 1 - tail, now, now.size() - 1 - tail, shift))
            ++tail;
        if (first + tail < now.size() || first + tail < before.size()) {
            const std::int32_t from = first < now.size() ? now[first].start : kept.length + shift;
            const std::int32_t to =
                tail > 0 ? now[now.size() - tail].start : block.end - block.start;
            TellRelaid(d, block.start + from, block.start + std::max(from, to));
        }
        return;
    }
    // The same text: each line is told unless one like it started at its
    // offset; neighbouring lines are told together.
    std::size_t old = 0;
    std::int32_t runStart = -1;
    std::int32_t runEnd = -1;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const LineShape& line = now[i];
        while (old < before.size() && before[old].start < line.start)
            ++old;
        if (old < before.size() && before.SameAs(old, now, i, 0))
            continue;
        if (runStart >= 0 && runEnd == line.start) {
            runEnd = line.end;
            continue;
        }
        if (runStart >= 0)
            TellRelaid(d, block.start + runStart, block.start + runEnd);
        runStart = line.start;
        runEnd = line.end;
    }
    if (runStart >= 0)
        TellRelaid(d, block.start + runStart, block.start + runEnd);
}

// The outermost build of a document tells readers of the lines it changed
// when it ends, or of every block it reached when a failure unwinds it. A
// hook may build another document meanwhile, which is told on its own.
class StRelaidLines
{
public:
    explicit StRelaidLines(quire_document* d) : mD(d), mExceptions(std::uncaught_exceptions())
    {
        ++gBuildDepths.emplace(d, 0).first->second;
    }
    ~StRelaidLines()
    {
        const auto depth = gBuildDepths.find(mD);
        if (--depth->second > 0)
            return;
        gBuildDepths.erase(depth);
        std::vector<BlockBefore> reached;
        const auto others =
            std::partition(gBlocksBefore.begin(), gBlocksBefore.end(),
                           [this](const BlockBefore& kept) { return kept.d != mD; });
        std::move(others, gBlocksBefore.end(), std::back_inserter(reached));
        gBlocksBefore.erase(others, gBlocksBefore.end());
        const bool failed = std::uncaught_exceptions() > mExceptions;
        for (const BlockBefore& kept : reached) {
            if (failed)
                TellRelaid(kept.d, kept.start, kept.end);
            else
                TellChangedLines(kept);
        }
    }
    StRelaidLines(const StRelaidLines&) = delete;
    StRelaidLines& operator=(const StRelaidLines&) = delete;

private:
    quire_document* mD;
    int mExceptions;
};

constexpr std::int16_t kPieceGrowth = 18;
constexpr std::int32_t kProgressBytes = 500;
constexpr std::uint16_t kLineBreakStates = 0x600C;
constexpr std::int32_t kFarBottom = 0x7FFFFFF0;
constexpr std::int32_t kNoRoomKeepsLines = 0x40; // doc info
constexpr std::uint32_t kRecountAfterBuild = 0x40000020;

quire_line_piece* PiecesOf(quire_memory_ref lines)
{
    return reinterpret_cast<quire_line_piece*>(quire_memory_data(lines));
}

void Union(quire_rect* into, const quire_rect& rect)
{
    if (into->top == into->bottom && into->left == into->right) {
        *into = rect;
        return;
    }
    into->top = std::min(into->top, rect.top);
    into->left = std::min(into->left, rect.left);
    into->bottom = std::max(into->bottom, rect.bottom);
    into->right = std::max(into->right, rect.right);
}

// Room in the lines for the piece at index and a terminator after it.
void EnsurePieceRoom(quire_line_builder* b, std::int32_t index)
{
    const std::int32_t count = quire_get_memory_count(b->lines_ref);
    if (index + 1 < count)
        return;
    const std::int32_t first = static_cast<std::int32_t>(b->piece - PiecesOf(b->lines_ref));
    quire_unlock_memory(b->lines_ref);
    quire_set_memory_count(b->lines_ref, index + 1 + kPieceGrowth);
    auto* pieces = static_cast<quire_line_piece*>(quire_lock_memory(b->lines_ref));
    std::fill(pieces + count, pieces + index + 1 + kPieceGrowth, quire_line_piece{});
    b->piece = pieces + first;
    b->reserve = kPieceGrowth;
}

std::int32_t PieceIndexOf(quire_line_builder* b, const quire_line_piece* piece)
{
    return static_cast<std::int32_t>(piece - PiecesOf(b->lines_ref));
}

bool AllHidden(quire_document* document, const quire_text_block* block)
{
    if (!(document->attributes & kQuireHideText))
        return false;
    quire_style_walker walker{};
    quire_prepare_style_walk(document, block->start, &walker, false);
    bool hidden = true;
    while (hidden && walker.offset < block->end) {
        hidden = walker.style->styles[kQuireHidden] != 0;
        if (!quire_walk_next_style_run(&walker))
            break;
    }
    quire_prepare_style_walk(document, 0, nullptr, false);
    return hidden;
}

// The line the block's first line follows, as the builder starts from it:
// the last line of the nearest block before it that shows something.
quire_line_piece LineBefore(quire_document* d, const quire_text_block* block)
{
    const quire_text_block* blocks = LineBuildingTextBlocksOf(d);
    std::int32_t index = static_cast<std::int32_t>(block - blocks) - 1;
    while (index > 0 && (blocks[index].flags & kQuireBlockShowsNothing))
        --index;
    return index >= 0 ? blocks[index].last_line : quire_line_piece{};
}

// A block whose first line follows a page or column break, or opens a
// paragraph that starts a new area, begins in the next area.
void StartNewAreaIfDue(quire_document* d, quire_line_builder* b)
{
    if (b->state == kQuireTextStartState || !quire_starts_new_area(b, d, b->state, b->piece->start))
        return;
    b->line_rect = b->start_rect;
    b->line_area = b->cur_area;
    b->next_start = static_cast<std::int16_t>(b->piece->start);
    quire_next_line_position(d, b);
    b->line_area_no = b->area_no;
}

// The open build of one block: its text, walker, arrays and builder.
struct BlockBuild
{
    quire_document* d;
    quire_text_block* block;
    quire_line_builder b{};
    quire_style_walker walker{};
    quire_memory_ref positions_ref = nullptr;
    quire_memory_ref types_ref = nullptr;
    quire_measure_progress own_progress{};
    quire_measure_progress* progress = nullptr;
    std::int32_t length = 0;

    // Loads the block and readies the style walk and the builder over the
    // block's line records; the caller then readies those records.
    void Open()
    {
        length = block->end - block->start;
        block->load_flags |= kQuireLinesBuilding;
        d->hooks.load_block(d->self, block);
        quire_lock_memory(block->text);
        quire_prepare_style_walk(d, block->start, &walker, true);
        walker.doc_attributes = d->attributes;
        b.walker = &walker;
        b.block = block;
        b.lines_ref = block->lines;
    }
    // Locks the readied line records and fetches the block's positions.
    void Attach()
    {
        std::int32_t* positions = quire_get_block_positions(d, block, &positions_ref, &types_ref);
        AttachMeasured(positions, reinterpret_cast<std::uint16_t*>(quire_memory_data(types_ref)));
    }
    // Locks the readied line records and opens the block's positions
    // without measuring them: lines are offered only the bytes measured
    // (MeasureTo).
    void AttachUnmeasured()
    {
        std::int32_t* positions = quire_open_block_positions(d, block, &positions_ref, &types_ref,
                                                             &own_progress, &progress);
        AttachMeasured(positions, reinterpret_cast<std::uint16_t*>(quire_memory_data(types_ref)));
    }
    // Measures the positions opened unmeasured to at least the byte.
    void MeasureTo(std::int32_t count)
    {
        quire_measure_block_to(d, block, b.positions_base, b.types_base, *progress, count);
    }
    // The bytes measured of those opened unmeasured.
    std::int32_t Measured() const
    {
        return progress && progress->measured >= 0 ? progress->measured : length;
    }
    // Lets go of what Open and Attach took.
    void Close()
    {
        quire_finish_builder(d, &b);
        quire_prepare_style_walk(d, 0, nullptr, true);
        quire_unlock_memory(block->text);
        quire_unlock_memory(b.lines_ref);
        quire_dispose_memory(b.specials_ref);
        quire_unlock_memory(positions_ref);
        quire_unlock_memory(types_ref);
        quire_release_positions(d, positions_ref);
    }

    void AttachMeasured(std::int32_t* positions, std::uint16_t* types)
    {
        b.piece = static_cast<quire_line_piece*>(quire_lock_memory(b.lines_ref));
        b.piece->start = 0;
        b.positions_base = positions;
        b.types_base = types;
        b.specials_ref =
            quire_new_memory(d->globals->memory_globals, sizeof(quire_special_record), 1, 16, true);
        quire_set_memory_purge(b.specials_ref, 255, false);
    }

    void LineStep(quire_rect* bounds)
    {
        const std::int32_t start = b.piece->start;
        const std::int32_t end = Measured();
        // The doc info's line-measure limit, when set, caps the bytes offered.
        const std::int32_t limit = d->doc_info.f15;
        b.avail = limit > 0 ? std::min(limit, end - start) : end - start;
        if (d->hooks.builder_notice)
            d->hooks.builder_notice(d->self, &b, 1);
        quire_walk_to(&walker, block->start + start);
        b.positions = b.positions_base + start;
        b.types = b.types_base + start;
        b.saved_page_no = b.page_no;
        d->hooks.build_line(d->self, &b);
        while (d->hooks.place_line && !d->hooks.place_line(d->self, &b)) {
            quire_rewind_line(d, &b);
            quire_walk_to(&walker, block->start + start);
            d->hooks.build_line(d->self, &b);
        }
        ++d->lines_placed;
        NextLine(bounds);
    }

    // Past the line just placed, to the position of the next.
    void NextLine(quire_rect* bounds)
    {
        Union(bounds, b.line_rect);
        quire_next_line_position(d, &b);
        const std::int32_t next = PieceIndexOf(&b, b.piece) + b.piece_count;
        EnsurePieceRoom(&b, next);
        b.piece += b.piece_count;
        b.reserve = static_cast<std::int16_t>(b.reserve - b.piece_count);
        b.piece->start = static_cast<std::uint16_t>(b.next_start);
        b.line_area_no = b.area_no;
        b.piece_count = 0;
    }

    // Whether the earlier line from start to next (offsets in the block)
    // ends where measuring it now would: by the test set for this block, else
    // by the document's own hook.
    bool LineEndStands(std::int32_t start, std::int32_t next) const
    {
        if (HasOwnLineEndTest())
            return (*gLineEndTest.test)(*block, start, next);
        return d->hooks.line_end_stands(d->self, block, start, next);
    }
    bool HasOwnLineEndTest() const
    {
        return gLineEndTest.test && gLineEndTest.d == d &&
               gLineEndTest.index == static_cast<std::int32_t>(block - LineBuildingTextBlocksOf(d));
    }

    // Moves the earlier line of count pieces (its records in old, the
    // next line starting at next) to the builder's line position, as
    // measuring it there would lay it out; false, with nothing placed, where
    // it must be measured: it would not end where it ended, it leaves the
    // area or meets a forced break there, or it runs right to left.
    bool MoveLine(const quire_line_piece* old, std::int32_t count, std::int32_t next,
                  quire_rect* bounds)
    {
        const std::int32_t start = old[0].start;
        if (next <= start || old[0].area % b.areas_per_page != b.area_no % b.areas_per_page ||
            !LineEndStands(start, next))
            return false;
        quire_walk_to(&walker, block->start + start);
        if (quire_par_direction(d->globals, walker.par) == kQuireRightToLeft)
            return false;
        const quire_rect old_side = AreaOnPage(d, &b, old[0].area);
        const quire_rect side = AreaOnPage(d, &b, b.area_no);
        if (side.right - side.left != old_side.right - old_side.left)
            return false;
        quire_rect old_line = old[0].rect;
        for (std::int32_t i = 1; i < count; ++i)
            Union(&old_line, old[i].rect);
        // The line's rect as the builder measures it: the room within the
        // paragraph's indents, as tall as the line.
        quire_rect line_rect = b.avail_rect;
        quire_apply_indents(&line_rect, &walker, old);
        line_rect.top = b.avail_rect.top;
        line_rect.bottom = line_rect.top + old_line.bottom - old_line.top;

        if (d->hooks.builder_notice)
            d->hooks.builder_notice(d->self, &b, 1);
        const std::int32_t at = PieceIndexOf(&b, b.piece);
        EnsurePieceRoom(&b, at + count);
        std::copy(old, old + count, b.piece);
        for (std::int32_t i = 0; i < count; ++i)
            b.piece[i].flags |= kQuirePieceValid;
        OffsetPieces(b.piece, count, side.left - old_side.left, line_rect.top - old_line.top,
                     b.area_no);
        b.saved_page_no = b.page_no;
        b.positions = b.positions_base + start;
        b.types = b.types_base + start;
        b.piece_count = count;
        b.line_rect = line_rect;
        b.next_start = static_cast<std::int16_t>(next);
        b.used = next - start;
        b.slack = line_rect.right - b.piece[count - 1].rect.right;
        b.prev_state = b.state;
        b.state = b.piece[count - 1].flags;
        // A place-line hook of the caller's own may place this line
        // otherwise: it is measured and offered to the hook.
        const bool own_placement = d->hooks.place_line != quire_default_place_line;
        if ((own_placement && !d->hooks.placement_is_move(d->self, &b)) ||
            !quire_moved_line_stays(d, &b)) {
            b.state = b.prev_state;
            b.piece_count = 0;
            b.piece->start = static_cast<std::uint16_t>(start);
            return false;
        }
        ++d->lines_placed;
        NextLine(bounds);
        return true;
    }
};

// Where a build may stop: the lines placed on each page since the build's
// first page. The stop is reached once the page being placed lies the
// pages given past the first and holds the lines given.
struct StopCount
{
    std::int32_t first_page = -1;
    std::int32_t page_now = -1;
    std::int32_t on_page = 0;

    bool Reached(std::int32_t page, std::int32_t pages, std::int32_t lines)
    {
        if (first_page < 0)
            first_page = page;
        if (page != page_now) {
            page_now = page;
            on_page = 0;
        }
        return page >= first_page + pages && on_page >= lines;
    }
};

// The record that stands for the lines a stopped build left unbuilt: a line
// start, not valid, of less than no height (no built line has that).
bool IsUnbuiltRest(const quire_line_piece& piece)
{
    return piece.flags != kQuirePieceTerminator && (piece.flags & kQuirePieceLineStart) &&
           !(piece.flags & kQuirePieceValid) && piece.rect.bottom < piece.rect.top;
}

// The lines from the builder's line on are left unbuilt: one record stands
// for them, with the block's terminator after it. The block's last line is
// left as it was, so that the blocks after it are not marked to move before
// the rest is placed.
void LeaveUnbuiltRest(BlockBuild& build)
{
    quire_line_builder& b = build.b;
    const std::int32_t at = PieceIndexOf(&b, b.piece);
    EnsurePieceRoom(&b, at + 1);
    quire_line_piece* all = PiecesOf(b.lines_ref);
    const quire_rect& room = b.avail_rect;
    all[at] = {all[at].start,
               0,
               0,
               static_cast<std::uint16_t>(kQuirePieceLineStart | kQuirePieceLineEnd),
               b.area_no,
               {room.top, room.left, room.top - 1, room.left}};
    all[at + 1] = {
        static_cast<std::uint16_t>(build.length), 0, 0, kQuirePieceTerminator, b.area_no, {}};
    quire_unlock_memory(b.lines_ref);
    quire_set_memory_count(b.lines_ref, at + 2);
    quire_lock_memory(b.lines_ref);
    b.piece = PiecesOf(b.lines_ref) + at;
}

std::int32_t BuildEmpty(BlockBuild& build, quire_change_record* change, bool hidden)
{
    quire_document* d = build.d;
    quire_text_block* block = build.block;
    quire_line_builder& b = build.b;
    quire_init_builder(d, &b);
    quire_line_piece* piece = b.piece;
    piece->flags = 0x8E00;
    piece->start = 0;
    piece->area = b.area_no;
    quire_rect avail = b.avail_rect;
    quire_walk_to(&build.walker, block->start);
    quire_apply_indents(&avail, &build.walker, piece);
    const quire_style_info* style = build.walker.style;
    piece->rect = {avail.top, avail.left,
                   avail.top + style->ascent + style->descent + style->leading, avail.left};
    piece->baseline = static_cast<std::int16_t>(style->descent + style->leading);
    block->bounds = piece->rect;
    EnsurePieceRoom(&b, 1);
    piece = b.piece;
    piece[1] = {0, 0, 0, kQuirePieceTerminator, 0, piece->rect};
    if (d->hooks.builder_notice)
        d->hooks.builder_notice(d->self, &b, 1);
    b.piece_count = 1;
    b.line_rect = piece->rect;
    if (d->hooks.adjust_line)
        d->hooks.adjust_line(d->self, &b, piece, 1, &avail, build.walker.par);
    if (quire_par_direction(d->globals, build.walker.par) == kQuireRightToLeft) {
        quire_rect page{};
        quire_get_shape_bounds(d->page_area, &page);
        quire_mirror_lines(&page, piece, 1);
        quire_mirror_rect(&page, &b.line_rect);
    }
    quire_adjust_line_sides(piece, d, &b);
    block->last_line = *piece;
    if (hidden) {
        block->bounds.bottom = block->bounds.top;
        block->bounds.right = block->bounds.left;
        block->last_line.rect.bottom = block->last_line.rect.top;
        block->last_line.rect.right = block->last_line.rect.left;
        block->flags |= kQuireBlockShowsNothing;
        piece->flags = 0x0E02;
        if (change)
            change->end = d->text_size;
    }
    quire_unlock_memory(b.lines_ref);
    quire_set_memory_count(b.lines_ref, 2);
    quire_lock_memory(b.lines_ref);
    return kQuireBlockEmpty;
}

std::int32_t BuildFull(BlockBuild& build, quire_change_record* change)
{
    quire_document* d = build.d;
    quire_text_block* block = build.block;
    quire_line_builder& b = build.b;
    if (change) {
        change->first = block->start;
        change->end = d->text_size;
    }
    block->bounds = {};
    quire_init_builder(d, &b);
    StartNewAreaIfDue(d, &b);
    block->flags &= static_cast<std::uint16_t>(~kQuireBlockNoRoomFlag);
    if (!b.repeat && b.area_no == b.last_area_no && b.avail_rect.top > b.saved_last_bottom &&
        !(d->doc_info.flags & kNoRoomKeepsLines)) {
        // Below the last area: one marker line under the page area.
        quire_rect page{};
        quire_get_shape_bounds(d->page_area, &page);
        quire_line_piece* piece = b.piece;
        *piece = {};
        piece->flags = 0x8C00;
        piece->area = b.area_no;
        piece->rect = {page.bottom + 1, page.left, page.bottom + 2, page.right};
        block->bounds = piece->rect;
        EnsurePieceRoom(&b, 1);
        b.piece[1] = {static_cast<std::uint16_t>(build.length),
                      0,
                      0,
                      kQuirePieceTerminator,
                      0,
                      b.piece->rect};
        block->last_line = *b.piece;
        block->flags |= kQuireBlockNoRoomFlag;
        quire_unlock_memory(b.lines_ref);
        quire_set_memory_count(b.lines_ref, 2);
        b.piece = static_cast<quire_line_piece*>(quire_lock_memory(b.lines_ref));
        return kQuireBlockNoRoom;
    }
    // Where the after-build hook places the lines page by page, the build
    // places only what its first look reads: the lines after a break the
    // hook forces would otherwise be placed twice.
    std::int32_t stop_pages = 0;
    std::int32_t stop_lines = 0;
    const bool may_stop = d->hooks.full_build_stop && b.repeat && b.areas_per_page > 0 &&
                          d->hooks.full_build_stop(d->self, block, &stop_pages, &stop_lines);
    StopCount count;
    while (b.piece->start < build.length) {
        if (may_stop) {
            if (count.Reached(b.area_no / b.areas_per_page, stop_pages, stop_lines)) {
                LeaveUnbuiltRest(build);
                return kQuireBlockFull;
            }
            ++count.on_page;
        }
        build.LineStep(&block->bounds);
    }
    quire_close_block_lines(d, &b);
    return kQuireBlockFull;
}

// The old lines, from the builder's line on, stand as they stood: copied
// in, with the block's terminator after them.
void KeepOldLines(BlockBuild& build, const quire_line_piece* old, std::int32_t count)
{
    quire_line_builder& b = build.b;
    quire_text_block* block = build.block;
    const std::int32_t at = PieceIndexOf(&b, b.piece);
    EnsurePieceRoom(&b, at + count);
    std::copy(old, old + count, b.piece);
    quire_line_piece* all = PiecesOf(b.lines_ref);
    const std::int32_t total = at + count;
    all[total] = {static_cast<std::uint16_t>(build.length), 0, 0, kQuirePieceTerminator, 0, {}};
    for (std::int32_t i = at; i < total; ++i)
        Union(&block->bounds, all[i].rect);
    std::int32_t last = total - 1;
    while (last > 0 && (all[last].flags & kQuirePieceHidden))
        --last;
    // Kept unbuilt lines leave the last line as it was, as LeaveUnbuiltRest.
    if (!IsUnbuiltRest(all[last]))
        block->last_line = all[last];
    quire_unlock_memory(b.lines_ref);
    quire_set_memory_count(b.lines_ref, total + 1);
    quire_lock_memory(b.lines_ref);
    b.piece = PiecesOf(b.lines_ref) + at;
}

// The old line at scan, about to be placed again after the stale lines,
// began its page, and the line before it, just placed, ends on that line's
// old page: kept at its old page's top, it and the old lines after it would
// stand as they stood. Not where any of them is stale.
bool KeepsPageStart(const BlockBuild& build, const quire_line_piece* old, std::int32_t old_count,
                    std::int32_t scan, std::int32_t old_stale_line)
{
    const quire_line_builder& b = build.b;
    if (scan <= old_stale_line || scan < 1 || scan >= old_count ||
        old[scan].start != b.piece->start || old[scan].flags == kQuirePieceTerminator ||
        (old[scan].flags & kQuireLineFirst) != kQuireLineFirst || IsUnbuiltRest(old[scan]) ||
        b.piece == PiecesOf(b.lines_ref))
        return false;
    const std::int32_t page = old[scan].area / b.areas_per_page;
    const std::int32_t page_before = old[scan - 1].area / b.areas_per_page;
    if (page == page_before || old[scan].area % b.areas_per_page != 0 ||
        b.piece[-1].area != old[scan - 1].area)
        return false;
    for (std::int32_t i = scan; i < old_count && old[i].flags != kQuirePieceTerminator; ++i)
        if (!(old[i].flags & kQuirePieceValid) && !IsUnbuiltRest(old[i]))
            return false;
    return true;
}

// The old lines from the one at scan on may be left where they stood for a
// later build to move: it starts where the builder's line does, after the
// stale line, on the area of the line before it, and they all still hold
// their text.
bool LeavesOldLines(const quire_line_piece* old, std::int32_t old_count, std::int32_t scan,
                    std::int32_t old_stale_line, std::int32_t start)
{
    if (scan <= old_stale_line || scan >= old_count || old[scan].start != start ||
        !(old[scan].flags & kQuirePieceLineStart) || old[scan - 1].area != old[scan].area)
        return false;
    for (std::int32_t i = scan; i < old_count && old[i].flags != kQuirePieceTerminator; ++i)
        if (!(old[i].flags & kQuirePieceValid) || IsUnbuiltRest(old[i]))
            return false;
    return true;
}

std::int32_t BuildIncremental(BlockBuild& build, quire_change_record* change)
{
    quire_document* d = build.d;
    quire_text_block* block = build.block;
    quire_line_builder& b = build.b;
    block->flags &= static_cast<std::uint16_t>(~kQuireBlockNoRoomFlag);
    block->bounds = {};
    quire_line_piece* pieces = PiecesOf(b.lines_ref);
    std::int32_t stale = 0;
    while (pieces[stale].flags != kQuirePieceTerminator && (pieces[stale].flags & kQuirePieceValid))
        ++stale;
    // From the start of the line that holds the first stale piece.
    std::int32_t line = stale;
    while (line > 0 && !(pieces[line].flags & kQuirePieceLineStart))
        --line;
    // An edit's build measures the line before the stale one again (below),
    // and places it as it falls. Where that line opened its area after a
    // line that ends at a split an earlier pass of the after-build hook made
    // at the area's foot (an end the document's hook no longer lets stand),
    // it would fall up under the split; so the split line is measured again
    // too, and the line between taken as stale: the lines from it fall as
    // they fall, and the hook answers again for the break they meet rather
    // than meeting the old split and making another after it. Not in a
    // build the hook itself asks for, which keeps the splits it finds
    // standing.
    constexpr std::uint16_t kHardEnd = kQuirePieceParEnd | kQuirePieceSoftEnd;
    const auto start_of_line_before = [pieces](std::int32_t at) {
        std::int32_t before = at - 1;
        while (before > 0 && !(pieces[before].flags & kQuirePieceLineStart))
            --before;
        return before;
    };
    if (line > 0 && pieces[stale].flags != kQuirePieceTerminator &&
        !(pieces[line - 1].flags & kHardEnd) && d->hooks.line_end_stands &&
        !build.HasOwnLineEndTest() && d->forced_break == 0 && !gLeftLines.placing_all &&
        !IsUnbuiltRest(pieces[stale])) {
        const std::int32_t before = start_of_line_before(line);
        const std::int32_t split = before > 0 ? start_of_line_before(before) : 0;
        if (before > 0 && !(pieces[before - 1].flags & kHardEnd) &&
            pieces[before].area != pieces[split].area &&
            !build.LineEndStands(pieces[split].start, pieces[before].start)) {
            for (std::int32_t i = before; i < line; ++i)
                pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
            stale = before;
            line = before;
        }
    }
    // And from the line before, unless a paragraph or line break ends it:
    // text taken from the stale line, or a break put into its first word, may
    // let words go back up onto it.
    const std::int32_t stale_line = line;
    const std::int32_t stale_start = pieces[stale_line].start;
    if (line > 0 && pieces[stale].flags != kQuirePieceTerminator &&
        !(pieces[line - 1].flags & (kQuirePieceParEnd | kQuirePieceSoftEnd))) {
        --line;
        while (line > 0 && !(pieces[line].flags & kQuirePieceLineStart))
            --line;
    }
    for (std::int32_t i = 0; i < line; ++i)
        Union(&block->bounds, pieces[i].rect);

    // The old lines from the restart on, to tell when a new line lands where
    // an old one was.
    std::int32_t old_count = line;
    while (pieces[old_count].flags != kQuirePieceTerminator)
        ++old_count;
    old_count -= line;
    quire_memory_ref old_ref = quire_new_memory(d->globals->memory_globals,
                                                sizeof(quire_line_piece), old_count, 16, false);
    auto* old = static_cast<quire_line_piece*>(quire_lock_memory(old_ref));
    std::copy(pieces + line, pieces + line + old_count, old);

    b.piece = pieces + line;
    std::int32_t line_start = b.piece->start;
    // Where the lines told of start: the line before counts only if it changed.
    std::int32_t told_line = line;
    bool line_before = line != stale_line;
    quire_init_builder(d, &b);
    // Every line still valid (a block cut where a line ends): nothing starts.
    if (line_start < build.length)
        StartNewAreaIfDue(d, &b);
    // The old lines after the stale one whose ends the block's line-end
    // test lets stand are moved to where they fall, not measured: lines of
    // one width on pages of one shape, placed as the engine places them
    // (a place-line hook of the caller's own tells where it would not).
    // Without a test set for the block, the document's hook may stand in
    // for one: an edit that adds or takes away a line then moves the lines
    // after it rather than measuring the rest of the block again.
    const bool own_test = build.HasOwnLineEndTest();
    const bool movable =
        (own_test || d->hooks.line_end_stands) &&
        (d->hooks.place_line == quire_default_place_line || d->hooks.placement_is_move) &&
        b.repeat && b.areas_per_page > 0 && !b.areas_touch &&
        quire_is_empty_shape(d->exclude_area) && !(quire_get_shape_layout(d->page_area) & 0x12);
    const std::int32_t old_stale_line = stale_line - line;
    // Under a stop, the page of the first line placed, the page of the line
    // being placed and the lines placed on it so far.
    const bool may_stop =
        movable && own_test && gBuildStop.d == d && gBuildStop.index == gLineEndTest.index;
    if (may_stop)
        gBuildStop.stopped_at = -1;
    // Where the after-build hook places a block's lines page by page, it
    // answers again for every page start from the change's page on: an old
    // line that began its page, met with the line before it placed on that
    // line's old page, keeps its page start, and the old lines from it on
    // stand as they stood (the hook places them again where its answer
    // differs). Without it, a page start the hook had set is lost at the
    // first build, and every later line of the block is placed again.
    std::int32_t hook_pages = 0;
    std::int32_t hook_lines = 0;
    const bool keeps_page_starts =
        movable && !own_test && d->forced_break == 0 && d->hooks.full_build_stop &&
        d->hooks.full_build_stop(d->self, block, &hook_pages, &hook_lines);
    // That hook also places the lines after a page start that moved page by
    // page as its rules read them, and would place them all again: the build
    // places them only through the first lines of the page after its own,
    // and leaves the old lines after them where they stood for the hook.
    const bool leaves_lines = keeps_page_starts && !gLeftLines.placing_all;
    if (leaves_lines)
        gLeftLines = {};
    StopCount hook_count;
    StopCount count;
    std::int32_t first_changed = -1;
    std::int32_t lines = 0;
    std::int32_t built_pieces = 0;
    std::int32_t scan = 0;
    bool stopped = false;
    while (b.piece->start < build.length) {
        const std::int32_t start = b.piece->start;
        const std::int32_t top = b.avail_rect.top;
        while (scan < old_count && old[scan].start < start)
            ++scan;
        if (may_stop) {
            const bool far =
                count.Reached(b.area_no / b.areas_per_page, gBuildStop.pages, gBuildStop.lines);
            // Far enough: the old lines from a line that starts here on are
            // kept as they stood, for a later build to place. Not from one
            // that began its area, which may have lost its space above there:
            // the later build can no longer tell, since the line before it is
            // placed anew.
            if (far && scan > old_stale_line && scan < old_count && old[scan].start == start &&
                (old[scan].flags & kQuirePieceLineStart) && old[scan - 1].area == old[scan].area) {
                KeepOldLines(build, old + scan, old_count - scan);
                gBuildStop.stopped_at = start;
                stopped = true;
                break;
            }
            // Past the old lines (a stop left the rest unbuilt): the rest is
            // left unbuilt again from here.
            if (far && scan >= old_count) {
                LeaveUnbuiltRest(build);
                gBuildStop.stopped_at = start;
                stopped = true;
                break;
            }
            ++count.on_page;
        }
        if (leaves_lines) {
            if (hook_count.Reached(b.area_no / b.areas_per_page, hook_pages, hook_lines) &&
                LeavesOldLines(old, old_count, scan, old_stale_line, start)) {
                KeepOldLines(build, old + scan, old_count - scan);
                gLeftLines = {d, static_cast<std::int32_t>(block - LineBuildingTextBlocksOf(d)),
                              start};
                stopped = true;
                break;
            }
            ++hook_count.on_page;
        }
        const bool page_start =
            keeps_page_starts && KeepsPageStart(build, old, old_count, scan, old_stale_line);
        const std::int32_t first_piece = PieceIndexOf(&b, b.piece);
        const bool same_old = scan < old_count && old[scan].start == start &&
                              (old[scan].flags & kQuireLineFirst) == kQuireLineFirst &&
                              old[scan].rect.top == top;
        if (first_changed < 0 && !same_old)
            first_changed = start;
        // A line that began its area may have lost its space above there.
        bool moved = false;
        if (movable && scan > old_stale_line && scan < old_count && old[scan].start == start &&
            (old[scan].flags & kQuirePieceLineStart) && old[scan - 1].area == old[scan].area &&
            !IsUnbuiltRest(old[scan])) {
            std::int32_t count = 1;
            while (scan + count < old_count && !(old[scan + count].flags & kQuirePieceLineStart))
                ++count;
            const std::int32_t next =
                scan + count < old_count ? old[scan + count].start : build.length;
            // Under the document's hook only lines the edits left valid are
            // moved: one whose text or format changed is measured.
            const bool valid =
                std::all_of(old + scan, old + scan + count, [](const quire_line_piece& piece) {
                    return (piece.flags & kQuirePieceValid) != 0;
                });
            if (own_test || valid)
                moved = build.MoveLine(old + scan, count, next, &block->bounds);
        }
        if (!moved)
            build.LineStep(&block->bounds);
        if (page_start && PiecesOf(b.lines_ref)[first_piece].area == old[scan - 1].area) {
            // Placed as it falls, the line stays on the page before: the old
            // page start is kept, and the lines from it stand as they stood.
            b.piece = PiecesOf(b.lines_ref) + first_piece;
            KeepOldLines(build, old + scan, old_count - scan);
            stopped = true;
            break;
        }
        const std::int32_t next = b.piece->start;
        if (line_before && first_changed < 0 && next == stale_start) {
            // The line before stands as it stood.
            line_start = stale_start;
            told_line = PieceIndexOf(&b, b.piece);
        } else {
            if (line_before && first_changed < 0)
                first_changed = start;
            ++lines;
        }
        line_before = false;
        std::int32_t k = scan;
        while (k < old_count && old[k].start < next)
            ++k;
        if (k < old_count && (old[k].flags & kQuireLineFirst) == kQuireLineFirst &&
            old[k].flags != kQuirePieceTerminator && old[k].start == next &&
            old[k].area == b.area_no && old[k].rect.top == b.avail_rect.top) {
            KeepOldLines(build, old + k, old_count - k);
            stopped = true;
            break;
        }
    }
    quire_unlock_memory(old_ref);
    quire_dispose_memory(old_ref);
    if (!stopped)
        quire_close_block_lines(d, &b);
    built_pieces = PieceIndexOf(&b, b.piece) - told_line;
    if (lines == 1 && change) {
        const quire_line_piece* all = PiecesOf(b.lines_ref);
        for (std::int32_t i = told_line; i < told_line + built_pieces; ++i)
            if (all[i].flags & kQuirePieceTabEnd)
                change->flags |= 0x80;
    }
    if (change) {
        change->first =
            block->start + std::min(first_changed < 0 ? line_start : first_changed, line_start);
        change->end = block->start + b.piece->start;
        change->lines = static_cast<std::int16_t>(lines);
        change->pieces = static_cast<std::int16_t>(built_pieces);
    }
    return kQuireBlockIncremental;
}

// A block marked to move with lines to measure again, whose line before
// stands as it stood when its lines were placed (a build of the block before
// moved that line and placed it back): built whole, as BuildFull and the
// after-build hook would build it, but its old lines that fall again where
// they stood are taken as they stood rather than measured and placed again
// page by page, and an old page start stays one. Only the lines to measure
// again and the page starts are measured. False, with the block's lines to
// be built afresh, where any line lands elsewhere than it stood.
bool BuildsInPlace(quire_document* d, const quire_text_block* block)
{
    if (block->start <= 0 || !(block->flags & kQuireBlockBuilt) ||
        !(block->flags & kQuireBlockMove) || d->forced_break != 0 ||
        !StandsAsPlacedAfter(LineBefore(d, block), block->placed_after))
        return false;
    const auto index = static_cast<std::int32_t>(block - LineBuildingTextBlocksOf(d));
    if ((gLineEndTest.d == d && gLineEndTest.index == index) ||
        (gBuildStop.d == d && gBuildStop.index == index))
        return false;
    // Lines of one width on pages of one shape, placed as the engine places
    // them, on pages the after-build hook lays out by its rules.
    const std::int32_t layout = quire_get_shape_layout(d->page_area);
    std::int32_t pages = 0;
    std::int32_t lines = 0;
    return (d->doc_info.flags & 3) != 0 && quire_get_memory_count(d->page_area) > 1 &&
           !(layout & 0x12) && quire_is_empty_shape(d->exclude_area) && d->hooks.line_end_stands &&
           (d->hooks.place_line == quire_default_place_line || d->hooks.placement_is_move) &&
           d->hooks.full_build_stop && d->hooks.full_build_stop(d->self, block, &pages, &lines);
}

bool BuildFullInPlace(BlockBuild& build)
{
    quire_document* d = build.d;
    quire_text_block* block = build.block;
    quire_line_builder& b = build.b;
    const quire_line_piece* pieces = PiecesOf(b.lines_ref);
    std::int32_t old_count = 0;
    while (pieces[old_count].flags != kQuirePieceTerminator) {
        if (IsUnbuiltRest(pieces[old_count]))
            return false;
        ++old_count;
    }
    if (old_count == 0)
        return false;
    std::vector<quire_line_piece> old(pieces, pieces + old_count);
    block->bounds = {};
    quire_init_builder(d, &b);
    StartNewAreaIfDue(d, &b);
    block->flags &= static_cast<std::uint16_t>(~kQuireBlockNoRoomFlag);
    const std::int32_t per_page = b.areas_per_page;
    std::int32_t scan = 0;
    while (b.piece->start < build.length) {
        const std::int32_t start = b.piece->start;
        while (scan < old_count && old[scan].start < start)
            ++scan;
        if (scan >= old_count || old[scan].start != start ||
            !(old[scan].flags & kQuirePieceLineStart))
            return false;
        std::int32_t count = 1;
        while (scan + count < old_count && !(old[scan + count].flags & kQuirePieceLineStart))
            ++count;
        const std::int32_t next = scan + count < old_count ? old[scan + count].start : build.length;
        const bool began_area = scan == 0 || old[scan - 1].area != old[scan].area;
        const bool valid = std::all_of(
            old.begin() + scan, old.begin() + scan + count,
            [](const quire_line_piece& piece) { return (piece.flags & kQuirePieceValid) != 0; });
        const std::int32_t first_piece = PieceIndexOf(&b, b.piece);
        bool moved = false;
        if (valid && !began_area && old[scan].area == b.area_no &&
            old[scan].rect.top == b.avail_rect.top)
            moved = build.MoveLine(old.data() + scan, count, next, &block->bounds);
        if (!moved) {
            // An old page start, met with the line before it placed on its old
            // page: sent to its page's top again, as the hook had sent it.
            const std::int32_t area_before =
                scan > 0 ? old[scan - 1].area : block->placed_after.area;
            const bool opens_page = began_area && old[scan].area % per_page == 0 &&
                                    area_before / per_page != old[scan].area / per_page &&
                                    b.line_area_no == area_before;
            if (opens_page)
                d->forced_break = block->start + start;
            build.LineStep(&block->bounds);
            d->forced_break = 0;
        }
        const quire_line_piece& placed = PiecesOf(b.lines_ref)[first_piece];
        if (b.piece->start != next || placed.area != old[scan].area ||
            placed.rect.top != old[scan].rect.top)
            return false;
    }
    quire_close_block_lines(d, &b);
    block->bounds = {};
    for (const quire_line_piece* piece = PiecesOf(b.lines_ref);
         piece->flags != kQuirePieceTerminator; ++piece)
        Union(&block->bounds, piece->rect);
    return true;
}

std::int32_t BuildBlock(quire_document* d, quire_text_block* block, quire_change_record* change)
{
    ++d->blocks_laid_out;
    KeepLinesBefore(d, block);
    if (block->flags & kQuireBlockFromScratch)
        block->flags = static_cast<std::uint16_t>((block->flags & ~kQuireBlockFromScratch) |
                                                  kQuireBlockRebuild);
    if (change)
        *change = {};
    BlockBuild build{d, block};
    build.Open();
    quire_line_builder& b = build.b;
    if (quire_get_memory_count(b.lines_ref) < 2) {
        quire_set_memory_count(b.lines_ref, 2);
        PiecesOf(b.lines_ref)[0] = {};
        PiecesOf(b.lines_ref)[1] = {0, 0, 0, kQuirePieceTerminator, 0, {}};
    }
    build.Attach();

    std::int32_t result;
    // Built again in part without a change record, the block still tells
    // the after-build hook which lines were built.
    quire_change_record built{};
    const bool hidden = build.length > 0 && AllHidden(d, block);
    bool in_place = false;
    if (build.length == 0 || hidden)
        result = BuildEmpty(build, change, hidden);
    else if ((block->flags & kQuireBlockBuilt) && !(block->flags & kQuireBlockMove))
        result = BuildIncremental(build, change ? change : &built);
    else if (BuildsInPlace(d, block) && BuildFullInPlace(build)) {
        if (change)
            *change = {0, block->start, d->text_size, 0, 0};
        result = kQuireBlockFull;
        in_place = true;
    } else {
        if (b.spans_ref) {
            // A line landed elsewhere: built afresh from the block's start.
            b.spans_ref = quire_dispose_memory_or_null(b.spans_ref);
            b.piece = PiecesOf(b.lines_ref);
            b.piece->start = 0;
            b.piece_count = 0;
        }
        result = BuildFull(build, change);
    }

    build.Close();
    block->flags =
        static_cast<std::uint16_t>((block->flags & kQuireBlockBuiltMask) | kQuireBlockBuilt);
    block->placed_after = LineBefore(d, block);
    if (d->hooks.block_built) {
        const quire_change_record* told = change;
        if (!told && result == kQuireBlockIncremental)
            told = &built;
        // Lines built in place stand where the hook's rules left them: it
        // has no line to examine again.
        const std::int32_t first = in_place ? block->end : told ? told->first : block->start;
        const std::int32_t end = in_place ? block->end : told ? told->end : block->end;
        try {
            d->hooks.block_built(d->self, block, change, first, end, result);
        } catch (...) {
            gLeftLines = {};
            throw;
        }
    }
    const auto index = static_cast<std::int32_t>(block - LineBuildingTextBlocksOf(d));
    if (gLeftLines.d == d && gLeftLines.index == index) {
        const LeftLines left = gLeftLines;
        gLeftLines = {};
        if (!left.taken) {
            // No hook placed the lines the build left: placed here, as they
            // fall.
            auto* pieces = PiecesOf(block->lines);
            for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i)
                if (pieces[i].start >= left.from)
                    pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
            block->flags |= kQuireBlockRebuild;
            gLeftLines.placing_all = true;
            try {
                BuildBlock(d, block, nullptr);
            } catch (...) {
                gLeftLines = {};
                throw;
            }
            gLeftLines = {};
        }
    }
    if (result == kQuireBlockFull && quire_unbuilt_lines_from(*block) >= 0) {
        // The hook left lines of a stopped build unbuilt: built here, as they
        // fall, with no stop or line-end test of an enclosing build.
        const LineEndTest test = gLineEndTest;
        const BuildStop stop = gBuildStop;
        gLineEndTest = {};
        gBuildStop = {};
        block->flags |= kQuireBlockRebuild;
        try {
            BuildBlock(d, block, nullptr);
        } catch (...) {
            gLineEndTest = test;
            gBuildStop = stop;
            throw;
        }
        gLineEndTest = test;
        gBuildStop = stop;
    }
    if (d->attributes & kRecountAfterBuild)
        quire_count_block_lines(d, static_cast<std::int32_t>(block - LineBuildingTextBlocksOf(d)));
    block->load_flags &= static_cast<std::uint16_t>(~kQuireLinesBuilding);
    return result;
}

void Estimate(quire_document* d, std::int32_t index, std::int32_t height)
{
    quire_text_block* blocks = LineBuildingTextBlocksOf(d);
    quire_text_block& block = blocks[index];
    if (!(block.flags & kQuireBlockRecount))
        return;
    quire_count_block_lines(d, index);
    quire_rect page{};
    quire_get_shape_bounds(d->page_area, &page);
    const std::int32_t top = index > 0 ? blocks[index - 1].bounds.bottom : block.bounds.top;
    block.bounds = {top, page.left, top + block.par_count * height, page.right};
    block.last_line = {};
    block.last_line.flags = kQuirePieceParEnd;
    block.last_line.rect = {block.bounds.bottom - height, page.left, block.bounds.bottom,
                            page.right};
}

} // namespace

quire_line_piece* quire_append_piece(quire_line_builder* builder)
{
    const std::int32_t index = PieceIndexOf(builder, builder->piece) + builder->piece_count;
    EnsurePieceRoom(builder, index);
    --builder->reserve;
    quire_line_piece* piece = PiecesOf(builder->lines_ref) + index;
    *piece = {};
    return piece;
}

void quire_init_builder(quire_document* d, quire_line_builder* b)
{
    const auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area));
    const std::int32_t count = quire_get_memory_count(d->page_area);
    b->areas_touch = static_cast<std::int16_t>(quire_get_shape_layout(d->page_area) & 0x10);
    b->repeat = (d->doc_info.flags & 3) != 0;
    b->first_area = const_cast<quire_rect*>(rects) + 1;
    b->areas_per_page = count - 1;
    b->last_area_no = count - 2;
    b->saved_last_bottom = rects[count - 1].bottom;
    if (!b->repeat) {
        b->areas_per_page = 0;
        // Without repeating pages the last area has no bottom for the build.
        const_cast<quire_rect*>(rects)[count - 1].bottom =
            kFarBottom - rects[count - 1].bottom + rects[0].top;
    }

    quire_text_block* block = b->block;
    const quire_line_piece* pieces = PiecesOf(b->lines_ref);
    std::int32_t before = PieceIndexOf(b, b->piece) - 1;
    while (before > 0 && (pieces[before].flags & kQuirePieceHidden))
        --before;
    bool text_start = false;
    if (before >= 0) {
        b->state = pieces[before].flags;
        b->area_no = pieces[before].area;
        b->start_rect = pieces[before].rect;
    } else if (block->start == 0) {
        b->area_no = 0;
        b->state = kQuireTextStartState;
        b->start_rect = *b->first_area;
        text_start = true;
    } else {
        const quire_text_block* blocks = LineBuildingTextBlocksOf(d);
        std::int32_t index = static_cast<std::int32_t>(block - blocks) - 1;
        while (index > 0 && (blocks[index].flags & kQuireBlockShowsNothing))
            --index;
        b->state = blocks[index].last_line.flags;
        b->area_no = blocks[index].last_line.area;
        b->start_rect = blocks[index].last_line.rect;
    }
    b->line_area_no = b->area_no;
    b->page_no = -1;
    quire_set_current_area(d, b);
    const bool skipped = !quire_skip_narrow_areas(d, b);
    b->line_area_no = b->area_no;

    std::int32_t top = (b->state & kQuirePieceContinues) ? b->start_rect.top : b->start_rect.bottom;
    quire_load_area_rect(b, d, false);
    if (text_start || skipped)
        top = b->avail_rect.top;
    if (text_start)
        top += b->page_insets.top;
    b->avail_rect.top = top;
    b->avail_rect.bottom -= b->page_insets.bottom;
    if ((b->state & kQuirePieceContinues) || !(b->state & kQuirePieceLineEnd))
        b->avail_rect.left = b->start_rect.right;
    b->spans_ref = quire_new_memory(d->globals->memory_globals, sizeof(quire_rect), 1, 16, true);
    if (b->areas_touch)
        quire_fit_touching_areas(b, d, false);
    if (d->hooks.builder_notice)
        d->hooks.builder_notice(d->self, b, 0);
}

void quire_rewind_line(quire_document* d, quire_line_builder* b)
{
    b->piece->start = static_cast<std::uint16_t>(b->positions - b->positions_base);
    b->page_no = b->saved_page_no;
    b->reserve = static_cast<std::int16_t>(b->reserve + std::max(b->piece_count - 1, 0));
    b->piece_count = 0;
    b->state = b->prev_state;
    const std::int32_t top = b->avail_rect.top;
    const std::int32_t max_left = b->max_left;
    const std::int32_t min_right = b->min_right;
    auto* const line_area = b->line_area;
    quire_load_area_rect(b, d, false);
    // A line fitted across touching areas keeps the area that covers it.
    if (b->line_area_no != b->area_no)
        b->line_area = line_area;
    b->avail_rect.top = top;
    b->avail_rect.bottom -= b->page_insets.bottom;
    b->max_left = max_left;
    b->min_right = min_right;
    b->avail_rect.left = std::max(b->avail_rect.left, b->max_left);
    b->avail_rect.right = std::min(b->avail_rect.right, b->min_right);
}

void quire_close_block_lines(quire_document* d, quire_line_builder* b)
{
    quire_text_block* block = b->block;
    const bool ends_text = block->end >= d->text_size;
    std::int32_t next = PieceIndexOf(b, b->piece);
    quire_line_piece* pieces = PiecesOf(b->lines_ref);
    if (!ends_text && !(b->state & kLineBreakStates) && next > 0) {
        pieces[next - 1].flags |= kQuirePieceContinues;
        block->flags |= kQuireBlockContinuesLine;
    }
    if ((b->state & kLineBreakStates) && ends_text) {
        // The text ends with a break: one empty line follows it.
        const std::int32_t length = block->end - block->start;
        b->piece->start = static_cast<std::uint16_t>(length);
        b->avail = 0;
        b->positions = b->positions_base + length;
        b->types = b->types_base + length;
        quire_walk_to(b->walker, block->start + length);
        d->hooks.build_line(d->self, b);
        quire_adjust_line_sides(b->piece, d, b);
        Union(&block->bounds, b->line_rect);
        next += b->piece_count;
        EnsurePieceRoom(b, next);
        b->piece = PiecesOf(b->lines_ref) + next;
        b->piece_count = 0;
        pieces = PiecesOf(b->lines_ref);
    }
    if (next == 0)
        return;
    quire_line_piece& last = pieces[next - 1];
    last.flags |= kQuirePieceLineEnd;
    pieces[next] = {static_cast<std::uint16_t>(block->end - block->start),
                    0,
                    0,
                    kQuirePieceTerminator,
                    last.area,
                    {last.rect.bottom, last.rect.right, last.rect.bottom, last.rect.right}};
    std::int32_t shown = next - 1;
    while (shown > 0 && (pieces[shown].flags & kQuirePieceHidden))
        --shown;
    block->last_line = pieces[shown];
    const std::int32_t first = static_cast<std::int32_t>(b->piece - pieces);
    quire_unlock_memory(b->lines_ref);
    quire_set_memory_count(b->lines_ref, next + 1);
    b->piece =
        static_cast<quire_line_piece*>(quire_lock_memory(b->lines_ref)) + std::min(first, next);
}

void quire_finish_builder(quire_document* d, quire_line_builder* b)
{
    if (b->first_area) {
        auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area));
        rects[quire_get_memory_count(d->page_area) - 1].bottom = b->saved_last_bottom;
    }
    b->spans_ref = quire_dispose_memory_or_null(b->spans_ref);
    if (d->hooks.builder_notice)
        d->hooks.builder_notice(d->self, b, 2);
}

namespace {

// The sides of an area on its page, without page insets.
quire_rect AreaOnPage(quire_document* d, const quire_line_builder* b, std::int32_t area)
{
    quire_point offset{};
    const std::int32_t index = quire_area_offset(d, area, &offset);
    quire_rect rect = b->first_area[index];
    quire_offset_rect(&rect, offset.h, offset.v);
    return rect;
}

void OffsetPieces(quire_line_piece* piece, std::int32_t count, std::int32_t dh, std::int32_t dv,
                  std::int32_t area)
{
    for (std::int32_t i = 0; i < count; ++i) {
        quire_offset_rect(&piece[i].rect, dh, dv);
        piece[i].area = area;
    }
}

// The space above the paragraph at offset that its first line loses where a
// build sends it on to a new area (none for one that always begins an area).
std::int32_t DroppableSpaceAbove(quire_document* d, std::int32_t offset)
{
    const quire_run run = *quire_find_par_run(d, offset, nullptr);
    quire_unlock_memory(d->par_runs);
    par_info par{};
    quire_get_record(d->par_table, run.index, &par);
    return (par.class_info & kQuireStartsNewArea) ? 0 : par.top_extra;
}

// Places the block's lines again, from the line at first on, without
// measuring: each line keeps its breaks and height and only changes area and
// position. Answers false, with the lines partly moved, when a line cannot
// be moved as it is (it lands in an area of another width, a paragraph's
// first line changes area, or it is taller than an area): the caller then
// builds the block again.
bool PlaceMovedLines(quire_document* d, quire_line_builder* b, quire_change_record* change)
{
    quire_text_block* block = b->block;
    quire_line_piece* pieces = PiecesOf(b->lines_ref);
    const std::int32_t guard = std::max(b->areas_per_page, 1) * 2 + 4;
    std::int32_t first_moved = -1;
    bool first_line = true;
    // The area the line before stood in before the move.
    std::int32_t old_area_before = -1;
    while (b->piece->flags != kQuirePieceTerminator) {
        quire_line_piece* line = b->piece;
        std::int32_t count = 1;
        while (!(line[count - 1].flags & kQuirePieceLineEnd) &&
               line[count].flags != kQuirePieceTerminator)
            ++count;
        const std::int32_t old_area = line->area;
        const bool block_first = first_line;
        const bool began_area = first_line || old_area != old_area_before;
        old_area_before = old_area;
        bool sent_on = false;
        quire_rect old_side = AreaOnPage(d, b, old_area);
        b->piece_count = count;
        b->next_start = static_cast<std::int16_t>(line[count].start);
        b->prev_state = b->state;
        // The line follows the previous one in its area; the placing hook
        // decides whether it stays there.
        if (!first_line) {
            b->area_no = b->line_area_no;
            quire_set_current_area(d, b);
            b->avail_rect.bottom = b->page_offset.v + b->cur_area->bottom - b->page_insets.bottom;
        }
        b->mode = (b->prev_state != kQuireTextStartState &&
                   quire_starts_new_area(b, d, b->prev_state, line->start))
                      ? -3
                      : 1;
        first_line = false;
        // A paragraph's first line with space above to lose lost it where a
        // build sent it on to a new area; a line after the block's first
        // began its area so unless the line before opened that area, or it
        // holds no bytes. It is placed with its space, and loses it again
        // where it is sent on.
        std::int32_t above = 0;
        if ((line->flags & kQuirePieceParStart) && block->start + line->start > 0)
            above = DroppableSpaceAbove(d, block->start + line->start);
        bool began = began_area;
        if (above != 0 && block_first) {
            // The lines before the block's first have moved already: it
            // began its area where it stood at the area's first line.
            quire_line_builder probe = *b;
            probe.area_no = old_area;
            quire_load_area_rect(&probe, d, true);
            began = line->rect.top <= probe.avail_rect.top;
        }
        if (above != 0 && began && b->mode == 1 && line[count].start > line->start)
            for (std::int32_t i = 0; i < count; ++i)
                line[i].rect.bottom += above;
        quire_rect old_line = line->rect;
        for (std::int32_t i = 1; i < count; ++i)
            Union(&old_line, line[i].rect);
        // The empty line after the text's last break is placed as a build
        // places it (quire_close_block_lines): under the line before, without
        // the placing hook, and sent on only where it runs past its area's
        // foot. Through the hook a text that fills its last page to the foot
        // would gain a page a build does not give it.
        const bool closes_text = b->mode == 1 && line[count].flags == kQuirePieceTerminator &&
                                 line[count].start == line->start && block->end >= d->text_size;
        std::int32_t advances = 0;
        for (;;) {
            const quire_rect side = AreaOnPage(d, b, b->area_no);
            if (side.right - side.left != old_side.right - old_side.left)
                return false;
            const std::int32_t dh = side.left - old_side.left;
            const std::int32_t dv = b->avail_rect.top - old_line.top;
            b->line_rect = old_line;
            quire_offset_rect(&b->line_rect, dh, dv);
            OffsetPieces(line, count, dh, dv, b->area_no);
            old_line = b->line_rect;
            old_side = side;
            b->line_area = b->cur_area;
            b->line_area_no = b->area_no;
            b->max_left = side.left;
            b->min_right = side.right;
            if (closes_text) {
                quire_adjust_line_sides(line, d, b);
                break;
            }
            if (!d->hooks.place_line || d->hooks.place_line(d->self, b))
                break;
            // Refused again at the top of a fresh area: taller than an area.
            if (b->mode == 1 && advances > 0)
                return false;
            sent_on = sent_on || b->mode == 1;
            if (++advances > guard || (!b->repeat && b->area_no >= b->last_area_no))
                return false;
            ++b->area_no;
            quire_set_current_area(d, b);
            quire_skip_narrow_areas(d, b);
            b->line_area_no = b->area_no;
            quire_load_area_rect(b, d, true);
            if (b->mode != 1 &&
                (!b->repeat || !b->areas_per_page || (b->prev_state & kQuirePieceColumnBreak) ||
                 b->area_no % b->areas_per_page == 0))
                b->mode = 1;
        }
        // A line of no bytes (the empty last one) is built again where it is
        // sent on, and keeps its space.
        if (above != 0 && sent_on && line[count].start > line->start)
            quire_drop_space_before(b, d, line);
        if (first_moved < 0 && (line->area != old_area || line->rect.top != old_line.top))
            first_moved = block->start + line->start;
        b->state = line[count - 1].flags;
        b->avail_rect.top = b->line_rect.bottom;
        b->piece = line + count;
        ++d->lines_placed;
    }
    b->mode = 0;
    if (change) {
        *change = {0, first_moved < 0 ? block->end : first_moved, d->text_size, -1, -1};
    }
    // Bounds, last line and terminator follow the moved pieces.
    block->bounds = {};
    std::int32_t last = -1;
    std::int32_t n = 0;
    for (; pieces[n].flags != kQuirePieceTerminator; ++n) {
        Union(&block->bounds, pieces[n].rect);
        if (!(pieces[n].flags & kQuirePieceHidden) || last < 0)
            last = n;
    }
    if (n > 0) {
        block->last_line = pieces[last];
        pieces[n].rect = {pieces[n - 1].rect.bottom, pieces[n - 1].rect.right,
                          pieces[n - 1].rect.bottom, pieces[n - 1].rect.right};
        pieces[n].area = pieces[n - 1].area;
    }
    return true;
}

// The line a block follows stands as it stood when the block was placed
// after it: everything of it that placing the block reads. Its offset within
// its own block is not: a key typed before it moves that on by one.
bool StandsAsPlacedAfter(const quire_line_piece& now, const quire_line_piece& placed)
{
    quire_line_piece moved = placed;
    moved.start = now.start;
    return now == moved;
}

// The block's bounds as its lines cover them.
void BoundByLines(quire_text_block* block)
{
    block->bounds = {};
    for (const quire_line_piece* piece = PiecesOf(block->lines);
         piece->flags != kQuirePieceTerminator; ++piece)
        Union(&block->bounds, piece->rect);
}

} // namespace

void quire_move_block_lines(quire_document* d, quire_text_block* block, std::int32_t first,
                            quire_change_record* change)
{
    const quire_line_piece before = LineBefore(d, block);
    if (block->start > 0 && (block->flags & kQuireBlockBuilt) &&
        StandsAsPlacedAfter(before, block->placed_after)) {
        // Marked to move, but the line it follows stands where it stood when
        // its lines were placed: so do they, with the breaks that the
        // after-build hook gave them, which placing them again as they fall
        // would undo.
        if (block->flags & kQuireBlockRescan) {
            const StRelaidLines told(d);
            KeepLinesBefore(d, block);
            quire_rescan_block_rects(d, block);
        }
        // Its bounds were moved on with the block before it when that was
        // built; the lines did not move, and the bounds are theirs again
        // (pages find the blocks they draw by these bounds).
        BoundByLines(block);
        block->flags =
            static_cast<std::uint16_t>((block->flags & kQuireBlockBuiltMask) | kQuireBlockBuilt);
        if (change)
            *change = {0, block->end, d->text_size, -1, -1};
        return;
    }
    ++d->blocks_laid_out;
    const StRelaidLines told(d);
    KeepLinesBefore(d, block);
    quire_line_builder b{};
    b.block = block;
    b.lines_ref = block->lines;
    quire_line_piece* pieces = static_cast<quire_line_piece*>(quire_lock_memory(block->lines));
    b.piece = pieces;
    bool moved = true;
    if (!(d->doc_info.flags & 3) && quire_get_memory_count(d->page_area) == 2) {
        quire_init_builder(d, &b);
        // One area that does not repeat: the block only shifts.
        const std::int32_t delta = b.avail_rect.top - b.piece->rect.top;
        for (quire_line_piece* piece = b.piece; piece->flags != kQuirePieceTerminator; ++piece) {
            piece->rect.top += delta;
            piece->rect.bottom += delta;
        }
        block->bounds.top += delta;
        block->bounds.bottom += delta;
        block->last_line.rect.top += delta;
        block->last_line.rect.bottom += delta;
        if (change)
            *change = {0, delta ? block->start : block->end, d->text_size, -1, -1};
    } else {
        // From the start of the line that holds first.
        const std::int32_t at = std::clamp(first - block->start, 0, block->end - block->start);
        std::int32_t index = 0;
        while (pieces[index + 1].flags != kQuirePieceTerminator && pieces[index + 1].start <= at)
            ++index;
        while (index > 0 && !(pieces[index].flags & kQuirePieceLineStart))
            --index;
        b.piece = pieces + index;
        quire_init_builder(d, &b);
        moved = PlaceMovedLines(d, &b, change);
    }
    quire_finish_builder(d, &b);
    quire_unlock_memory(block->lines);
    if (!moved) {
        // Lines that cross into an area of another shape are laid out anew.
        block->flags |= kQuireBlockMove;
        BuildBlock(d, block, change);
        return;
    }
    if (block->flags & kQuireBlockRescan)
        quire_rescan_block_rects(d, block);
    block->flags =
        static_cast<std::uint16_t>((block->flags & kQuireBlockBuiltMask) | kQuireBlockBuilt);
    block->placed_after = before;
    if (d->hooks.block_built)
        d->hooks.block_built(d->self, block, change, change ? change->first : block->start,
                             block->end, kQuireBlockOnlyMoved);
}

void quire_rescan_block_rects(quire_document* d, quire_text_block* block)
{
    // The platform's direction changed: lines of paragraphs that take it
    // change sides within their areas.
    quire_line_piece* pieces = PiecesOf(block->lines);
    if (block->flags & kQuireBlockFromScratch) {
        quire_rect page{};
        quire_get_shape_bounds(d->page_area, &page);
        quire_mirror_rect(&page, &block->bounds);
        block->flags &= static_cast<std::uint16_t>(~kQuireBlockRescan);
        return;
    }
    for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator;) {
        std::int32_t count = 1;
        while (!(pieces[i + count - 1].flags & kQuirePieceLineEnd) &&
               pieces[i + count].flags != kQuirePieceTerminator)
            ++count;
        const quire_run run = *quire_find_par_run(d, block->start + pieces[i].start, nullptr);
        quire_unlock_memory(d->par_runs);
        par_info par{};
        quire_get_record(d->par_table, run.index, &par);
        if (par.direction == 0) {
            quire_rect area{};
            quire_area_page_rect(
                reinterpret_cast<const quire_rect*>(quire_memory_data(d->page_area)) + 1, d,
                pieces[i].area, &area);
            quire_mirror_lines(&area, pieces + i, count);
        }
        i += count;
    }
    const quire_line_piece* piece = pieces;
    block->bounds = {};
    for (; piece->flags != kQuirePieceTerminator; ++piece)
        Union(&block->bounds, piece->rect);
    block->flags &= static_cast<std::uint16_t>(~kQuireBlockRescan);
}

std::int32_t quire_max_line_extra(quire_document* d, quire_text_block* block,
                                  const quire_line_piece* piece)
{
    const quire_line_piece* first = PiecesOf(block->lines);
    while (piece > first && !(piece->flags & kQuirePieceLineStart))
        --piece;
    quire_style_walker walker{};
    quire_prepare_style_walk(d, block->start + piece->start, &walker, false);
    std::int32_t extra = 0;
    do {
        quire_walk_to(&walker, block->start + piece->start);
        extra = std::max(extra, walker.style->descent + walker.style->leading);
    } while (!((piece++)->flags & kQuirePieceLineEnd) && piece->flags != kQuirePieceTerminator);
    quire_prepare_style_walk(d, 0, nullptr, false);
    return extra;
}

quire_text_block quire_built_block(quire_document* d, std::int32_t index)
{
    auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(d->text_blocks));
    try {
        quire_build_block_lines(d, blocks + index, nullptr, true);
    } catch (...) {
        quire_unlock_memory(d->text_blocks);
        throw;
    }
    const quire_text_block block = blocks[index];
    quire_unlock_memory(d->text_blocks);
    return block;
}

namespace {

// The caret and the selection's ends keep the line piece they were found on
// and their distance into it; once the pieces of their text are laid out
// again, those are found again before they are drawn or moved from.
void MarkSelectionStaleIn(quire_document* d, std::int32_t start, std::int32_t end)
{
    const auto* records = quire_records_of<quire_selection_record>(d->selections);
    const std::int32_t count =
        d->selection_count <= 0
            ? std::min<std::int32_t>(1, quire_get_memory_count(d->selections))
            : std::min<std::int32_t>(d->selection_count * 2, quire_get_memory_count(d->selections));
    for (std::int32_t i = 0; i < count; ++i)
        if (records[i].offset >= start && records[i].offset <= end) {
            quire_mark_selection_stale(d);
            return;
        }
}

} // namespace

void quire_build_block_lines(quire_document* d, quire_text_block* block,
                             quire_change_record* change, bool this_block)
{
    const StRelaidLines told(d);
    if (d->unbuilt_edit > 0 && d->unbuilt_edit - 1 < block->start &&
        !(d->attributes & kQuireEstimatedLayout)) {
        // An earlier edit's block goes first: where this block stands
        // depends on it.
        quire_text_block* blocks = LineBuildingTextBlocksOf(d);
        const std::int32_t index = static_cast<std::int32_t>(block - blocks);
        const std::int32_t edit = d->unbuilt_edit - 1;
        d->unbuilt_edit = 0;
        const auto edited = static_cast<std::int32_t>(
            std::upper_bound(
                blocks, blocks + index, edit,
                [](std::int32_t at, const quire_text_block& b) { return at < b.end; }) -
            blocks);
        if (edited < index)
            quire_build_block_lines(d, blocks + edited, nullptr, false);
        block = LineBuildingTextBlocksOf(d) + index;
    }
    if (!(block->flags & kQuireBlockNeedsWork))
        return;
    const bool build = (block->flags & (kQuireBlockRebuild | kQuireBlockMove)) ||
                       (this_block && (block->flags & kQuireBlockFromScratch));
    if (!build) {
        if (block->flags & kQuireBlockRescan)
            quire_rescan_block_rects(d, block);
        return;
    }
    const bool estimated = d->attributes & kQuireEstimatedLayout;
    std::int32_t height = 0;
    if (estimated) {
        quire_style_info style0{};
        quire_get_record(d->style_table, 0, &style0);
        height = style0.ascent + style0.descent + style0.leading;
    }
    const bool refresh_last = d->attributes & kQuireRefreshBoundsLast;
    d->attributes &= ~kQuireRefreshBoundsLast;

    quire_text_block* blocks = LineBuildingTextBlocksOf(d);
    const std::int32_t index = static_cast<std::int32_t>(block - blocks);
    std::int32_t first = index;
    if (!(estimated && this_block)) {
        while (first > 0 && (blocks[first - 1].flags & (kQuireBlockRebuild | kQuireBlockMove)))
            --first;
        if (first != index && change) {
            *change = {0, blocks[first].start, d->text_size, -1, -1};
            change = nullptr;
        }
    }
    const std::int32_t total = index - first + 1;
    MarkSelectionStaleIn(d, blocks[first].start, blocks[index].end);
    const bool progress =
        d->hooks.progress && (total > 1 || (!(block->flags & kQuireBlockBuilt) &&
                                            block->end - block->start > kProgressBytes));

    // Lines around exclusions or across touching areas depend on their
    // position: such blocks are built, never only moved.
    const bool exclusions =
        !quire_is_empty_shape(d->exclude_area) || (quire_get_shape_layout(d->page_area) & 0x12);
    const quire_rect old_last = block->last_line.rect;
    for (std::int32_t i = first; i <= index; ++i) {
        if (progress)
            d->hooks.progress(d->self, 0, i - first, total);
        blocks = LineBuildingTextBlocksOf(d);
        quire_text_block& current = blocks[i];
        current.flags &= static_cast<std::uint16_t>(~kQuireBlockAroundExclusions);
        if (!estimated || (i == index && this_block)) {
            if ((current.flags & (kQuireBlockRebuild | kQuireBlockFromScratch)) || exclusions)
                BuildBlock(d, &current, i == index ? change : nullptr);
            else
                quire_move_block_lines(d, &current, current.start, nullptr);
        } else
            Estimate(d, i, height);
    }

    blocks = LineBuildingTextBlocksOf(d);
    block = blocks + index;
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    const std::int32_t moved = block->last_line.rect.bottom - old_last.bottom;
    if (moved || block->last_line.rect.right != old_last.right) {
        if (change && moved) {
            change->end = d->text_size;
            change->lines = change->pieces = -1;
        }
        // The blocks after it are placed again later; until then each is
        // taken to stand as far below the line before it as when it was
        // placed there. Shifting them by this block's move counted a move
        // again at each block placed in turn (and at a build inside a
        // build), until the text's end was taken to lie above lines already
        // placed, whose pages then read as that early last page.
        std::int32_t before = index + 1 < count ? LineBefore(d, blocks + index + 1).rect.bottom : 0;
        for (std::int32_t i = index + 1; i < count && moved; ++i) {
            quire_text_block& next = blocks[i];
            std::int32_t shift = moved;
            if ((next.flags & kQuireBlockBuilt) && !(next.flags & kQuireBlockShowsNothing) &&
                next.lines) {
                const std::int32_t bottom =
                    next.last_line.rect.bottom + before - next.placed_after.rect.bottom;
                shift = bottom - next.bounds.bottom;
                before = bottom;
            }
            next.bounds.top += shift;
            next.bounds.bottom += shift;
            next.flags |= kQuireBlockMove;
            if (next.end >= d->text_size)
                break;
        }
    }
    if ((block->last_line.flags & kQuirePieceContinues) && index + 1 < count &&
        block->end < d->text_size) {
        quire_text_block& next = blocks[index + 1];
        auto* pieces = PiecesOf(next.lines);
        if (quire_get_memory_count(next.lines) > 1 && pieces[0].flags != kQuirePieceTerminator) {
            pieces[0].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
            next.flags |= kQuireBlockNew;
        }
    }
    quire_update_doc_bounds(d, refresh_last);
    if (progress)
        d->hooks.progress(d->self, 0, total, total);
}

// Bytes measured past a looked-at line's start: far more than any line of
// a page holds.
constexpr std::int32_t kLookMeasureAhead = 512;

bool quire_look_at_first_lines(quire_document* d, std::int32_t index,
                               const std::function<bool(const quire_line_piece&)>& enough,
                               std::vector<quire_line_piece>& lines)
{
    lines.clear();
    quire_text_block* blocks = LineBuildingTextBlocksOf(d);
    quire_text_block* block = blocks + index;
    if (d->unbuilt_edit > 0 || (d->attributes & kQuireEstimatedLayout) ||
        !(d->doc_info.flags & 3) || block->end <= block->start || AllHidden(d, block))
        return false;
    // Everything the build below writes is put back as it was.
    const quire_text_block saved = *block;
    const std::int32_t saved_count = quire_get_memory_count(block->lines);
    std::vector<quire_line_piece> saved_lines(static_cast<std::size_t>(saved_count));
    if (saved_count > 0)
        std::copy_n(PiecesOf(block->lines), saved_count, saved_lines.begin());

    BlockBuild build{d, block};
    build.Open();
    quire_line_builder& b = build.b;
    if (saved_count < 2)
        quire_set_memory_count(b.lines_ref, 2);
    PiecesOf(b.lines_ref)[0] = {};
    PiecesOf(b.lines_ref)[1] = {0, 0, 0, kQuirePieceTerminator, 0, {}};
    // A look needs a few lines: the block is measured a little past each
    // line's start, not to its end.
    build.AttachUnmeasured();

    quire_rect bounds{};
    quire_init_builder(d, &b);
    StartNewAreaIfDue(d, &b);
    std::int32_t from = 0;
    bool offered = true;
    for (bool done = false; !done && b.piece->start < build.length;) {
        build.MeasureTo(b.piece->start + kLookMeasureAhead);
        build.LineStep(&bounds);
        // A line that took every byte measured might have gone on past
        // them: such a look is not offered.
        if (build.Measured() < build.length && b.piece->start >= build.Measured()) {
            offered = false;
            break;
        }
        const quire_line_piece* built = PiecesOf(b.lines_ref);
        const std::int32_t to = PieceIndexOf(&b, b.piece);
        for (std::int32_t i = from; i < to; ++i) {
            lines.push_back(built[i]);
            if ((built[i].flags & kQuirePieceLineStart) && enough(built[i]))
                done = true;
        }
        from = to;
    }
    quire_line_piece end{};
    end.start = static_cast<std::uint16_t>(b.piece->start);
    end.flags = kQuirePieceTerminator;
    lines.push_back(end);

    build.Close();

    quire_set_memory_count(block->lines, saved_count);
    if (saved_count > 0)
        std::copy(saved_lines.begin(), saved_lines.end(), PiecesOf(block->lines));
    block = LineBuildingTextBlocksOf(d) + index;
    *block = saved;
    if (!offered)
        lines.clear();
    return offered;
}

void quire_build_lines_at(quire_document_ref document, std::int32_t offset, bool whole)
{
    StLockedDocument d(document);
    quire_split_long_blocks(d.Get());
    std::int32_t index = 0;
    offset = std::clamp(offset, 0, d->text_size);
    quire_find_text_block(d.Get(), offset, &index, true);
    quire_unlock_memory(d->text_blocks);
    quire_build_block_lines(d.Get(), LineBuildingTextBlocksOf(d.Get()) + index, nullptr, !whole);
}

bool quire_continue_layout(quire_document_ref document, std::int64_t lines)
{
    StLockedDocument d(document);
    quire_split_long_blocks(d.Get());
    const std::int64_t laidOut = d->blocks_laid_out;
    const std::int64_t placedAtStart = d->lines_placed;
    // The work of a block laid out counts its lines, moved or measured (a
    // block only moved counts no line placed), or the lines the rules
    // placed for it, whichever is more.
    std::int64_t work = 0;
    // Each block is built as the last of a read through it would build it.
    // A pass goes forward only; a build that marks an earlier block again
    // leaves it to the next call.
    std::int32_t index = 0;
    for (;;) {
        const quire_text_block* blocks = LineBuildingTextBlocksOf(d.Get());
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        while (index < count && !(blocks[index].flags & kQuireBlockNeedsWork))
            ++index;
        if (index >= count)
            break;
        if (work >= lines)
            return false;
        const std::int64_t placed = d->lines_placed;
        const std::int64_t built = d->blocks_laid_out;
        quire_build_block_lines(d.Get(), LineBuildingTextBlocksOf(d.Get()) + index, nullptr, true);
        if (d->blocks_laid_out != built || d->lines_placed != placed) {
            std::int64_t held = 0;
            const quire_text_block& block = LineBuildingTextBlocksOf(d.Get())[index];
            if (block.lines)
                for (const quire_line_piece* piece = PiecesOf(block.lines);
                     piece->flags != kQuirePieceTerminator; ++piece)
                    held += (piece->flags & kQuirePieceLineStart) ? 1 : 0;
            work += std::max(held, d->lines_placed - placed);
        }
        ++index;
    }
    // Stale blocks that no build lays out (nothing left to do) end the steps.
    if (d->blocks_laid_out == laidOut && d->lines_placed == placedAtStart)
        return true;
    const quire_text_block* blocks = LineBuildingTextBlocksOf(d.Get());
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    for (std::int32_t i = 0; i < count; ++i)
        if (blocks[i].flags & (kQuireBlockRebuild | kQuireBlockMove))
            return false;
    return true;
}

bool quire_is_laid_out(quire_document_ref document)
{
    StLockedDocument d(document);
    if (d->unbuilt_edit > 0 || quire_has_long_block(d.Get()))
        return false;
    const quire_text_block* blocks = LineBuildingTextBlocksOf(d.Get());
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    return std::none_of(blocks, blocks + count, [](const quire_text_block& block) {
        return (block.flags & (kQuireBlockRebuild | kQuireBlockMove)) != 0;
    });
}

void quire_set_relaid_notice(quire_relaid_notice notice)
{
    gRelaidNotice = notice;
}

void quire_set_line_end_test(quire_document* document, std::int32_t index,
                             const quire_line_end_test* test)
{
    gLineEndTest = test ? LineEndTest{document, index, test} : LineEndTest{};
}

void quire_set_build_stop(quire_document* document, std::int32_t index, std::int32_t pages,
                          std::int32_t lines)
{
    gBuildStop = document ? BuildStop{document, index, pages, lines, -1} : BuildStop{};
}

std::int32_t quire_build_stopped_at()
{
    return gBuildStop.stopped_at;
}

std::int32_t quire_take_left_lines(quire_document* document, std::int32_t index)
{
    if (gLeftLines.d != document || gLeftLines.index != index || gLeftLines.placing_all)
        return -1;
    gLeftLines.taken = true;
    return gLeftLines.from;
}

std::int32_t quire_unbuilt_lines_from(const quire_text_block& block)
{
    const std::int32_t count = block.lines ? quire_get_memory_count(block.lines) : 0;
    if (count < 2)
        return -1;
    const quire_line_piece* pieces = PiecesOf(block.lines);
    if (pieces[count - 1].flags != kQuirePieceTerminator || !IsUnbuiltRest(pieces[count - 2]))
        return -1;
    return pieces[count - 2].start;
}
