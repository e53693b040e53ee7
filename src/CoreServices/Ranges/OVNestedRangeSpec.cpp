/*
 * Owns a private copy of an inner specification and gives derived kinds the range it resolves to.
 * Copies are deep, so changing or destroying one object leaves the inner specification of another
 * untouched. CreateNew makes an object without an inner specification, which CopyTo then fills.
 */
#include "OVNestedRangeSpec.h"

#include "OVAssert.h"
#include "OVRangeSpecAccessor.h"

#include <typeinfo>

OVNestedRangeSpec::OVNestedRangeSpec() = default;

OVNestedRangeSpec::OVNestedRangeSpec(const OVRangeSpec& inner) : mInner(inner.Clone()) {}

OVNestedRangeSpec::~OVNestedRangeSpec() = default;

// The base part is built by default, so the plain offsets of the other object are not carried
// over.
OVNestedRangeSpec::OVNestedRangeSpec(const OVNestedRangeSpec& other)
    : OVRangeSpec(), mInner(other.mInner ? other.mInner->Clone() : nullptr)
{}

OVNestedRangeSpec& OVNestedRangeSpec::operator=(const OVNestedRangeSpec& other)
{
    if (this != &other)
        mInner = other.mInner ? other.mInner->Clone() : nullptr;
    return *this;
}

std::unique_ptr<OVRangeSpec> OVNestedRangeSpec::CreateNew() const
{
    return std::unique_ptr<OVRangeSpec>(new OVNestedRangeSpec());
}

void OVNestedRangeSpec::CopyTo(OVRangeSpec& target) const
{
    // The cast below is valid only for a target of the same kind, and derived versions of CopyTo
    // depend on this check as well.
    OV_ASSERT(typeid(target) == typeid(*this));
    auto& nested = static_cast<OVNestedRangeSpec&>(target);
    if (&nested != this)
        nested.mInner = mInner ? mInner->Clone() : nullptr;
}

OVGenericRange<int> OVNestedRangeSpec::GetInnerRange(const OVRangeSpecAccessor& accessor) const
{
    // An unfilled object resolves like an unset specification.
    return mInner ? mInner->GetRange(accessor) : OVRangeSpec().GetRange(accessor);
}

char OVNestedRangeSpec::GetCharInText(const OVRangeSpecAccessor& accessor, int offset,
                                      int documentEnd)
{
    // With a document end of 10, offset 9 is read and offset 10 is not.
    if (offset < 0 || offset >= documentEnd)
        return '\0';
    return accessor.GetCharAt(offset);
}
