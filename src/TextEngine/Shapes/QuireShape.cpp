/*
 * Keeps an area as a resizable block of rectangle records, where record 0 holds the bounds and the
 * records after it are the rectangles that cover the area. Work on the rectangles goes through a
 * cursor that locks the block and caches pointers into it, so the cursor has to be refreshed after
 * a change in the number of records. Adding looks for a rectangle that can absorb the new one
 * before it appends, and normalizing merges, rebuilds the bounds and sorts by top. An empty shape
 * is normally one zero rectangle under zero bounds. Operations that may grow a block run in a
 * failure frame, so locks and work shapes are released before the failure reaches the caller.
 */
#include "QuireShape.h"

#include "QuireFailure.h"
#include "QuireMemory.h"
#include "QuireShapeCursor.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t kRectSize = sizeof(quire_rect);
constexpr std::int16_t kShapeReserve = 8;

// Holds a shape locked, its cursor fresh, for as long as it lives; unlocks on
// the way out of a raise too.
class StLockedShape
{
public:
    // When the lock fails the cursor's shape is null and its count 0, so users test
    // Cursor()->shape before they write to the bounds.
    explicit StLockedShape(quire_shape shape) { quire_open_shape_cursor(shape, &mCursor); }
    ~StLockedShape() { quire_close_shape_cursor(&mCursor); }
    StLockedShape(const StLockedShape&) = delete;
    StLockedShape& operator=(const StLockedShape&) = delete;

    quire_shape_cursor* Cursor() { return &mCursor; }

private:
    quire_shape_cursor mCursor{};
};

// A shape made for the length of one operation.
class StWorkShape
{
public:
    explicit StWorkShape(quire_shape shape) : mShape(shape) {}
    // Also runs when the duplicate could not be made and the shape held is null.
    ~StWorkShape() { quire_dispose_memory_or_null(mShape); }
    StWorkShape(const StWorkShape&) = delete;
    StWorkShape& operator=(const StWorkShape&) = delete;

    quire_shape Get() const { return mShape; }

private:
    quire_shape mShape;
};

// Runs an operation that may grow shapes inside a failure frame, so that its
// guards undo their locks and work shapes before the failure goes on to the
// caller's frame.
template <typename Work> void RunShapeOperation(quire_shape shape, Work&& work)
{
    quire_memory_globals* globals = quire_get_memory_globals(shape);
    const auto failed = quire_run_in_frame(globals, [&] {
        try {
            // The work may use standard vectors, whose std::bad_alloc is turned into the same kind
            // of failure that the record calls lead to.
            work();
        } catch (const std::bad_alloc&) {
            quire_raise_failure(globals, kQuireOutOfMemory, shape);
        }
    });
    // Raised again only after the inner frame has ended; the work's own guards are gone by then.
    if (failed)
        quire_raise_failure(globals, *failed, shape);
}

void AppendRect(quire_shape_cursor* cursor, const quire_rect& rect)
{
    // The new record goes last and has no defined content until the assignment below. The refresh
    // between them picks up the new count and the block's address, which growing may have changed.
    if (!quire_append_records(cursor->shape, 1, false))
        throw quire_failure{kQuireOutOfMemory}; // inside the operation's own frame
    quire_refresh_shape_cursor(cursor);
    cursor->rects[cursor->count - 1] = rect;
}

void DeleteRect(quire_shape_cursor* cursor, std::uint16_t index)
{
    // Record 0 is the bounds, so a rectangle's 1-based index is also its record number. The bounds
    // are not adjusted here; callers that delete rebuild them afterwards.
    quire_delete_records(cursor->shape, index, 1);
    quire_refresh_shape_cursor(cursor);
}

