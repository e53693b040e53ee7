#pragma once

#include "OVGenericRange.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStreamObject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Character ranges of one text in ascending order of start that follow the
// text's insertions and deletions. With mInvalidateTouchedRanges set, an
// edit that touches a range drops it instead of stretching it.
template <class Range> class OVSmartRanges : public std::vector<Range>, public OVStreamObject
{
public:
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
        // No reservation: a damaged count must not allocate before the reads fail.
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
            if (mInvalidateTouchedRanges) {
                range.mEnd = range.mStart;
                emptied = true;
            } else {
                range.mEnd += count;
            }
            ++i;
            break;
        }
        for (; i < this->size(); ++i) {
            (*this)[i].mStart += count;
            (*this)[i].mEnd += count;
        }
        if (emptied)
            Normalize();
    }

    // The characters [start, end) were deleted: ranges after them move back,
    // ranges that reach into them shrink, and ranges wholly inside them go.
    // With mInvalidateTouchedRanges a range the deletion touches goes too.
    void AdjustForDelete(const Range& deleted)
    {
        const auto start = deleted.mStart;
        const auto end = deleted.mEnd;
        if (start >= end)
            return;
        const auto length = end - start;
        std::size_t i = 0;
        // Ranges before the deletion stay.
        while (i < this->size() && (*this)[i].mEnd < start)
            ++i;
        // A range that holds the start loses what was deleted of it.
        if (i < this->size() && (*this)[i].mStart <= start) {
            Range& range = (*this)[i];
            if (mInvalidateTouchedRanges)
                range.mEnd = range.mStart;
            else
                range.mEnd -= std::min(end, range.mEnd) - start;
            ++i;
        }
        // Ranges wholly inside the deletion lose their text; a range that
        // holds the end keeps what follows it.
        while (i < this->size() && (*this)[i].mEnd < end) {
            (*this)[i] = Range(start, start);
            ++i;
        }
        if (i < this->size() && (*this)[i].mStart <= end) {
            Range& range = (*this)[i];
            if (mInvalidateTouchedRanges)
                range = Range(start, start);
            else
                range = Range(start, range.mEnd - length);
            ++i;
        }
        for (; i < this->size(); ++i) {
            (*this)[i].mStart -= length;
            (*this)[i].mEnd -= length;
        }
        Normalize();
    }

protected:
    bool mInvalidateTouchedRanges = false;
};
