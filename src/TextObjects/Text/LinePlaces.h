#pragma once

#include <cstdint>
#include <vector>

class OVQuireText;

// Where a laid-out line starts and where its first piece stands.
struct LinePlace
{
    std::int32_t mStart;
    std::int32_t mTop;
    std::int32_t mLeft;
    friend bool operator==(const LinePlace&, const LinePlace&) = default;
};

// The places of the lines up to the one holding the offset, at most count
// of them, from the first; none past a block still to lay out. Taken before
// writes and compared after them, they tell where the writes moved lines
// above the offset.
std::vector<LinePlace> LinePlacesUpTo(const OVQuireText& text, std::int32_t offset,
                                      std::int32_t count);

// A laid-out line as the view shows it: where it starts, its top, bottom
// and left in the document and its top and bottom in view pixels.
struct ShownLine
{
    std::int32_t mStart;
    std::int32_t mTop;
    std::int32_t mBottom;
    std::int32_t mLeft;
    std::int32_t mViewTop;
    std::int32_t mViewBottom;
};

// The lines from the one holding the offset down to the view's foot; none
// past a block still to lay out.
std::vector<ShownLine> ShownLinesFrom(const OVQuireText& text, std::int32_t offset);

// Of places taken before writes, the start of the last line that still
// stands where it stood before the first that moved; -1 when the first
// place taken moved too, or when none moved.
std::int32_t LastLineStandingBefore(const OVQuireText& text, const std::vector<LinePlace>& before);
