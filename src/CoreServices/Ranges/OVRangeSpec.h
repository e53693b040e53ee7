#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <memory>

class OVRangeSpecAccessor;
class OVTextPosition;

// Says which text an operation means (fixed offsets, the selection, the
// paragraph holding a position ...) and is resolved against a text only when
// the operation runs. This base is also the plain form: fixed offsets, or the
// empty range at one text position.
class OVRangeSpec
{
public:
    // The unset value of a default specification.
    static constexpr std::int32_t kUnsetStart = 0x7FFFFFFF;

    // Unset: resolves to {kUnsetStart, 0}. Constant, so that the predefined
    // plain specifications exist before any static initialiser runs.
    constexpr OVRangeSpec() : mStart(kUnsetStart), mEnd(0), mPosition(nullptr) {}
    OVRangeSpec(std::int32_t start, std::int32_t end);
    OVRangeSpec(const OVGenericRange<int>& range);
    // The empty range at the offset.
    explicit OVRangeSpec(std::int32_t offset);
    // The empty range at the position, which is not owned and must outlive
    // this range.
    explicit OVRangeSpec(const OVTextPosition* position);
    virtual ~OVRangeSpec();

    OVRangeSpec(const OVRangeSpec&) = default;
    OVRangeSpec& operator=(const OVRangeSpec&) = default;

    virtual OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const;
    // A default object of the same class.
    virtual std::unique_ptr<OVRangeSpec> CreateNew() const;
    // Copies this object's settings into a target of the same class.
    virtual void CopyTo(OVRangeSpec& target) const;

    // CreateNew filled by CopyTo.
    std::unique_ptr<OVRangeSpec> Clone() const;

protected:
    std::int32_t mStart;
    std::int32_t mEnd;
    const OVTextPosition* mPosition;
};
