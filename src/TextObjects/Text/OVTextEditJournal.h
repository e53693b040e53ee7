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
    // Paragraphs from start to end given other formats (elements)
    // without an edit of their text.
    void RecordFormatted(std::int32_t start, std::int32_t end);
    std::uint64_t GetMark() const { return mBase + mEdits.size(); }
    // Moves the range, both ends inclusive, from where it stood at the mark
    // to where it stands now. False when the mark is not this journal's or
    // older than what it keeps, or when an edit since
    // a new layout or a new format met the range (touching either end
    // counts).
    bool Follow(std::uint64_t mark, OVGenericRange<int>& range) const;

    // What the insertions, deletions and new formats since a mark wrote,
    // new layouts aside: the text before mStart is as it was, and the text
    // from mEnd on is the text that stood from mEnd - mDelta on, formats
    // included.
    struct EditedSpan
    {
        bool mEdited = false;
        std::int32_t mStart = 0;
        std::int32_t mEnd = 0;
        std::int32_t mDelta = 0;
    };
    // False when the mark is not this journal's or older than what it keeps.
    bool GetEditedSpan(std::uint64_t mark, EditedSpan& span) const;

private:
    enum class Kind
    {
        kEdit,
        kRelaid,
        kFormatted,
    };
    // An edit of mDelta characters at mOffset, or lines laid out anew (or
    // paragraphs formatted anew) from mOffset through mEnd.
    struct Edit
    {
        std::int32_t mOffset;
        std::int32_t mDelta;
        Kind mKind;
        std::int32_t mEnd;
    };

    void Add(const Edit& edit);

    std::uint64_t mBase;
    std::vector<Edit> mEdits;
};
