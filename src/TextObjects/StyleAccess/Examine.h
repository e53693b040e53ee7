#pragma once

#include "OVColor.h"
#include "OVEmbeddedRef.h"
#include "OVGenericRange.h"

#include <cstdint>
#include <string>

class OVQuireText;
class OVRangeSpec;

// Reads and writes one character attribute of a range of a text through the
// engine's style record and mask, so that nothing else changes, and finds
// embedded items in a range. A range equal to the engine selection is passed
// as the selection.
class Examine
{
public:
    explicit Examine(OVQuireText* text);

    // Each getter answers the value and sets valid when the attribute is
    // uniform over the range.
    std::string GetFontName(const OVRangeSpec& range, bool& valid) const;
    std::int32_t GetSize(const OVRangeSpec& range, bool& valid) const;
    // The style bits and, in validBits, the bits that are uniform.
    std::int32_t GetStyles(const OVRangeSpec& range, std::int32_t& validBits) const;
    OVColor GetTextColor(const OVRangeSpec& range, bool& valid) const;
    OVColor GetBackColor(const OVRangeSpec& range, bool& valid) const;
    std::int32_t GetCustomStyle(const OVRangeSpec& range, bool& valid) const;
    std::int32_t GetAdornmentStyle(const OVRangeSpec& range, bool& valid) const;

    void SetFontName(const std::string& name, std::int16_t drawMode, const OVRangeSpec& range);
    void SetSize(std::int32_t points, std::int16_t drawMode, const OVRangeSpec& range);
    // Bits 20 and 21 never change through this call.
    void SetStyles(std::int32_t bits, std::int32_t validBits, std::int16_t drawMode,
                   const OVRangeSpec& range);
    void SetTextColor(const OVColor& color, std::int16_t drawMode, const OVRangeSpec& range);
    void SetBackColor(const OVColor& color, std::int16_t drawMode, const OVRangeSpec& range);
    // Nothing when not valid or already uniformly equal to the value.
    void SetCustomStyle(std::int32_t value, bool valid, std::int16_t drawMode,
                        const OVRangeSpec& range);
    void SetAdornmentStyle(std::int32_t value, bool valid, std::int16_t drawMode,
                           const OVRangeSpec& range);

    // The last or first item inside the range; the range's end (last) or
    // start (first) becomes its offset, or -1 when none.
    OVEmbeddedRef FindEmbedInRange(bool last, OVGenericRange<int>& range) const;
    // The last item in [0, offset) or the first in [offset, length); the
    // offset becomes its offset, or -1 when none.
    OVEmbeddedRef FindEmbedFrom(bool backwards, std::int32_t& offset) const;

private:
    OVQuireText* mQuireText;
};
