/*
 * Keeps a page number and lets the accessor turn it into characters whenever a range is asked for.
 * Only the lower bound is enforced here; a large number goes to the accessor as it is.
 */
#include "OVPageRangeSpec.h"

#include "OVRangeSpecAccessor.h"

#include <algorithm>

OVPageRangeSpec::OVPageRangeSpec(std::int32_t page) : mPage(std::max(page, 0)) {}

OVPageRangeSpec::~OVPageRangeSpec() = default;

OVGenericRange<int> OVPageRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    return accessor.GetPageRange(mPage);
}

std::unique_ptr<OVRangeSpec> OVPageRangeSpec::CreateNew() const
{
    return std::make_unique<OVPageRangeSpec>();
}

void OVPageRangeSpec::CopyTo(OVRangeSpec& target) const
{
    // The base copies its own part; the page is added here, or a copy would keep the default 0.
    OVRangeSpec::CopyTo(target);
    static_cast<OVPageRangeSpec&>(target).mPage = mPage;
}
