/*
 * Resolves the plain specification and provides the cloning that derived classes share. Clone gets
 * a fresh object from the virtual CreateNew and fills it through the virtual CopyTo, so a derived
 * class that adds fields must override both.
 */
#include "OVRangeSpec.h"

#include "OVAssert.h"
#include "OVRangeSpecAccessor.h"

#include <typeinfo>

OVRangeSpec::OVRangeSpec(std::int32_t start, std::int32_t end)
    : mStart(start), mEnd(end), mPosition(nullptr)
{}

OVRangeSpec::OVRangeSpec(const OVGenericRange<int>& range)
    : mStart(range.mStart), mEnd(range.mEnd), mPosition(nullptr)
{}

OVRangeSpec::OVRangeSpec(std::int32_t offset) : mStart(offset), mEnd(offset), mPosition(nullptr) {}

OVRangeSpec::OVRangeSpec(const OVTextPosition* position)
    : mStart(kUnsetStart), mEnd(0), mPosition(position)
{}

OVRangeSpec::~OVRangeSpec() = default;

OVGenericRange<int> OVRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    // A position takes precedence over the stored offsets and is looked up anew on each call.
    if (mPosition) {
        const std::int32_t offset = accessor.GetOffset(*mPosition);
        return {offset, offset};
    }
    return {mStart, mEnd};
}

std::unique_ptr<OVRangeSpec> OVRangeSpec::CreateNew() const
{
    return std::make_unique<OVRangeSpec>();
}

void OVRangeSpec::CopyTo(OVRangeSpec& target) const
{
    // Overrides static_cast the target to their own class, so both objects must have exactly the
    // same one.
    OV_ASSERT(typeid(target) == typeid(*this));
    target.mStart = mStart;
    target.mEnd = mEnd;
    target.mPosition = mPosition;
}

std::unique_ptr<OVRangeSpec> OVRangeSpec::Clone() const
{
    std::unique_ptr<OVRangeSpec> clone = CreateNew();
    CopyTo(*clone);
    return clone;
}
