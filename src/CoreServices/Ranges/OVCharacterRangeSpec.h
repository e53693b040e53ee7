#pragma once

#include "OVNestedRangeSpec.h"

// The one character at the start of the inner range.
class OVCharacterRangeSpec : public OVNestedRangeSpec
{
public:
    // Around the selection.
    OVCharacterRangeSpec();
    explicit OVCharacterRangeSpec(const OVRangeSpec& inner);
    ~OVCharacterRangeSpec() override;

    OVCharacterRangeSpec(const OVCharacterRangeSpec&) = default;
    OVCharacterRangeSpec& operator=(const OVCharacterRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
};
