#pragma once

#include "OVNestedRangeSpec.h"

// The word at the start of the inner range, as the text finds words.
class OVWordRangeSpec : public OVNestedRangeSpec
{
public:
    // With keepCaret, an empty inner range that is not strictly inside a
    // word resolves to itself.
    OVWordRangeSpec(const OVRangeSpec& inner, bool keepCaret);
    ~OVWordRangeSpec() override;

    OVWordRangeSpec(const OVWordRangeSpec&) = default;
    OVWordRangeSpec& operator=(const OVWordRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    void CopyTo(OVRangeSpec& target) const override;

    bool GetKeepCaret() const { return mKeepCaret; }

private:
    OVWordRangeSpec();

    bool mKeepCaret;
};
