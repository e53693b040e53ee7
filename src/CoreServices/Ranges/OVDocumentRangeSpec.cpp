/*
 * Pairs a fixed start of 0 with the document end that the accessor reports at the time of the
 * call.
 */
#include "OVDocumentRangeSpec.h"

#include "OVRangeSpecAccessor.h"

OVDocumentRangeSpec::~OVDocumentRangeSpec() = default;

OVGenericRange<int> OVDocumentRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    return {0, accessor.GetDocumentRange().mEnd};
}

std::unique_ptr<OVRangeSpec> OVDocumentRangeSpec::CreateNew() const
{
    return std::make_unique<OVDocumentRangeSpec>();
}
