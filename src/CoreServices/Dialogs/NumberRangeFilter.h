#pragma once

#include "Filter.h"

// A whole number from the range's start to its end, both accepted.
class NumberRangeFilter : public Filter
{
public:
    explicit NumberRangeFilter(const OVGenericRange<int>& range);
    ~NumberRangeFilter() override;

    // Replaces the range of the current text by the replacement and reads
    // the result as a number (ToNumber). Outside the limits it answers
    // false, after telling the user the limits in a message box when show is
    // set; inside them, true.
    bool Validate(const std::string& currentText, const OVGenericRange<int>& range,
                  const std::string& replacement, bool show) const override;

    int GetMin() const { return mMin; }
    int GetMax() const { return mMax; }

    // The decimal number at the start of the text, after white space, as
    // atoi reads it: 0 when there is none. A number too large for an int
    // gives the nearest int, so that it still counts as out of range.
    static int ToNumber(const std::string& text);

private:
    int mMin;
    int mMax;
};
