#pragma once

#include "OVPageRangeSpec.h"
#include "OVSPText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace laid_pages {

// What a writer sees of the pages: where each page starts and where each
// line ends.
struct LaidPages
{
    std::vector<std::int32_t> mStarts;
    std::vector<std::int32_t> mLineEnds;
    bool operator==(const LaidPages&) const = default;
};

inline LaidPages LaidPagesOf(OVSPText& text)
{
    LaidPages pages;
    const std::int32_t count = text.GetPageCount(true);
    for (std::int32_t page = 0; page < count; ++page)
        pages.mStarts.push_back(text.GetRange(OVPageRangeSpec(page)).mStart);
    for (std::int32_t at = 0; at < text.GetLength();) {
        at = std::max(text.GetLineRange(at).mEnd, at + 1);
        pages.mLineEnds.push_back(at);
    }
    return pages;
}

} // namespace laid_pages