// The rectangle (1-based) that can take the new one without changing the
// area the two cover, or 0.
std::uint16_t FindMergeTarget(const quire_shape_cursor* cursor, const quire_rect& added,
                              std::uint16_t skip)
{
    // skip is the 1-based index of a rectangle that must not match itself; 0 excludes none.
    if (cursor->count >= 1 && skip != 1 && quire_rect_is_empty(&cursor->rects[0]))
        return 1; // an empty first rectangle is overwritten
    for (std::uint16_t index = 1; index <= cursor->count; ++index) {
        if (index == skip)
            continue;
        const quire_rect& target = cursor->rects[index - 1];
        // The target already contains the new rectangle, so the union leaves it as it is.
        if (quire_rect_in_rect(&target, &added))
            return index;
        // Same columns and a shared horizontal edge: rows 0-10 and 10-20 over columns 0-50 become
        // rows 0-20. Rows 0-10 and 5-15 share no edge and are not matched, although they overlap.
        if (target.left == added.left && target.right == added.right &&
            (target.bottom == added.top || target.top == added.top ||
             target.bottom == added.bottom || target.top == added.bottom))
            return index;
        // The same test turned sideways: equal rows and a shared vertical edge.
        if (target.top == added.top && target.bottom == added.bottom &&
            (added.left == target.right || target.left == added.left ||
             target.right == added.right || target.left == added.right))
            return index;
    }
    return 0;
}

void CursorAddRect(quire_shape_cursor* cursor, const quire_rect& added)
{
    // Only the first match is used. The grown rectangle may now line up with another one, which is
    // left for quire_normalize_shape where the caller runs it.
    if (const std::uint16_t target = FindMergeTarget(cursor, added, 0)) {
        quire_rect& into = cursor->rects[target - 1];
        quire_union_rect(&added, &into, &into);
    } else {
        AppendRect(cursor, added);
    }
    // Needed on both paths, and after AppendRect because that refreshes the bounds pointer.
    quire_union_rect(&added, cursor->bounds, cursor->bounds);
}

void SetShapeRect(quire_shape_cursor* cursor, const quire_rect* rect)
{
    // Bounds plus one rectangle, whatever the count was before. A null rect leaves zero in both
    // records instead of removing the rectangle.
    quire_set_memory_count(cursor->shape, 2);
    quire_refresh_shape_cursor(cursor);
    const quire_rect value = rect ? *rect : quire_rect{};
    *cursor->bounds = value;
    cursor->rects[0] = value;
}

// The rectangles of the union of every rectangle given, in bands from the
// top: side by side pieces of a band are joined, and a piece continues the
// one above it when both span the same columns.
std::vector<quire_rect> BandedUnion(const std::vector<quire_rect>& rects)
{
    // Rows 0-10, columns 0-10 joined with rows 5-15, columns 5-15 give the edges 0, 5, 10, 15 and
    // so three bands: rows 0-5 over columns 0-10, rows 5-10 over 0-15, rows 10-15 over 5-15. The
    // pieces never overlap.
    std::vector<std::int32_t> edges;
    for (const auto& rect : rects) {
        edges.push_back(rect.top);
        edges.push_back(rect.bottom);
    }
    std::sort(edges.begin(), edges.end());
    // Without the duplicates no band has zero height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<quire_rect> result;
    std::vector<std::size_t> above; // result rects ending at the current band's top
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const std::int32_t top = edges[band];
        const std::int32_t bottom = edges[band + 1];
        std::vector<std::pair<std::int32_t, std::int32_t>> spans;
        for (const auto& rect : rects) {
            // No rectangle starts or ends inside a band, so one either spans it whole or misses
            // it.
            if (rect.top <= top && rect.bottom >= bottom)
                spans.emplace_back(rect.left, rect.right);
        }
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<std::int32_t, std::int32_t>> joined;
        for (const auto& span : spans) {
            // Relies on the sort by left edge. The comparison includes equality, so columns 0-5
            // and 5-10 join into 0-10.
            if (!joined.empty() && span.first <= joined.back().second)
                joined.back().second = std::max(joined.back().second, span.second);
            else
                joined.push_back(span);
        }
        std::vector<std::size_t> current;
        for (const auto& span : joined) {
            const auto continued = std::find_if(above.begin(), above.end(), [&](std::size_t at) {
                return result[at].left == span.first && result[at].right == span.second;
            });
            // The piece above grows downward in place and keeps its index, so it can be continued
            // again by the next band.
            if (continued != above.end()) {
                result[*continued].bottom = bottom;
                current.push_back(*continued);
            } else {
                result.push_back({top, span.first, bottom, span.second});
                current.push_back(result.size() - 1);
            }
        }
        // A band that no rectangle spans leaves this list empty, so pieces are not carried across
        // a vertical gap.
        above = std::move(current);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const quire_rect& a, const quire_rect& b) { return a.top < b.top; });
    return result;
}

} // namespace

