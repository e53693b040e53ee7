#pragma once

#include "OVNestedRangeSpec.h"

// The sentence around the start of the inner range, within its paragraph.
// Sentences end at ".", "!" or "?" and take in the blanks that follow the
// mark; only the blank " " counts as a space between sentences.
class OVSentenceRangeSpec : public OVNestedRangeSpec
{
public:
    explicit OVSentenceRangeSpec(const OVRangeSpec& inner);
    ~OVSentenceRangeSpec() override;

    OVSentenceRangeSpec(const OVSentenceRangeSpec&) = default;
    OVSentenceRangeSpec& operator=(const OVSentenceRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;

private:
    OVSentenceRangeSpec() = default;
};
