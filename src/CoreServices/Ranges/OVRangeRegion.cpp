/*
 * Joins ranges that overlap or touch and answers overlap queries on the result. Normalize is
 * virtual, so base class edits that end by calling it, such as AddRange, merge here as well.
 */
#include "OVRangeRegion.h"

#include <algorithm>

OVRangeRegion::OVRangeRegion() = default;

OVRangeRegion::OVRangeRegion(const std::vector<OVGenericRange<int>>& ranges) : OVSmartRanges(ranges)
{}

OVRangeRegion::~OVRangeRegion() = default;

void OVRangeRegion::Normalize()
{
    // Empty ranges go first; otherwise {5, 5} between {0, 3} and {8, 9} would survive as a piece
    // of its own.
    OVSmartRanges::Normalize();
    if (empty())
        return;
    // Compacts in place: stored stays below i, so a write never hits an unread range. {0, 3}, {3,
    // 5}, {8, 9} becomes {0, 5}, {8, 9}.
    std::size_t stored = 0;
    OVGenericRange<int> merged = front();
    for (std::size_t i = 1; i < size(); ++i) {
        const OVGenericRange<int>& next = (*this)[i];
        // Strict comparisons let touching ranges fall through to the merge.
        if (next.mStart > merged.mEnd || next.mEnd < merged.mStart) {
            (*this)[stored++] = merged;
            merged = next;
        } else {
            merged = {std::min(merged.mStart, next.mStart), std::max(merged.mEnd, next.mEnd)};
        }
    }
    (*this)[stored++] = merged;
    resize(stored);
}

bool OVRangeRegion::Intersects(const OVGenericRange<int>& range) const
{
    if (range.mStart >= range.mEnd)
        return false;
    return std::any_of(begin(), end(), [&range](const OVGenericRange<int>& piece) {
        return piece.mStart < range.mEnd && range.mStart < piece.mEnd;
    });
}

OVRangeRegion OVRangeRegion::Intersection(const OVGenericRange<int>& range) const
{
    std::vector<OVGenericRange<int>> pieces;
    if (range.mStart >= range.mEnd)
        return OVRangeRegion(pieces);
    for (const OVGenericRange<int>& piece : *this) {
        if (piece.mStart < range.mEnd && range.mStart < piece.mEnd)
            pieces.emplace_back(std::max(piece.mStart, range.mStart),
                                std::min(piece.mEnd, range.mEnd));
    }
    return OVRangeRegion(pieces);
}
