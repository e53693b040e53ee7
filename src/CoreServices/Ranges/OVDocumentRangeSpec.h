#pragma once

#include "OVRangeSpec.h"

// The whole text: from 0 to the end of the document.
class OVDocumentRangeSpec : public OVRangeSpec
{
public:
    constexpr OVDocumentRangeSpec() = default;
    ~OVDocumentRangeSpec() override;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
};
