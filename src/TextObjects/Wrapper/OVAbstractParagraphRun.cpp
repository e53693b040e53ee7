/*
 * Ties a paragraph's bounds to a user data collection and records changes of those bounds in two
 * process-wide atomics. Assignment goes through SetRange and is counted like a direct move, while
 * the constructors set the bounds uncounted. ShiftUserData works from the range as it stands and
 * turns a text offset into one counted from the paragraph start.
 */
#include "OVAbstractParagraphRun.h"

#include "OVUserDataOffsets.h"
#include "OVXMLUserDataCollection.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

std::atomic<std::uint64_t> sRangeChanges{0};
std::atomic<const OVAbstractParagraphRun*> sLastRangeChanged{nullptr};

} // namespace

OVAbstractParagraphRun::OVAbstractParagraphRun()
    : mStart(INT_MAX), mEnd(0), mUserData(std::make_shared<OVXMLUserDataCollection>())
{}

OVAbstractParagraphRun::OVAbstractParagraphRun(const OVGenericRange<int>& range)
    : mStart(range.mStart), mEnd(range.mEnd), mUserData(std::make_shared<OVXMLUserDataCollection>())
{}

OVAbstractParagraphRun::OVAbstractParagraphRun(const OVAbstractParagraphRun& other) = default;

OVAbstractParagraphRun::~OVAbstractParagraphRun() = default;

void OVAbstractParagraphRun::ShiftUserData(int delta, int offset)
{
    // An unset run, with start INT_MAX and end 0, contains no offset and so shifts nothing.
    if (offset < mStart || offset > mEnd)
        return;
    // Wide: a run read from a file may span more than an int can count.
    const auto length =
        static_cast<int>(std::min<long long>(static_cast<long long>(mEnd) - mStart, INT_MAX));
    // For a run from 10 to 50 and a change at 14, position is 4 and length 40.
    const auto position =
        static_cast<int>(std::min<long long>(static_cast<long long>(offset) - mStart, INT_MAX));
    for (const OVXMLUserDataCollection::Item& item : *mUserData) {
        if (item)
            AdjustUserDataOffsets(*item, delta, position, length);
    }
}

OVAbstractParagraphRun& OVAbstractParagraphRun::operator=(const OVAbstractParagraphRun& other)
{
    SetRange(other.GetRange());
    // A later ShiftUserData through either run shows in both.
    mUserData = other.mUserData;
    return *this;
}

void OVAbstractParagraphRun::SetRange(const OVGenericRange<int>& range)
{
    // Setting the same range again must not count, or callers watching the count would see a move
    // that did not happen.
    if (range.mStart == mStart && range.mEnd == mEnd)
        return;
    mStart = range.mStart;
    mEnd = range.mEnd;
    NoteRangeChange();
}

std::uint64_t OVAbstractParagraphRun::RangeChangeCount()
{
    return sRangeChanges.load(std::memory_order_relaxed);
}

const OVAbstractParagraphRun* OVAbstractParagraphRun::LastRangeChanged()
{
    return sLastRangeChanged.load(std::memory_order_relaxed);
}

void OVAbstractParagraphRun::NoteRangeChange()
{
    sLastRangeChanged.store(this, std::memory_order_relaxed);
    sRangeChanges.fetch_add(1, std::memory_order_relaxed);
}
