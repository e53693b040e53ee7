/*
 * Turns the start of an inner range into a range of one character, ignoring the inner end and the
 * length of the document. An inner range of 5 to 9 gives 5 to 6.
 */
#include "OVCharacterRangeSpec.h"

#include "OVSelectionRangeSpec.h"

#include <limits>

// The base constructor clones the temporary, so it need not outlive this call.
OVCharacterRangeSpec::OVCharacterRangeSpec() : OVNestedRangeSpec(OVSelectionRangeSpec()) {}

OVCharacterRangeSpec::OVCharacterRangeSpec(const OVRangeSpec& inner) : OVNestedRangeSpec(inner) {}

OVCharacterRangeSpec::~OVCharacterRangeSpec() = default;

OVGenericRange<int> OVCharacterRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const int start = GetInnerRange(accessor).mStart;
    // An unset inner range (start at the largest int) has no character after it.
    const int end = start < std::numeric_limits<int>::max() ? start + 1 : start;
    return {start, end};
}

std::unique_ptr<OVRangeSpec> OVCharacterRangeSpec::CreateNew() const
{
    // The selection set up here is a placeholder that CopyTo replaces.
    return std::make_unique<OVCharacterRangeSpec>();
}
