/*
 * Asks the accessor for the visible range on each call, so one object can serve different texts.
 */
#include "OVVisibleRangeSpec.h"

#include "OVRangeSpecAccessor.h"

OVVisibleRangeSpec::~OVVisibleRangeSpec() = default;

OVGenericRange<int> OVVisibleRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    return accessor.GetVisibleRange();
}

std::unique_ptr<OVRangeSpec> OVVisibleRangeSpec::CreateNew() const
{
    return std::make_unique<OVVisibleRangeSpec>();
}
