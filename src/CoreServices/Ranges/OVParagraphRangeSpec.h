#pragma once

#include "OVNestedRangeSpec.h"

#include <cstdint>

// The paragraph holding the start of the inner range.
class OVParagraphRangeSpec : public OVNestedRangeSpec
{
public:
    // Includes the paragraph's closing return.
    static constexpr std::int32_t kWithReturn = 0;
    // Leaves the closing return out.
    static constexpr std::int32_t kWithoutReturn = 1;

    OVParagraphRangeSpec(std::int32_t mode, const OVRangeSpec& inner);
    ~OVParagraphRangeSpec() override;

    OVParagraphRangeSpec(const OVParagraphRangeSpec&) = default;
    OVParagraphRangeSpec& operator=(const OVParagraphRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    void CopyTo(OVRangeSpec& target) const override;

    std::int32_t GetMode() const { return mMode; }

private:
    OVParagraphRangeSpec();

    std::int32_t mMode;
};