void quire_open_shape_cursor(quire_shape shape, quire_shape_cursor* cursor)
{
    cursor->shape = shape;
    if (!quire_lock_memory(shape)) {
        // Could not be reloaded: an empty view, and nothing to unlock.
        cursor->shape = nullptr;
        // Loops over the rectangles end at once with a count of 0, but the bounds pointer is null
        // and must not be followed.
        cursor->count = 0;
        cursor->rects = cursor->bounds = nullptr;
        return;
    }
    quire_refresh_shape_cursor(cursor);
}

void quire_close_shape_cursor(quire_shape_cursor* cursor)
{
    if (cursor->shape)
        quire_unlock_memory(cursor->shape);
    // Makes a second close harmless, as the unlock depends on this pointer.
    cursor->shape = nullptr;
}

void quire_refresh_shape_cursor(quire_shape_cursor* cursor)
{
    // Call this again after records are added, removed or inserted; pointers taken from the cursor
    // earlier may be stale.
    auto* records = reinterpret_cast<quire_rect*>(quire_memory_data(cursor->shape));
    cursor->bounds = records;
    cursor->rects = records + 1;
    // One record is the bounds. A block without records is clamped to 0 instead of wrapping to
    // 65535.
    cursor->count =
        static_cast<std::uint16_t>(std::max(quire_get_memory_count(cursor->shape) - 1, 0));
}

quire_shape quire_new_shape(quire_memory_globals* globals, const quire_rect* rect)
{
    quire_shape shape = quire_new_memory(globals, kRectSize, 2, kShapeReserve, false);
    if (!shape)
        return nullptr;
    auto* records = reinterpret_cast<quire_rect*>(quire_memory_data(shape));
    // A single rectangle is its own bounds; with null, both records are zero and the shape counts
    // as empty.
    records[0] = records[1] = rect ? *rect : quire_rect{};
    return shape;
}

void quire_set_shape_rect(quire_shape shape, const quire_rect* rect)
{
    RunShapeOperation(shape, [&] {
        StLockedShape locked(shape);
        // If the block cannot be locked, the shape is left unchanged and no failure is raised.
        if (locked.Cursor()->shape)
            SetShapeRect(locked.Cursor(), rect);
    });
}

quire_shape quire_dispose_shape(quire_shape shape)
{
    return quire_dispose_memory(shape);
}

void quire_get_shape_bounds(quire_shape shape, quire_rect* out)
{
    // Reads the stored bounds without visiting the rectangles, so they are as current as the last
    // operation that wrote them.
    quire_get_record(shape, 0, out);
}

bool quire_is_empty_shape(quire_shape shape)
{
    if (quire_get_memory_count(shape) < 2)
        return true;
    quire_rect bounds;
    quire_get_shape_bounds(shape, &bounds);
    // Decided by the bounds alone. A zero rectangle makes the shape empty even though
    // quire_count_shape_rects answers 1 for it.
    return quire_rect_is_empty(&bounds);
}

std::uint16_t quire_count_shape_rects(quire_shape shape)
{
    return static_cast<std::uint16_t>(std::max(quire_get_memory_count(shape) - 1, 0));
}

