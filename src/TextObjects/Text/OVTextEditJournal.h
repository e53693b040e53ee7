#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <vector>

// The latest insertions and deletions of one text and the lines laid out
// anew, so that a reader that measured a range at a mark can follow it to
// where it stands now, or learn that an edit or a new layout reached it.
// Marks of one journal never match those of another.
class OVTextEditJournal
{
public:
    OVTextEditJournal();

    // delta characters inserted at the offset (delta > 0), or -delta removed
    // from it.
    void Record(std::int32_t offset, std::int32_t delta);
    // Lines from start through end laid out anew.
    void RecordRelaid(std::int32_t start, std::int32_t end);
    std::uint64_t GetMark() const { return mBase + mEdits.size(); }
    // Moves the range, both ends inclusive, from where it stood at the mark
    // to where it stands now. False when the mark is not this journal's or
    // older than what it keeps, or when an edit since
    // or a new layout met the range (touching either end counts).
    bool Follow(std::uint64_t mark, OVGenericRange<int>& range) const;

private:
    // An edit of mDelta characters at mOffset, or lines laid out anew from
    // mOffset through mEnd.
    struct Edit
    {
        std::int32_t mOffset;
        std::int32_t mDelta;
        bool mRelaid;
        std::int32_t mEnd;
    };

    void Add(const Edit& edit);

    std::uint64_t mBase;
    std::vector<Edit> mEdits;
};
