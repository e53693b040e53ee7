/*
 * Resolves to the selection the accessor reports at the time of the call, so the object stores no
 * offsets for it.
 */
#include "OVSelectionRangeSpec.h"

#include "OVRangeSpecAccessor.h"

OVSelectionRangeSpec::~OVSelectionRangeSpec() = default;

OVGenericRange<int> OVSelectionRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    return accessor.GetSelection();
}

std::unique_ptr<OVRangeSpec> OVSelectionRangeSpec::CreateNew() const
{
    return std::make_unique<OVSelectionRangeSpec>();
}