void quire_recompute_shape_bounds(quire_shape shape)
{
    // Bounds without a rectangle are brought back to the usual empty form. This comes before the
    // lock below because it changes the number of records.
    if (quire_get_memory_count(shape) < 2) {
        quire_set_shape_rect(shape, nullptr);
        return;
    }
    StLockedShape locked(shape);
    quire_shape_cursor* cursor = locked.Cursor();
    if (!cursor->shape)
        return;
    // Starting from the zero rectangle relies on quire_union_rect letting an empty operand add
    // nothing; otherwise the origin would be pulled into the bounds.
    quire_rect bounds{};
    for (std::uint16_t index = 0; index < cursor->count; ++index)
        quire_union_rect(&cursor->rects[index], &bounds, &bounds);
    *cursor->bounds = bounds;
}

void quire_offset_shape(quire_shape shape, std::int32_t h, std::int32_t v)
{
    if (!h && !v)
        return;
    StLockedShape locked(shape);
    quire_shape_cursor* cursor = locked.Cursor();
    if (!cursor->shape)
        return;
    // The loop starts at the bounds and includes record number count, so bounds and rectangles
    // move together and need no recomputing.
    for (std::int32_t record = 0; record <= cursor->count; ++record)
        quire_offset_rect(&cursor->bounds[record], h, v);
}

void quire_inset_shape(quire_shape shape, std::int32_t h, std::int32_t v)
{
    StLockedShape locked(shape);
    quire_shape_cursor* cursor = locked.Cursor();
    quire_rect* rects = cursor->rects;
    const std::uint16_t count = cursor->count;
    // An edge stays where another rectangle's opposite edge lies, so the
    // inner seams of the area do not open.
    const auto any = [&](auto edge_of, std::int32_t value) {
        return std::any_of(rects, rects + count,
                           [&](const quire_rect& other) { return edge_of(other) == value; });
    };
    // With v = 2, rows 0-10 above rows 10-20 become 2-10 and 10-18: the edges at 10 match each
    // other and stay, the outer ones move inward. Negative amounts move the outer edges outward.
    for (std::uint16_t index = 0; index < count; ++index) {
        quire_rect& rect = rects[index];
        if (!any([](const quire_rect& r) { return r.bottom; }, rect.top))
            rect.top += v;
        if (!any([](const quire_rect& r) { return r.right; }, rect.left))
            rect.left += h;
        if (!any([](const quire_rect& r) { return r.top; }, rect.bottom))
            rect.bottom -= v;
        if (!any([](const quire_rect& r) { return r.left; }, rect.right))
            rect.right -= h;
    }
}

void quire_scale_shape(quire_shape shape, const quire_scaling* scaling)
{
    {
        // The inner scope ends this lock before the bounds are recomputed, which opens a cursor of
        // its own.
        StLockedShape locked(shape);
        quire_shape_cursor* cursor = locked.Cursor();
        if (!cursor->shape)
            return;
        for (std::int32_t record = 0; record <= cursor->count; ++record)
            quire_scale_rect(scaling, nullptr, &cursor->bounds[record]);
    }
    // The bounds were scaled along with the rest, but are rebuilt so that they equal the union of
    // the scaled rectangles.
    quire_recompute_shape_bounds(shape);
}

std::int32_t quire_get_shape_layout(quire_shape shape)
{
    StLockedShape locked(shape);
    const quire_shape_cursor* cursor = locked.Cursor();
    if (cursor->count < 2)
        return 0;
    const quire_rect* rects = cursor->rects;
    const std::int32_t first_width = rects[0].right - rects[0].left;
    // Bit 1 stands for two or more rectangles, 2 for a width unlike the first, 4 for a top above
    // the previous bottom, 8 for a real overlap and 0x10 for meeting edges. Only neighbours in
    // stored order are compared, and the loop stops once all five bits are set. Rows 0-10 at width
    // 50 followed by rows 10-20 at width 30 give 1 + 2 + 0x10 = 0x13.
    std::int32_t layout = 1;
    for (std::uint16_t index = 1; index < cursor->count && layout != 0x1F; ++index) {
        const quire_rect& earlier = rects[index - 1];
        const quire_rect& later = rects[index];
        if (later.right - later.left != first_width)
            layout |= 2;
        if (later.top < earlier.bottom) {
            layout |= 4;
            if (quire_sect_rect(&earlier, &later, nullptr))
                layout |= 8;
        }
        if (later.top == earlier.bottom || later.left == earlier.right)
            layout |= 0x10;
    }
    return layout;
}

