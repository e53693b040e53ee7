#pragma once

#include "OVNestedRangeSpec.h"

#include <cstdint>

// The empty range at the start or at the end of an inner range.
class OVRangeSpecStartOrEnd : public OVNestedRangeSpec
{
public:
    // The start of the selection.
    OVRangeSpecStartOrEnd();
    // atEnd 0 names the start, any other value the end.
    OVRangeSpecStartOrEnd(std::int32_t atEnd, const OVRangeSpec& inner);
    ~OVRangeSpecStartOrEnd() override;

    OVRangeSpecStartOrEnd(const OVRangeSpecStartOrEnd&) = default;
    OVRangeSpecStartOrEnd& operator=(const OVRangeSpecStartOrEnd&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    void CopyTo(OVRangeSpec& target) const override;

    bool IsAtEnd() const { return mAtEnd != 0; }

private:
    std::int32_t mAtEnd;
};
