#include "OVTextEditJournal.h"

#include <atomic>
#include <cstddef>

namespace {

// Half of it dropped when full: readers that wait that long start again.
constexpr std::size_t kKeptEdits = 4096;

std::uint64_t NewJournalBase()
{
    static std::atomic<std::uint64_t> journals{0};
    return (journals.fetch_add(1) + 1) << 32;
}

} // namespace

OVTextEditJournal::OVTextEditJournal() : mBase(NewJournalBase()) {}

void OVTextEditJournal::Add(const Edit& edit)
{
    if (mEdits.size() >= kKeptEdits) {
        const std::size_t dropped = kKeptEdits / 2;
        mEdits.erase(mEdits.begin(), mEdits.begin() + static_cast<std::ptrdiff_t>(dropped));
        mBase += dropped;
    }
    mEdits.push_back(edit);
}

void OVTextEditJournal::Record(std::int32_t offset, std::int32_t delta)
{
    Add(Edit{offset, delta, false, offset});
}

void OVTextEditJournal::RecordRelaid(std::int32_t start, std::int32_t end)
{
    Add(Edit{start, 0, true, end});
}

bool OVTextEditJournal::Follow(std::uint64_t mark, OVGenericRange<int>& range) const
{
    if (mark < mBase || mark > GetMark())
        return false;
    std::int64_t start = range.mStart;
    std::int64_t end = range.mEnd;
    for (std::size_t i = static_cast<std::size_t>(mark - mBase); i < mEdits.size(); ++i) {
        const std::int64_t at = mEdits[i].mOffset;
        const std::int64_t delta = mEdits[i].mDelta;
        if (mEdits[i].mRelaid) {
            if (at <= end && mEdits[i].mEnd >= start)
                return false;
            continue;
        }
        if (delta >= 0) {
            if (at > end)
                continue;
            if (at >= start)
                return false;
        } else {
            // Removed: at through at - delta (exclusive).
            if (at > end)
                continue;
            if (at - delta >= start)
                return false;
        }
        start += delta;
        end += delta;
    }
    range.mStart = static_cast<int>(start);
    range.mEnd = static_cast<int>(end);
    return true;
}
