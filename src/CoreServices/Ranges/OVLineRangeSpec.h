#pragma once

#include "OVNestedRangeSpec.h"

// The display line holding the start of the inner range, without the
// character that ends it (the paragraph return, or the blank at which the
// line wraps) unless the line ends the text.
class OVLineRangeSpec : public OVNestedRangeSpec
{
public:
    explicit OVLineRangeSpec(const OVRangeSpec& inner);
    ~OVLineRangeSpec() override;

    OVLineRangeSpec(const OVLineRangeSpec&) = default;
    OVLineRangeSpec& operator=(const OVLineRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;

private:
    OVLineRangeSpec() = default;
};
