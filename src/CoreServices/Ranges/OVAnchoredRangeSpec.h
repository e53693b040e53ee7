#pragma once

#include "OVRangeSpec.h"

#include <cstdint>

// The empty range at one end of the selection: the end that moves as the
// selection is extended (the active end) or the end that stays (the anchor).
class OVAnchoredRangeSpec : public OVRangeSpec
{
public:
    explicit OVAnchoredRangeSpec(bool activeEnd = true);
    ~OVAnchoredRangeSpec() override;

    OVAnchoredRangeSpec(const OVAnchoredRangeSpec&) = default;
    OVAnchoredRangeSpec& operator=(const OVAnchoredRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    void CopyTo(OVRangeSpec& target) const override;

    bool IsActiveEnd() const { return mActiveEnd != 0; }

private:
    std::int32_t mActiveEnd;
};
