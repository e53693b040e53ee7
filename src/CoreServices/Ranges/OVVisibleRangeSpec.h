#pragma once

#include "OVRangeSpec.h"

// The text visible in the text's view.
class OVVisibleRangeSpec : public OVRangeSpec
{
public:
    constexpr OVVisibleRangeSpec() = default;
    ~OVVisibleRangeSpec() override;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
};
