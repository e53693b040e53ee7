#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRange.h"

#include <cstdint>

class OVRangeSpec;
class OVTextPosition;

// What a text offers to the range specifications resolved against it.
class OVRangeSpecAccessor
{
public:
    OVRangeSpecAccessor() = default;
    virtual ~OVRangeSpecAccessor();

    // The paragraph holding the offset, its closing return included.
    virtual OVGenericRange<int> GetParagraphRange(std::int32_t offset) const = 0;
    virtual OVGenericRange<int> GetWordRange(std::int32_t offset) const = 0;
    // The display line holding the offset.
    virtual OVGenericRange<int> GetLineRange(std::int32_t offset) const = 0;
    virtual OVGenericRange<int> GetPageRange(std::int32_t page) const = 0;
    virtual OVGenericRange<int> GetSelection() const = 0;
    // {0, number of characters}.
    virtual OVGenericRange<int> GetDocumentRange() const = 0;
    virtual std::int32_t GetOffset(const OVTextPosition& position) const = 0;
    // The offset under a point in view coordinates.
    virtual std::int32_t GetOffsetAtPoint(const OVGenericPoint<int>& point) const = 0;
    // The fixed end of the selection; -1 when the text keeps none.
    virtual std::int32_t GetSelectionAnchor() const;
    virtual OVGenericRange<int> GetVisibleRange() const = 0;
    // The byte at the offset; paragraphs end with "\r".
    virtual char GetCharAt(std::int32_t offset) const = 0;

    // The range resolved on this text.
    OVGenericRange<int> GetRange(const OVRangeSpec& spec) const;

protected:
    OVRangeSpecAccessor(const OVRangeSpecAccessor&) = default;
    OVRangeSpecAccessor& operator=(const OVRangeSpecAccessor&) = default;
};
