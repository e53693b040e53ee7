#pragma once

#include "OVGenericRange.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStreamObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// Character ranges of one text in ascending order of start that follow the
// text's insertions and deletions. With mInvalidateTouchedRanges set, an
// edit that touches a range drops it instead of stretching it.
template <class Range> class OVSmartRanges : public std::vector<Range>, public OVStreamObject
{
public:
    // The bytes one range takes in a binary stream: two 32-bit words.
    static constexpr std::int32_t kStoredRangeSize = 8;

    OVSmartRanges() = default;
    explicit OVSmartRanges(const std::vector<Range>& ranges) : std::vector<Range>(ranges) {}
    ~OVSmartRanges() override = default;

    OVSmartRanges(const OVSmartRanges&) = default;
    OVSmartRanges& operator=(const OVSmartRanges&) = default;

    bool GetInvalidateTouchedRanges() const { return mInvalidateTouchedRanges; }
    void SetInvalidateTouchedRanges(bool invalidate) { mInvalidateTouchedRanges = invalidate; }

    // The flag, the count, then each range.
    void Read(OVIStream& stream) override
    {
        this->clear();
        stream.ReadBool(mInvalidateTouchedRanges);
        std::int32_t count = 0;
        stream.ReadLong(count);
        // A count the bytes left cannot hold is damage ("Corrupted file").
        stream.CheckItemCount(count, kStoredRangeSize);
        for (std::int32_t i = 0; i < count; ++i) {
            Range range;
            stream.ReadRange(range);
            this->push_back(range);
        }
    }

    void Write(OVOStream& stream) override
    {
        stream.WriteBool(mInvalidateTouchedRanges);
        stream.WriteLong(static_cast<std::int32_t>(this->size()));
        for (const Range& range : *this)
            stream.WriteRange(range);
    }

    // Removes every empty range, keeping the order of the rest.
    virtual void Normalize()
    {
        this->erase(std::remove_if(this->begin(), this->end(),
                                   [](const Range& range) { return range.mStart >= range.mEnd; }),
                    this->end());
    }

    // Inserts in start order, after the ranges with the same start, then
    // normalises.
    void AddRange(const Range& range)
    {
        auto position = this->begin();
        while (position != this->end() && range.mStart >= position->mStart)
            ++position;
        this->insert(position, range);
        Normalize();
    }

    // Takes [start, end) out of sorted, disjoint ranges, splitting a range
    // that reaches over both of its ends.
    void RemoveRange(const Range& removed)
    {
        if (removed.mStart >= removed.mEnd)
            return;
        bool emptied = false;
        for (std::size_t i = 0; i < this->size(); ++i) {
            Range& range = (*this)[i];
            if (range.mStart >= removed.mEnd)
                break;
            if (range.mEnd <= removed.mStart)
                continue;
            if (range.mStart < removed.mStart) {
                const auto oldEnd = range.mEnd;
                range.mEnd = removed.mStart;
                if (oldEnd > removed.mEnd) {
                    this->insert(this->begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 Range(removed.mEnd, oldEnd));
                    break;
                }
            } else if (range.mEnd > removed.mEnd) {
                range.mStart = removed.mEnd;
                break;
            } else {
                range.mEnd = range.mStart;
                emptied = true;
            }
        }
        if (emptied)
            Normalize();
    }

    // count characters were inserted at offset: the range the offset touches
    // grows (or, with mInvalidateTouchedRanges, is dropped) and the ranges
    // after it move.
    void AdjustForInsert(std::int32_t offset, std::int32_t count)
    {
        bool emptied = false;
        std::size_t i = 0;
        for (; i < this->size(); ++i) {
            Range& range = (*this)[i];
            if (range.mEnd < offset)
                continue;
            if (range.mStart > offset)
                break;
            if (mInvalidateTouchedRanges || !CanMove(range.mEnd, count)) {
                range.mEnd = range.mStart;
                emptied = true;
            } else {
                range.mEnd += count;
            }
            ++i;
            break;
        }
        for (; i < this->size(); ++i) {
            Range& range = (*this)[i];
            // Offsets read from a file may lie far past any text; one that
            // would pass the largest offset names no character and goes.
            if (!CanMove(range.mEnd, count)) {
                range.mEnd = range.mStart;
                emptied = true;
                continue;
            }
            range.mStart += count;
            range.mEnd += count;
        }
        if (emptied)
            Normalize();
    }

    // The characters [start, end) were deleted. Offsets before the deleted
    // span stay, offsets inside it fall on its start, and offsets after it
    // move back by its length, so ranges after the span move back, ranges
    // that reach into it are clipped, and ranges wholly inside it empty and
    // go. With mInvalidateTouchedRanges a range that touches the span goes
    // too, as it does on insertion: its text is no longer what it was.
    void AdjustForDelete(const Range& deleted)
    {
        const auto start = deleted.mStart;
        const auto end = deleted.mEnd;
        if (start >= end)
            return;
        const auto length = end - start;
        const auto follow = [&](auto offset) {
            if (offset <= start)
                return offset;
            return offset < end ? start : offset - length;
        };
        // Each range on its own: overlapping ignore ranges need not be in end order.
        for (Range& range : *this) {
            if (range.mEnd < start)
                continue;
            if (mInvalidateTouchedRanges && range.mStart <= end)
                range.mEnd = range.mStart;
            else
                range = Range(follow(range.mStart), follow(range.mEnd));
        }
        Normalize();
    }

protected:
    bool mInvalidateTouchedRanges = false;

private:
    template <class Offset> static bool CanMove(Offset offset, std::int32_t count)
    {
        return count <= 0 || offset <= std::numeric_limits<Offset>::max() - count;
    }
};
