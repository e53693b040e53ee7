/*
 * A base filter that stores its kind and length and accepts every edit.
 */
#include "Filter.h"

Filter::Filter(int kind, int maxLength) : mKind(kind), mMaxLength(maxLength) {}

Filter::~Filter() = default;

bool Filter::Validate(const std::string&, const OVGenericRange<int>&, const std::string&,
                      bool) const
{
    return true;
}