std::uint16_t quire_find_intersecting_rect(quire_shape shape, const quire_rect* rect,
                                           quire_rect* out)
{
    StLockedShape locked(shape);
    std::uint16_t index = 0;
    // The answer is 1-based, which leaves 0 free for no hit.
    return quire_next_intersecting_rect(locked.Cursor(), rect, out, &index) ? index : 0;
}

bool quire_next_intersecting_rect(quire_shape_cursor* cursor, const quire_rect* rect,
                                  quire_rect* out, std::uint16_t* index)
{
    // On entry *index is the 0-based place to start. On a hit it becomes the 1-based number of
    // that rectangle, which is also the 0-based start of the next search, so a caller can pass it
    // back unchanged. Without a hit it is not written.
    for (std::uint16_t at = *index; at < cursor->count; ++at) {
        if (quire_sect_rect(&cursor->rects[at], rect, out)) {
            *index = static_cast<std::uint16_t>(at + 1);
            return true;
        }
    }
    return false;
}

bool quire_shape_intersects_rect(quire_shape shape, const quire_rect* rect,
                                 const quire_point* offset, quire_rect* out)
{
    quire_rect moved = *rect;
    if (offset)
        quire_offset_rect(&moved, offset->h, offset->v);
    return quire_find_intersecting_rect(shape, &moved, out) != 0;
}

std::uint16_t quire_find_point_rect(quire_shape shape, const quire_point* point,
                                    const quire_point* shift, const quire_point* inset,
                                    const quire_scaling* scaling)
{
    if (!shape)
        return 0;
    quire_point at = *point;
    if (shift) {
        // The point is moved back by the shift once, instead of moving each rectangle forward.
        at.v -= shift->v;
        at.h -= shift->h;
    }
    StLockedShape locked(shape);
    const quire_shape_cursor* cursor = locked.Cursor();
    for (std::uint16_t index = 0; index < cursor->count; ++index) {
        // A copy is changed, so the shape keeps its own coordinates. Scaling comes before the
        // inset, which makes the inset an amount in scaled units.
        quire_rect rect = cursor->rects[index];
        if (scaling)
            quire_scale_rect(scaling, nullptr, &rect);
        if (inset)
            quire_inset_rect(&rect, inset->h, inset->v);
        if (quire_point_in_rect(&at, &rect))
            return static_cast<std::uint16_t>(index + 1);
    }
    return 0;
}

std::uint16_t quire_find_touching_rect(quire_shape shape, const quire_rect* rect, quire_rect* out)
{
    StLockedShape locked(shape);
    const quire_shape_cursor* cursor = locked.Cursor();
    for (std::uint16_t index = 0; index < cursor->count; ++index) {
        if (quire_touch_rect(&cursor->rects[index], rect, out))
            return static_cast<std::uint16_t>(index + 1);
    }
    return 0;
}

void quire_add_rect_to_shape(quire_shape shape, const quire_rect* rect)
{
    if (quire_rect_is_empty(rect))
        return;
    // An empty shape takes the rectangle as its whole content, in place of its zero record.
    if (quire_is_empty_shape(shape)) {
        quire_set_shape_rect(shape, rect);
        return;
    }
    RunShapeOperation(shape, [&] {
        StLockedShape locked(shape);
        // There is no normalizing here: a rectangle that finds no merge target is appended as it
        // is, so rectangles may overlap and need not be in order of top.
        // quire_union_rect_into_shape is the call that reworks them.
        if (locked.Cursor()->shape)
            CursorAddRect(locked.Cursor(), *rect);
    });
}

