#pragma once

#include "OVRangeSpecStartOrEnd.h"

#include <cstdint>

class OVRangeSpecAccessor;

// One character offset of a text: fixed, or the start or end of an OVRangeSpec
// resolved when asked.
class OVTextPosition
{
public:
    // A fixed offset.
    OVTextPosition(std::int32_t offset);
    // The start or end of the OVRangeSpec's inner range.
    explicit OVTextPosition(const OVRangeSpecStartOrEnd& spec);

    std::int32_t GetOffset(const OVRangeSpecAccessor& accessor) const;

    bool UsesSpec() const { return mUsesSpec; }

private:
    bool mUsesSpec;
    OVRangeSpecStartOrEnd mSpec;
    std::int32_t mOffset;
};
