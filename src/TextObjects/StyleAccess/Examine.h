#pragma once

#include "OVColor.h"
#include "OVEmbeddedRef.h"
#include "OVGenericRange.h"

#include <cstdint>
#include <string>

class OVFontDesc;
class OVQuireText;
class OVRangeSpec;
struct quire_style_info;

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

    // Every attribute of the description but its font name, over a range
    // that holds characters, in one pass over its runs. Over one style run
    // it leaves the record the setters above leave one after the other;
    // over several, the same runs but new records added in another order.
    // Answers whether the description holds any of them.
    bool SetAttributes(const OVFontDesc& desc, std::int16_t drawMode, const OVRangeSpec& range);
    // The last or first item inside the range; the range's end (last) or
    // start (first) becomes its offset, or -1 when none.
    OVEmbeddedRef FindEmbedInRange(bool last, OVGenericRange<int>& range) const;
    // The last item in [0, offset) or the first in [offset, length); the
    // offset becomes its offset, or -1 when none.
    OVEmbeddedRef FindEmbedFrom(bool backwards, std::int32_t& offset) const;

    // The two tags of a font specification ride in 16-bit fields of the
    // style record that the engine stores, compares and saves but never
    // interprets: the custom style in the one after the character size, the
    // adornment style in the first of the group of four. Everything that
    // reads or writes the tags in style records goes through these.
    static std::int32_t CustomStyleOf(const quire_style_info& style);
    static std::int32_t AdornmentStyleOf(const quire_style_info& style);
    static void SetCustomStyleOf(quire_style_info& style, std::int32_t value);
    static void SetAdornmentStyleOf(quire_style_info& style, std::int32_t value);
    // Whether two style records are the same but for the adornment style,
    // the spell checker's mark.
    static bool AlikeButForAdornmentStyle(const quire_style_info& a, const quire_style_info& b);
    // The 32 style entries from style bits, each on entry with the value the
    // engine wants: a shift of 3 points for superscript and subscript, 75 %
    // for small capitals, -1 for the others.
    static void StoreStyleBits(std::int32_t bits, quire_style_info& style);

    // Forwards from offset, the first item among those that start before
    // end; the offset is left at the item, or at -1.
    OVEmbeddedRef FindEmbedFromBefore(std::int32_t& offset, std::int32_t end) const;

private:
    // The engine's form of the range: null for the current selection, else
    // the pair filled in.
    const std::int32_t* EngineRange(const OVGenericRange<int>& range,
                                    std::int32_t (&pair)[2]) const;
    const std::int32_t* EngineRange(const OVRangeSpec& range, std::int32_t (&pair)[2]) const;
    void ReadStyle(const OVRangeSpec& range, quire_style_info& style, quire_style_info& mask) const;
    void WriteStyle(const quire_style_info& style, const quire_style_info& mask,
                    std::int16_t drawMode, const OVRangeSpec& range);
    OVEmbeddedRef FindEmbed(bool last, std::int32_t start, std::int32_t end,
                            std::int32_t& offset) const;

    OVQuireText* mQuireText;
};