void quire_union_rect_into_shape(quire_shape shape, const quire_rect* rect)
{
    if (quire_rect_is_empty(rect))
        return;
    const quire_rect added = *rect; // the shape's records may move under the caller's pointer
    RunShapeOperation(shape, [&] {
        StLockedShape locked(shape);
        quire_shape_cursor* cursor = locked.Cursor();
        if (!cursor->shape)
            return;
        // Rectangles without area (the zero record of an empty shape) touch nothing.
        const auto touches = [&](const quire_rect& other) {
            return !quire_rect_is_empty(&other) && quire_touch_rect(&other, &added, nullptr);
        };
        // Without contact there is nothing to split, so the rectangle is simply added. Otherwise
        // the whole shape is rebuilt from bands, which removes overlaps.
        if (std::none_of(cursor->rects, cursor->rects + cursor->count, touches)) {
            CursorAddRect(cursor, added);
            quire_normalize_shape(cursor);
            return;
        }
        std::vector<quire_rect> parts{added};
        for (std::uint16_t index = 0; index < cursor->count; ++index) {
            if (!quire_rect_is_empty(&cursor->rects[index]))
                parts.push_back(cursor->rects[index]);
        }
        const std::vector<quire_rect> pieces = BandedUnion(parts);
        // The extra record is the bounds. The count may go up or down, so the cursor is refreshed
        // before the pieces are copied in.
        quire_set_memory_count(shape, static_cast<std::int32_t>(pieces.size()) + 1);
        quire_refresh_shape_cursor(cursor);
        std::copy(pieces.begin(), pieces.end(), cursor->rects);
        // Also rebuilds the bounds, which still describe the area before the union at this point.
        quire_normalize_shape(cursor);
    });
}

std::int32_t quire_subtract_rect(const quire_rect* a, const quire_rect* b, quire_rect* pieces)
{
    // Answers -1 when b covers a whole, 0 when the two do not meet, and otherwise the number of
    // pieces left. The pieces array needs room for four and is written only in the last case.
    if (quire_rect_in_rect(b, a))
        return -1;
    quire_rect x;
    if (!quire_sect_rect(a, b, &x))
        return 0;
    std::int32_t count = 0;
    const auto keep = [&](const quire_rect& piece) {
        if (!quire_rect_is_empty(&piece))
            pieces[count++] = piece;
    };
    // Top and bottom strips take the full width of a, left and right only the rows of the overlap,
    // so pieces do not overlap. Taking rows and columns 10-20 out of 0-30 leaves rows 0-10, then
    // rows 10-20 at columns 0-10 and 20-30, then rows 20-30.
    keep({a->top, a->left, x.top, a->right});
    keep({x.top, a->left, x.bottom, x.left});
    keep({x.top, x.right, x.bottom, a->right});
    keep({x.bottom, a->left, a->bottom, a->right});
    return count;
}

