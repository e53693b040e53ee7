/*
 * Widens the inner range to the word around its start, unless the caret rule keeps an empty range
 * as it is.
 */
#include "OVWordRangeSpec.h"

#include "OVRangeSpecAccessor.h"

OVWordRangeSpec::OVWordRangeSpec() : mKeepCaret(false) {}

OVWordRangeSpec::OVWordRangeSpec(const OVRangeSpec& inner, bool keepCaret)
    : OVNestedRangeSpec(inner), mKeepCaret(keepCaret)
{}

OVWordRangeSpec::~OVWordRangeSpec() = default;

OVGenericRange<int> OVWordRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const OVGenericRange<int> inner = GetInnerRange(accessor);
    const OVGenericRange<int> word = accessor.GetWordRange(inner.mStart);
    const bool caret = inner.mEnd <= inner.mStart;
    // Both edges are excluded: for a word from 3 to 8, a caret at 5 gives the word, while one at 8
    // stays a caret if mKeepCaret is set.
    const bool strictlyInside = inner.mStart > word.mStart && inner.mEnd < word.mEnd;
    if (mKeepCaret && caret && !strictlyInside)
        return inner;
    return word;
}

std::unique_ptr<OVRangeSpec> OVWordRangeSpec::CreateNew() const
{
    return std::unique_ptr<OVRangeSpec>(new OVWordRangeSpec());
}

void OVWordRangeSpec::CopyTo(OVRangeSpec& target) const
{
    OVNestedRangeSpec::CopyTo(target);
    static_cast<OVWordRangeSpec&>(target).mKeepCaret = mKeepCaret;
}
