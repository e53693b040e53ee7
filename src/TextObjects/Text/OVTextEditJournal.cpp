/*
 * Keeps a bounded log of edits and replays it from a mark, to tell where a range has moved or
 * which span was rewritten. A mark is the absolute index of the next entry: mBase counts from the
 * journal's start value past the entries dropped, so mark - mBase is where a replay begins. Each
 * offset is in the text as the entries before it left it, so replays must run oldest first.
 */
#include "OVTextEditJournal.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace {

// Half of it dropped when full: readers that wait that long start again.
constexpr std::size_t kKeptEdits = 4096;

// Start values lie 2^32 apart, the first at 1 << 32 and the second at 2 << 32. Marks of two
// journals stay apart while each records fewer than 2^32 entries, and mark 0 belongs to none.
std::uint64_t NewJournalBase()
{
    static std::atomic<std::uint64_t> journals{0};
    return (journals.fetch_add(1) + 1) << 32;
}

} // namespace

OVTextEditJournal::OVTextEditJournal() : mBase(NewJournalBase()) {}

void OVTextEditJournal::Add(const Edit& edit)
{
    // At 4096 entries the oldest 2048 go and mBase rises by 2048, so the marks of the entries kept
    // do not change.
    if (mEdits.size() >= kKeptEdits) {
        const std::size_t dropped = kKeptEdits / 2;
        mEdits.erase(mEdits.begin(), mEdits.begin() + static_cast<std::ptrdiff_t>(dropped));
        mBase += dropped;
    }
    mEdits.push_back(edit);
}

void OVTextEditJournal::Record(std::int32_t offset, std::int32_t delta)
{
    Add(Edit{offset, delta, Kind::kEdit, offset});
}

void OVTextEditJournal::RecordRelaid(std::int32_t start, std::int32_t end)
{
    Add(Edit{start, 0, Kind::kRelaid, end});
}

void OVTextEditJournal::RecordFormatted(std::int32_t start, std::int32_t end)
{
    Add(Edit{start, 0, Kind::kFormatted, end});
}

bool OVTextEditJournal::Follow(std::uint64_t mark, OVGenericRange<int>& range) const
{
    // Marks below mBase point at dropped entries or an earlier journal. GetMark() itself is
    // accepted and replays nothing.
    if (mark < mBase || mark > GetMark())
        return false;
    std::int64_t start = range.mStart;
    std::int64_t end = range.mEnd;
    for (std::size_t i = static_cast<std::size_t>(mark - mBase); i < mEdits.size(); ++i) {
        const std::int64_t at = mEdits[i].mOffset;
        const std::int64_t delta = mEdits[i].mDelta;
        // These entries shift no text: they either touch the range, which fails it, or are passed
        // over.
        if (mEdits[i].mKind != Kind::kEdit) {
            if (at <= end && mEdits[i].mEnd >= start)
                return false;
            continue;
        }
        // An insertion at either end fails the range. One before it shifts both ends: 10 to 20
        // with 3 inserted at 4 becomes 13 to 23.
        if (delta >= 0) {
            if (at > end)
                continue;
            if (at >= start)
                return false;
        } else {
            // Removed: at through at - delta (exclusive).
            if (at > end)
                continue;
            // For a range starting at 10, removing 2 at 7 moves the start to 8, while removing 3
            // at 7 reaches its edge and fails.
            if (at - delta >= start)
                return false;
        }
        start += delta;
        end += delta;
    }
    // Written only on success, so a failed call leaves the caller's range as it was.
    range.mStart = static_cast<int>(start);
    range.mEnd = static_cast<int>(end);
    return true;
}

bool OVTextEditJournal::GetEditedSpan(std::uint64_t mark, EditedSpan& span) const
{
    if (mark < mBase || mark > GetMark())
        return false;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t total = 0;
    bool edited = false;
    for (std::size_t i = static_cast<std::size_t>(mark - mBase); i < mEdits.size(); ++i) {
        const Edit& edit = mEdits[i];
        if (edit.mKind == Kind::kRelaid)
            continue;
        const std::int64_t at = edit.mOffset;
        const std::int64_t delta = edit.mDelta;
        if (edit.mKind == Kind::kFormatted) {
            start = edited ? std::min<std::int64_t>(start, at) : at;
            end = edited ? std::max<std::int64_t>(end, edit.mEnd) : edit.mEnd;
        } else if (!edited) {
            // The first edit sets the span: an insertion covers its new text, a deletion leaves an
            // empty span at its offset.
            start = at;
            end = at + std::max<std::int64_t>(delta, 0);
        } else if (delta >= 0) {
            // Text at or after the insertion moves on.
            start = std::min(start < at ? start : start + delta, at);
            // Span 10 to 13, then 2 inserted at 5: the old span moves to 12 to 15, and the union
            // is 5 to 15.
            end = std::max(end < at ? end : end + delta, at + delta);
        } else {
            // Text inside the removed stretch lands at its start.
            const std::int64_t removedEnd = at - delta;
            // Span 10 to 13, then 4 removed at 8: 10 falls inside the stretch and lands at 8, 13
            // moves to 9.
            auto moved = [&](std::int64_t offset) {
                return offset <= at ? offset : (offset >= removedEnd ? offset + delta : at);
            };
            start = std::min(moved(start), at);
            end = std::max(moved(end), at);
        }
        total += delta;
        edited = true;
    }
    span.mEdited = edited;
    span.mStart = static_cast<std::int32_t>(start);
    span.mEnd = static_cast<std::int32_t>(end);
    span.mDelta = static_cast<std::int32_t>(total);
    return true;
}