void quire_diff_shapes(quire_shape a, quire_shape b, quire_shape out)
{
    quire_rect a_bounds;
    quire_rect b_bounds;
    quire_get_shape_bounds(a, &a_bounds);
    quire_get_shape_bounds(b, &b_bounds);
    // The result is b without a, so when a takes nothing away it is b as it stands.
    if (quire_is_empty_shape(a) || quire_is_empty_shape(b) ||
        !quire_sect_rect(&a_bounds, &b_bounds, nullptr)) {
        quire_copy_memory(b, out);
        return;
    }
    RunShapeOperation(out, [&] {
        // b is copied before out is cleared, so the clearing cannot disturb the source. a is read
        // until the end and has to be a different shape from out.
        StWorkShape work(quire_duplicate_memory(b));
        if (!work.Get())
            return;
        StLockedShape locked_a(a);
        const quire_shape_cursor* cursor_a = locked_a.Cursor();
        {
            // What a covers whole goes at once: the first such rectangle per rectangle of a.
            StLockedShape locked_work(work.Get());
            quire_shape_cursor* cursor_work = locked_work.Cursor();
            for (std::uint16_t index = 0; index < cursor_a->count; ++index) {
                for (std::uint16_t at = 0; at < cursor_work->count; ++at) {
                    if (quire_rect_in_rect(&cursor_a->rects[index], &cursor_work->rects[at])) {
                        DeleteRect(cursor_work, static_cast<std::uint16_t>(at + 1));
                        // Deleting shifts the later rectangles down, so the scan ends here. Other
                        // covered ones are dropped by the subtraction further on.
                        break;
                    }
                }
            }
        }
        // The deletions left the bounds as they were, and the emptiness test below reads only
        // those.
        quire_recompute_shape_bounds(work.Get());
        StLockedShape locked_out(out);
        quire_shape_cursor* cursor_out = locked_out.Cursor();
        SetShapeRect(cursor_out, nullptr);
        if (quire_is_empty_shape(work.Get()))
            return;
        {
            StLockedShape locked_work(work.Get());
            const quire_shape_cursor* cursor_work = locked_work.Cursor();
            quire_rect pieces[4];
            // Each remaining rectangle is cut by each rectangle of a separately, so a piece may
            // still lie under another one of a. Columns 0-30 less 0-10 and 20-30 first give 10-30
            // and 0-20; the loop after this trims both to 10-20, and normalizing folds the two
            // into one.
            for (std::uint16_t index = 0; index < cursor_a->count; ++index) {
                for (std::uint16_t at = 0; at < cursor_work->count; ++at) {
                    const quire_rect w = cursor_work->rects[at];
                    const std::int32_t count =
                        quire_subtract_rect(&w, &cursor_a->rects[index], pieces);
                    // A count of -1 passes both this test and the loop below, so nothing of w is
                    // added.
                    if (count == 0)
                        CursorAddRect(cursor_out, w);
                    for (std::int32_t piece = 0; piece < count; ++piece)
                        CursorAddRect(cursor_out, pieces[piece]);
                }
            }
        }
        // Until no rectangle of out meets one of a.
        bool changed = false;
        bool again = true;
        // A change alters the list being walked, so the search starts over after each one. Every
        // change takes area away, which is what ends the loop.
        while (again) {
            again = false;
            for (std::uint16_t at = 0; at < cursor_out->count && !again; ++at) {
                const quire_rect o = cursor_out->rects[at];
                if (quire_rect_is_empty(&o))
                    continue; // no area, nothing to take away
                for (std::uint16_t index = 0; index < cursor_a->count; ++index) {
                    quire_rect pieces[4];
                    const std::int32_t count =
                        quire_subtract_rect(&o, &cursor_a->rects[index], pieces);
                    if (count == 0)
                        continue;
                    if (count < 0) {
                        // The last rectangle is zeroed, not deleted, so out keeps the usual form
                        // of an empty shape.
                        if (cursor_out->count == 1)
                            cursor_out->rects[0] = quire_rect{};
                        else
                            DeleteRect(cursor_out, static_cast<std::uint16_t>(at + 1));
                    } else {
                        // The first piece takes the old place and the others follow it. With at =
                        // 0 and three pieces, two records are inserted before record 2 and filled
                        // as rects[1] and rects[2].
                        cursor_out->rects[at] = pieces[0];
                        if (count > 1) {
                            if (!quire_insert_records(out, at + 2, count - 1))
                                throw quire_failure{kQuireOutOfMemory};
                            quire_refresh_shape_cursor(cursor_out);
                            std::copy(pieces + 1, pieces + count, cursor_out->rects + at + 1);
                        }
                    }
                    changed = again = true;
                    break;
                }
            }
        }
        // If nothing was cut again, the bounds kept by CursorAddRect still hold. After cuts they
        // may be too large and are rebuilt.
        if (changed) {
            quire_rect bounds{};
            for (std::uint16_t at = 0; at < cursor_out->count; ++at)
                quire_union_rect(&cursor_out->rects[at], &bounds, &bounds);
            *cursor_out->bounds = bounds;
            if (!quire_rect_is_empty(&bounds))
                quire_normalize_shape(cursor_out);
        }
    });
}

