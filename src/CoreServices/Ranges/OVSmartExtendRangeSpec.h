#pragma once

#include "OVNestedRangeSpec.h"

// The inner range grown by at most one character on one side, so that
// removing it leaves neither a double blank nor a blank before a full stop:
// the blank after a word, else the blank before a word that ends at
// punctuation, else at the end of the text the character before the range.
// With mIncludeReturn a range that covers a whole paragraph's text followed
// by more text also takes in the paragraph's return.
class OVSmartExtendRangeSpec : public OVNestedRangeSpec
{
public:
    // The selection, without the return.
    OVSmartExtendRangeSpec();
    OVSmartExtendRangeSpec(const OVRangeSpec& inner, bool includeReturn);
    ~OVSmartExtendRangeSpec() override;

    OVSmartExtendRangeSpec(const OVSmartExtendRangeSpec&) = default;
    OVSmartExtendRangeSpec& operator=(const OVSmartExtendRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    void CopyTo(OVRangeSpec& target) const override;

    bool GetIncludeReturn() const { return mIncludeReturn; }

private:
    bool mIncludeReturn;
};
