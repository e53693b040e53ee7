/*
 * Supplies the default for texts without a selection anchor and forwards range lookup to the
 * specification.
 */
#include "OVRangeSpecAccessor.h"

#include "OVRangeSpec.h"

OVRangeSpecAccessor::~OVRangeSpecAccessor() = default;

std::int32_t OVRangeSpecAccessor::GetSelectionAnchor() const
{
    return -1;
}

OVGenericRange<int> OVRangeSpecAccessor::GetRange(const OVRangeSpec& spec) const
{
    return spec.GetRange(*this);
}
