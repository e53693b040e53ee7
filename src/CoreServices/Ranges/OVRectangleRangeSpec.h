#pragma once

#include "OVGenericRect.h"
#include "OVRangeSpec.h"

// The text between the offsets under the top-left and the bottom-right
// corners of a rectangle in the text view's coordinates. The two offsets are
// not reordered: a rectangle whose far corner lies before its near one in the
// text resolves to a range whose start is greater than its end.
class OVRectangleRangeSpec : public OVRangeSpec
{
public:
    explicit OVRectangleRangeSpec(const OVGenericRect<int>& rect);
    ~OVRectangleRangeSpec() override;

    OVRectangleRangeSpec(const OVRectangleRangeSpec&) = default;
    OVRectangleRangeSpec& operator=(const OVRectangleRangeSpec&) = default;

    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    void CopyTo(OVRangeSpec& target) const override;

    const OVGenericRect<int>& GetRect() const { return mRect; }

private:
    OVGenericRect<int> mRect;
};
