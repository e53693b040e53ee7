#pragma once

#include "OVGenericRange.h"

#include <string>

// What the field of the one-line input dialog accepts: any text, or (in
// NumberRangeFilter) a whole number within a range.
class Filter
{
public:
    static constexpr int kTextKind = 0;
    static constexpr int kNumberKind = 1;
    // The maximum length that stands for no limit.
    static constexpr int kNoMaxLength = -1;

    Filter(int kind, int maxLength);
    virtual ~Filter();

    // Whether the range of the current text may be replaced by the
    // replacement. A refusal may be explained to the user first when show is
    // set. Any text is accepted here.
    virtual bool Validate(const std::string& currentText, const OVGenericRange<int>& range,
                          const std::string& replacement, bool show) const;

    bool IsNumberFilter() const { return mKind == kNumberKind; }
    // Kept for the callers' information; nothing enforces it.
    int GetMaxLength() const { return mMaxLength; }

private:
    int mKind;
    int mMaxLength;
};
