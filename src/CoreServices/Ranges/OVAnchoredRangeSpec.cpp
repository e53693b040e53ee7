#include "OVAnchoredRangeSpec.h"

#include "OVRangeSpecAccessor.h"

OVAnchoredRangeSpec::OVAnchoredRangeSpec(bool activeEnd) : mActiveEnd(activeEnd ? 1 : 0) {}

OVAnchoredRangeSpec::~OVAnchoredRangeSpec() = default;

OVGenericRange<int> OVAnchoredRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const OVGenericRange<int> selection = accessor.GetSelection();
    const std::int32_t anchor = accessor.GetSelectionAnchor();
    // A selection whose start lies before the anchor was made backwards, so
    // its start is the end that moves. A text without an anchor (-1) counts
    // as a forward selection.
    const bool backwards = selection.mStart < anchor;
    const bool atStart = backwards == IsActiveEnd();
    const int offset = atStart ? selection.mStart : selection.mEnd;
    return {offset, offset};
}

std::unique_ptr<OVRangeSpec> OVAnchoredRangeSpec::CreateNew() const
{
    return std::make_unique<OVAnchoredRangeSpec>(true);
}

void OVAnchoredRangeSpec::CopyTo(OVRangeSpec& target) const
{
    OVRangeSpec::CopyTo(target);
    static_cast<OVAnchoredRangeSpec&>(target).mActiveEnd = mActiveEnd;
}
