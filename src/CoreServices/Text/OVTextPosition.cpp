/*
 * Keeps either a number or a range spec. The spec is evaluated anew at each GetOffset call, so its
 * answer can change with the text, while a fixed offset stays the same.
 */
#include "OVTextPosition.h"

#include "OVRangeSpecAccessor.h"

OVTextPosition::OVTextPosition(std::int32_t offset) : mUsesSpec(false), mSpec(), mOffset(offset) {}

OVTextPosition::OVTextPosition(const OVRangeSpecStartOrEnd& spec)
    : mUsesSpec(true), mSpec(spec), mOffset(0)
{}

std::int32_t OVTextPosition::GetOffset(const OVRangeSpecAccessor& accessor) const
{
    if (!mUsesSpec)
        return mOffset;
    return mSpec.GetRange(accessor).mStart;
}
