/*
 * Checks an edit by building the text it would leave, not by looking at the replacement alone.
 * Validate passes that text to ToNumber; the two limits kept from construction are inclusive.
 */
#include "NumberRangeFilter.h"

#include "OVDialogFactory.h"
#include "OVNumberText.h"
#include "StClassicLocale.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

NumberRangeFilter::NumberRangeFilter(const OVGenericRange<int>& range)
    : Filter(kNumberKind, kNoMaxLength), mMin(range.mStart), mMax(range.mEnd)
{}

NumberRangeFilter::~NumberRangeFilter() = default;

bool NumberRangeFilter::Validate(const std::string& currentText, const OVGenericRange<int>& range,
                                 const std::string& replacement, bool show) const
{
    // Offsets outside the text are brought into it rather than trusted.
    const int size = static_cast<int>(currentText.size());
    const int start = std::clamp(range.mStart, 0, size);
    // The lower bound is start, so a reversed range becomes an insertion and the length below is
    // never negative.
    const int end = std::clamp(range.mEnd, start, size);
    std::string candidate = currentText;
    // With "125", the range 1 to 2 and "7", this gives "175".
    candidate.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start),
                      replacement);

    const int value = ToNumber(candidate);
    if (show && (value < mMin || value > mMax)) {
        OVDialogFactory::ShowMessageBox("Please enter a value between " + IntToString(mMin) +
                                            " and " + IntToString(mMax) + ".",
                                        "", OVDialogFactory::kOKButtons, kNoteDialogType);
        return false;
    }
    return true;
}

int NumberRangeFilter::ToNumber(const std::string& text)
{
    // strtol reads what atoi reads but says when the number does not fit.
    long value;
    {
        StClassicLocale classic;
        value = std::strtol(text.c_str(), nullptr, 10);
    }
    // Needed where long is wider than int: 3000000000 gives 2147483647, while a bare cast could
    // wrap into the limits.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
