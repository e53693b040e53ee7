#pragma once

#include "OVRangeSpec.h"

#include <cstdint>

// The characters of one page of the text.
class OVPageRangeSpec : public OVRangeSpec
{
public:
    // A negative page number is stored as 0.
    explicit OVPageRangeSpec(std::int32_t page = 0);
    ~OVPageRangeSpec() override;

    OVPageRangeSpec(const OVPageRangeSpec&) = default;
    OVPageRangeSpec& operator=(const OVPageRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    void CopyTo(OVRangeSpec& target) const override;

    std::int32_t GetPage() const { return mPage; }

private:
    std::int32_t mPage;
};