bool quire_sect_shapes(quire_shape a, quire_shape b, quire_shape out)
{
    // out is cleared before a and b are read, so it must be neither of them. It stays empty when
    // there is no overlap.
    if (out)
        quire_set_shape_rect(out, nullptr);
    quire_rect a_bounds;
    quire_rect b_bounds;
    quire_get_shape_bounds(a, &a_bounds);
    quire_get_shape_bounds(b, &b_bounds);
    if (quire_is_empty_shape(a) || quire_is_empty_shape(b) ||
        !quire_sect_rect(&a_bounds, &b_bounds, nullptr))
        return false;
    bool found = false;
    // Adds each overlap to out through its cursor, or stops at the first.
    const auto search = [&](quire_shape_cursor* cursor_out) {
        StLockedShape locked_a(a);
        StLockedShape locked_b(b);
        const quire_shape_cursor* cursor_a = locked_a.Cursor();
        quire_shape_cursor* cursor_b = locked_b.Cursor();
        for (std::uint16_t index = 0; index < cursor_a->count; ++index) {
            quire_rect overlap;
            std::uint16_t at = 0;
            // at carries the position from one hit to the next, so each rectangle of b is tried
            // once per rectangle of a.
            while (quire_next_intersecting_rect(cursor_b, &cursor_a->rects[index], &overlap, &at)) {
                found = true;
                if (!cursor_out)
                    return;
                CursorAddRect(cursor_out, overlap);
            }
        }
    };
    // A null out only asks whether the shapes meet. Nothing grows then, so no failure frame is set
    // up.
    if (!out) {
        search(nullptr);
        return found;
    }
    RunShapeOperation(out, [&] {
        StLockedShape locked_out(out);
        if (locked_out.Cursor()->shape)
            search(locked_out.Cursor());
    });
    return found;
}

bool quire_equal_shapes(quire_shape a, quire_shape b)
{
    // Equal counts also guarantee that the comparison below stays within b's records.
    if (quire_get_memory_count(a) != quire_get_memory_count(b))
        return false;
    StLockedShape locked_a(a);
    StLockedShape locked_b(b);
    const quire_shape_cursor* cursor_a = locked_a.Cursor();
    const quire_shape_cursor* cursor_b = locked_b.Cursor();
    if (!cursor_a->shape || !cursor_b->shape)
        return false;
    // Compares the bounds and the rectangles in stored order, not the area: one rectangle of rows
    // 0-20 differs from rows 0-10 plus 10-20.
    return std::equal(cursor_a->bounds, cursor_a->bounds + cursor_a->count + 1, cursor_b->bounds);
}

void quire_normalize_shape(quire_shape_cursor* cursor)
{
    if (!cursor->shape)
        return;
    // Merge from the last rectangle down, starting again after every merge.
    std::uint16_t index = cursor->count;
    while (cursor->count >= 2 && index >= 1) {
        const quire_rect visited = cursor->rects[index - 1];
        if (const std::uint16_t target = FindMergeTarget(cursor, visited, index)) {
            quire_rect& into = cursor->rects[target - 1];
            quire_union_rect(&visited, &into, &into);
            DeleteRect(cursor, index);
            // The grown rectangle may now fit one that was passed over before, so the scan starts
            // again from the end. Each merge removes a rectangle, so this comes to an end.
            index = cursor->count;
        } else {
            --index;
        }
    }
    // Rebuilt even when nothing merged, because callers come here after replacing rectangles
    // directly.
    quire_rect bounds{};
    for (std::uint16_t at = 0; at < cursor->count; ++at)
        quire_union_rect(&cursor->rects[at], &bounds, &bounds);
    *cursor->bounds = bounds;
    // Sort by top; equal tops keep their order.
    std::uint16_t at = 0;
    while (at + 1 < cursor->count) {
        // Tops 3, 1, 2 become 1, 3, 2 and then 1, 2, 3, going back to the start after each swap.
        // The comparison must stay strict: swapping equal tops would never end.
        if (cursor->rects[at].top > cursor->rects[at + 1].top) {
            std::swap(cursor->rects[at], cursor->rects[at + 1]);
            at = 0;
        } else {
            ++at;
        }
    }
}
