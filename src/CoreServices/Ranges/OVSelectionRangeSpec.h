/*
 * Declares a specification without fields of its own, so the inherited CopyTo suffices and its
 * constexpr constructor permits constant-initialised objects.
 */
#pragma once

#include "OVRangeSpec.h"

// The text's current selection.
class OVSelectionRangeSpec : public OVRangeSpec
{
public:
    constexpr OVSelectionRangeSpec() = default;
    ~OVSelectionRangeSpec() override;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
};
