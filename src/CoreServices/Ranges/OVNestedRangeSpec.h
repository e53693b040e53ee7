#pragma once

#include "OVRangeSpec.h"

#include <memory>

// A specification that derives its range from an inner one, which it holds
// as a private clone.
class OVNestedRangeSpec : public OVRangeSpec
{
public:
    explicit OVNestedRangeSpec(const OVRangeSpec& inner);
    ~OVNestedRangeSpec() override;

    OVNestedRangeSpec(const OVNestedRangeSpec& other);
    OVNestedRangeSpec& operator=(const OVNestedRangeSpec& other);

    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    // Gives the target a fresh clone of the inner specification; the plain
    // offsets are not copied, as nested forms do not use them.
    void CopyTo(OVRangeSpec& target) const override;

    // Null only in an object made by CreateNew and not yet filled.
    const OVRangeSpec* GetInner() const { return mInner.get(); }

protected:
    // For CreateNew: no inner specification yet.
    OVNestedRangeSpec();

    OVGenericRange<int> GetInnerRange(const OVRangeSpecAccessor& accessor) const;

    // The byte at the offset, or '\0' outside [0, documentEnd), which is
    // neither a blank, a return, white space nor punctuation: the text is
    // never asked for a byte it does not hold, whatever the inner range.
    static char GetCharInText(const OVRangeSpecAccessor& accessor, int offset, int documentEnd);

private:
    std::unique_ptr<OVRangeSpec> mInner;
};
