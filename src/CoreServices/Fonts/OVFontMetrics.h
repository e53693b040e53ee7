#pragma once

// Vertical metrics of a font at 100 %, in points.
struct OVFontMetrics
{
    int mAscent = 0;
    int mDescent = 0;
    int mLeading = 0;

    // The line's ink height; the leading is not part of it.
    int GetHeight() const { return mAscent + mDescent; }

    bool operator==(const OVFontMetrics&) const = default;
};
