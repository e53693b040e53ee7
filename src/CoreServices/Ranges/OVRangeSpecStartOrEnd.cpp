/*
 * Collapses an inner range to an empty one at either edge. The inner specification is resolved
 * first on the same accessor, then mAtEnd picks the offset.
 */
#include "OVRangeSpecStartOrEnd.h"

#include "OVSelectionRangeSpec.h"

OVRangeSpecStartOrEnd::OVRangeSpecStartOrEnd()
    : OVNestedRangeSpec(OVSelectionRangeSpec()), mAtEnd(0)
{}

OVRangeSpecStartOrEnd::OVRangeSpecStartOrEnd(std::int32_t atEnd, const OVRangeSpec& inner)
    : OVNestedRangeSpec(inner), mAtEnd(atEnd)
{}

OVRangeSpecStartOrEnd::~OVRangeSpecStartOrEnd() = default;

OVGenericRange<int> OVRangeSpecStartOrEnd::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const OVGenericRange<int> inner = GetInnerRange(accessor);
    // An inner range of {4, 9} gives {4, 4} when mAtEnd is 0 and {9, 9} otherwise.
    const int offset = mAtEnd == 0 ? inner.mStart : inner.mEnd;
    return {offset, offset};
}

std::unique_ptr<OVRangeSpec> OVRangeSpecStartOrEnd::CreateNew() const
{
    return std::make_unique<OVRangeSpecStartOrEnd>();
}

void OVRangeSpecStartOrEnd::CopyTo(OVRangeSpec& target) const
{
    OVNestedRangeSpec::CopyTo(target);
    static_cast<OVRangeSpecStartOrEnd&>(target).mAtEnd = mAtEnd;
}
