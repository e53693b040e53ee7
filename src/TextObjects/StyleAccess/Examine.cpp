/*
 * Reads and writes the character attributes of a text's ranges and finds the embedded items in
 * them. A read fills a value record and a mask whose nonzero fields mark what is uniform over the
 * range; a write takes the same pair, the mask choosing the fields to change. EngineRangeOf first
 * turns a range into the engine's form. Most setters fill a zeroed mask and go through WriteStyle,
 * while the font name has engine calls of its own. ReadFontDesc gathers the attributes into one
 * description, and SetAttributes applies one, except for its font name, in a single write.
 */
#include "Examine.h"

#include "FontDescReading.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "QuireAttributes.h"
#include "QuireConversions.h"
#include "QuireDocuments.h"
#include "QuireEmbeds.h"
#include "QuireFontName.h"
#include "QuireGlobals.h"
#include "QuireMemory.h"
#include "QuireRecords.h"
#include "QuireSelection.h"
#include "QuireSelectionRecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int32_t kStyleBitsInUse = 0x0FFFFFFF;
constexpr int kSuperscriptBit = 12;
constexpr int kSubscriptBit = 13;
constexpr int kSmallCapsBit = 17;
// Relative size and the overlay sheet belong to the engine, not to a font
// description.
constexpr int kRelativeSizeBit = 20;
constexpr int kOverlaySheetBit = 21;
// The engine's parameters for the shifted and reduced styles: a shift in
// points and a percentage of the size.
constexpr std::int16_t kShiftPoints = 3;
constexpr std::int16_t kSmallCapsPercent = 75;
// The engine keeps at most this many characters of a font name.
constexpr std::size_t kExamineLongestFontName = 63;
constexpr std::int32_t kExamineDefaultPointSize = 12;

bool ColourUniform(const std::uint16_t* mask)
{
    // The fourth word is not tested, though ColourOf passes it on. A mask of FFFF, FFFF, 0 means
    // the third component varies, so the colour as a whole is not uniform.
    return mask[0] == 0xFFFF && mask[1] == 0xFFFF && mask[2] == 0xFFFF;
}

OVColor ColourOf(const std::uint16_t* words)
{
    return FromQuireColor({words[0], words[1], words[2], words[3]});
}

// The destination must have room for all the words of quire_color_words, since the copy takes its
// length from the source.
void StoreColour(const OVColor& color, std::uint16_t* words)
{
    const quire_color_words engine = ToQuireColor(color);
    std::copy(engine.begin(), engine.end(), words);
}

std::string FontNameOf(const quire_font_info& font, const quire_font_info& mask, bool& valid)
{
    valid = mask.name[0] != 0;
    // The name is a Pascal string with its length in byte 0. The clamp keeps a larger length byte
    // from reading past the field.
    const std::size_t length = std::min<std::size_t>(font.name[0], sizeof font.name - 1);
    return std::string(reinterpret_cast<const char*>(font.name + 1), length);
}

std::int32_t SizeOf(const quire_style_info& style, const quire_style_info& mask, bool& valid)
{
    valid = mask.point_size != 0;
    // The engine reads a size of 0 as its default size.
    return style.point_size == 0 ? kExamineDefaultPointSize : style.point_size >> 16;
}

std::int32_t StylesOf(const quire_style_info& style, const quire_style_info& mask,
                      std::int32_t& validBits)
{
    // The top four bits are dropped, so a fully uniform range gives 0x0FFFFFFF and never the -1
    // that SetStyles tests for.
    validBits = static_cast<std::int32_t>(quire_mask_to_bits(&mask)) & kStyleBitsInUse;
    return static_cast<std::int32_t>(quire_mask_to_bits(&style)) & kStyleBitsInUse;
}

// The engine's form of a range: null for the current selection, else the
// pair filled in.
const std::int32_t* EngineRangeOf(quire_document_ref document, const OVGenericRange<int>& range,
                                  std::int32_t (&pair)[2])
{
    pair[0] = range.mStart;
    pair[1] = range.mEnd;
    std::int32_t low = 0;
    std::int32_t high = 0;
    quire_get_selection(document, &low, &high);
    // Only a selection of one range is that range exactly.
    if (low == range.mStart && high == range.mEnd && quire_get_selection_count(document) <= 1)
        return nullptr;
    return pair;
}

} // namespace

Examine::Examine(OVQuireText* text) : mQuireText(text) {}

std::int32_t Examine::CustomStyleOf(const quire_style_info& style)
{
    return style.word4;
}

std::int32_t Examine::AdornmentStyleOf(const quire_style_info& style)
{
    return style.words7[0];
}

void Examine::SetCustomStyleOf(quire_style_info& style, std::int32_t value)
{
    // Narrowed to 16 bits, so 70000 is kept as 4464. Callers that compare must read the value back
    // from the record.
    style.word4 = static_cast<std::int16_t>(value);
}

void Examine::SetAdornmentStyleOf(quire_style_info& style, std::int32_t value)
{
    style.words7[0] = static_cast<std::int16_t>(value);
}

bool Examine::AlikeButForAdornmentStyle(const quire_style_info& a, const quire_style_info& b)
{
    // Works on copies so that the tag can be zeroed on both sides without touching the caller's
    // records. The comparison covers the quire_style_identity part only.
    quire_style_info left = a;
    quire_style_info right = b;
    SetAdornmentStyleOf(left, 0);
    SetAdornmentStyleOf(right, 0);
    return static_cast<const quire_style_identity&>(left) ==
           static_cast<const quire_style_identity&>(right);
}

const std::int32_t* Examine::EngineRange(const OVGenericRange<int>& range,
                                         std::int32_t (&pair)[2]) const
{
    return EngineRangeOf(mQuireText->GetQuireRef(), range, pair);
}

const std::int32_t* Examine::EngineRange(const OVRangeSpec& range, std::int32_t (&pair)[2]) const
{
    return EngineRange(mQuireText->GetRange(range), pair);
}

void Examine::ReadStyle(const OVRangeSpec& range, quire_style_info& style,
                        quire_style_info& mask) const
{
    // Backs the pointer EngineRange may return, so it has to live until the engine call is done.
    std::int32_t pair[2];
    quire_get_style_info(mQuireText->GetQuireRef(), EngineRange(range, pair), false, &style, &mask);
}

void Examine::WriteStyle(const quire_style_info& style, const quire_style_info& mask,
                         std::int16_t drawMode, const OVRangeSpec& range)
{
    std::int32_t pair[2];
    quire_set_style_info(mQuireText->GetQuireRef(), EngineRange(range, pair), &style, &mask,
                         drawMode);
}

std::string Examine::GetFontName(const OVRangeSpec& range, bool& valid) const
{
    quire_font_info font{};
    quire_font_info mask{};
    std::int32_t pair[2];
    // The font has its own record and mask, so ReadStyle cannot supply the name.
    quire_get_font_info(mQuireText->GetQuireRef(), EngineRange(range, pair), false, &font, &mask);
    return FontNameOf(font, mask, valid);
}

std::int32_t Examine::GetSize(const OVRangeSpec& range, bool& valid) const
{
    quire_style_info style{};
    quire_style_info mask{};
    ReadStyle(range, style, mask);
    return SizeOf(style, mask, valid);
}

std::int32_t Examine::GetStyles(const OVRangeSpec& range, std::int32_t& validBits) const
{
    quire_style_info style{};
    quire_style_info mask{};
    ReadStyle(range, style, mask);
    return StylesOf(style, mask, validBits);
}

OVColor Examine::GetTextColor(const OVRangeSpec& range, bool& valid) const
{
    quire_style_info style{};
    quire_style_info mask{};
    ReadStyle(range, style, mask);
    valid = ColourUniform(mask.fg_color);
    return ColourOf(style.fg_color);
}

OVColor Examine::GetBackColor(const OVRangeSpec& range, bool& valid) const
{
    quire_style_info style{};
    quire_style_info mask{};
    ReadStyle(range, style, mask);
    valid = ColourUniform(mask.bg_color);
    return ColourOf(style.bg_color);
}

std::int32_t Examine::GetCustomStyle(const OVRangeSpec& range, bool& valid) const
{
    quire_style_info style{};
    quire_style_info mask{};
    ReadStyle(range, style, mask);
    // A nonzero mask field means one value holds over the whole range; otherwise the returned
    // value stands for only part of it.
    valid = CustomStyleOf(mask) != 0;
    return CustomStyleOf(style);
}

std::int32_t Examine::GetAdornmentStyle(const OVRangeSpec& range, bool& valid) const
{
    quire_style_info style{};
    quire_style_info mask{};
    ReadStyle(range, style, mask);
    valid = AdornmentStyleOf(mask) != 0;
    return AdornmentStyleOf(style);
}

void Examine::SetFontName(const std::string& name, std::int16_t drawMode, const OVRangeSpec& range)
{
    const OVPascalString pascal = OVString(name).ToPascalString();
    quire_document_ref document = mQuireText->GetQuireRef();
    std::int32_t pair[2];
    const std::int32_t* engineRange = EngineRange(range, pair);
    // Null means the range is the current selection, for which the engine takes the Pascal string
    // directly.
    if (!engineRange) {
        quire_set_font_name(document, pascal.GetBytes(), nullptr, drawMode);
        return;
    }
    // The same font change for a range that is not the selection.
    quire_font_info font{};
    quire_font_info mask{};
    const unsigned char* bytes = pascal.GetBytes();
    // Cuts the name to 63 characters and stores the cut length in byte 0, so the length and the
    // copied bytes agree.
    const std::size_t length = std::min<std::size_t>(bytes[0], kExamineLongestFontName);
    font.name[0] = static_cast<std::uint8_t>(length);
    std::memcpy(font.name + 1, bytes + 1, length);
    // Marks the whole field, not just the used bytes, so that the zeros after a short name are
    // written as well.
    std::memset(mask.name, 0xFF, sizeof mask.name);
    quire_set_font_info(document, engineRange, &font, &mask, drawMode);
}

void Examine::SetSize(std::int32_t points, std::int16_t drawMode, const OVRangeSpec& range)
{
    quire_style_info style{};
    quire_style_info mask{};
    // To 16.16 fixed point: 12 becomes 786432. The size must stay below 32768 points, or the
    // product overflows 32 bits.
    style.point_size = points * 65536;
    mask.point_size = -1;
    WriteStyle(style, mask, drawMode, range);
}

void Examine::SetStyles(std::int32_t bits, std::int32_t validBits, std::int16_t drawMode,
                        const OVRangeSpec& range)
{
    quire_style_info style{};
    quire_style_info mask{};
    // Clearing every style needs nothing from the text, so that one case skips the read.
    if (!(bits == 0 && validBits == -1)) {
        // Takes the mask of the read so that the mask for the write stays zero outside the style
        // entries. Passing the write's mask instead would also write back every other uniform
        // field.
        quire_style_info uniform{};
        ReadStyle(range, style, uniform);
    }
    StoreStyleBits(bits, style);
    const auto valid = static_cast<std::uint32_t>(validBits);
    // Unsigned shifting keeps bit 31 well defined. For validBits 5, entries 0 and 2 become -1 and
    // the rest stay 0, so only those two styles change.
    for (int i = 0; i < 32; ++i)
        mask.styles[i] = (valid >> i) & 1u ? -1 : 0;
    // Cleared after the loop, so even validBits of -1 leaves these two engine-owned entries of the
    // text alone.
    mask.styles[kRelativeSizeBit] = 0;
    mask.styles[kOverlaySheetBit] = 0;
    WriteStyle(style, mask, drawMode, range);
}

void Examine::StoreStyleBits(std::int32_t bits, quire_style_info& style)
{
    const auto on = static_cast<std::uint32_t>(bits);
    // Sets all 32 entries, turning off those whose bit is clear. The three corrections below must
    // follow, because they replace the plain -1 with a parameter: bits 0x1001 give -1 in entry 0
    // and 3 in entry 12.
    for (int i = 0; i < 32; ++i)
        style.styles[i] = (on >> i) & 1u ? -1 : 0;
    if (style.styles[kSuperscriptBit])
        style.styles[kSuperscriptBit] = kShiftPoints;
    if (style.styles[kSubscriptBit])
        style.styles[kSubscriptBit] = kShiftPoints;
    if (style.styles[kSmallCapsBit])
        style.styles[kSmallCapsBit] = kSmallCapsPercent;
}

void Examine::SetTextColor(const OVColor& color, std::int16_t drawMode, const OVRangeSpec& range)
{
    quire_style_info style{};
    quire_style_info mask{};
    StoreColour(color, style.fg_color);
    // All bits set in each word selects the whole colour for the write, the same pattern
    // ColourUniform looks for in a read.
    std::fill(std::begin(mask.fg_color), std::end(mask.fg_color), 0xFFFF);
    WriteStyle(style, mask, drawMode, range);
}

void Examine::SetBackColor(const OVColor& color, std::int16_t drawMode, const OVRangeSpec& range)
{
    quire_style_info style{};
    quire_style_info mask{};
    StoreColour(color, style.bg_color);
    std::fill(std::begin(mask.bg_color), std::end(mask.bg_color), 0xFFFF);
    WriteStyle(style, mask, drawMode, range);
}

void Examine::SetCustomStyle(std::int32_t value, bool valid, std::int16_t drawMode,
                             const OVRangeSpec& range)
{
    if (!valid)
        return;
    quire_style_info style{};
    quire_style_info mask{};
    SetCustomStyleOf(style, value);
    bool uniform = false;
    // Compares with the stored, narrowed value, not with the argument. The call on the left fills
    // uniform before the right side tests it, so the order matters. A mixed range is written even
    // when the value returned happens to match.
    if (GetCustomStyle(range, uniform) == CustomStyleOf(style) && uniform)
        return;
    SetCustomStyleOf(mask, -1);
    WriteStyle(style, mask, drawMode, range);
}

void Examine::SetAdornmentStyle(std::int32_t value, bool valid, std::int16_t drawMode,
                                const OVRangeSpec& range)
{
    if (!valid)
        return;
    quire_style_info style{};
    quire_style_info mask{};
    SetAdornmentStyleOf(style, value);
    bool uniform = false;
    // As for the custom style: no write when the whole range already carries the narrowed value.
    if (GetAdornmentStyle(range, uniform) == AdornmentStyleOf(style) && uniform)
        return;
    SetAdornmentStyleOf(mask, -1);
    WriteStyle(style, mask, drawMode, range);
}

// Collects all valid parts into one style and mask pair so that the engine is called at most once.
// The result tells whether the description asked for something, not whether the text changed. The
// font name is not applied here; SetFontName does that.
bool Examine::SetAttributes(const OVFontDesc& desc, std::int16_t drawMode, const OVRangeSpec& range)
{
    quire_style_info style{};
    quire_style_info mask{};
    bool any = false;
    if (desc.IsSizeValid()) {
        // A negative size counts by its magnitude: -12 is written as 12 points, or 786432.
        style.point_size = std::abs(desc.GetSize()) * 65536;
        mask.point_size = -1;
        any = true;
    }
    if (desc.GetValidStyles() != 0) {
        // Every entry is set from the bits; the mask keeps the valid ones.
        StoreStyleBits(desc.GetStyle(), style);
        const auto valid = static_cast<std::uint32_t>(desc.GetValidStyles());
        for (int i = 0; i < 32; ++i)
            mask.styles[i] = (valid >> i) & 1u ? -1 : 0;
        mask.styles[kRelativeSizeBit] = 0;
        mask.styles[kOverlaySheetBit] = 0;
        any = true;
    }
    if (desc.IsTextColorValid()) {
        StoreColour(desc.GetTextColor(), style.fg_color);
        std::fill(std::begin(mask.fg_color), std::end(mask.fg_color), 0xFFFF);
        any = true;
    }
    if (desc.IsBackgroundColorValid()) {
        StoreColour(desc.GetBackColor(), style.bg_color);
        std::fill(std::begin(mask.bg_color), std::end(mask.bg_color), 0xFFFF);
        any = true;
    }
    // The tags change only where they are not uniformly the value already.
    if (desc.IsCustomStyleValid() || desc.IsAdornmentStyleValid()) {
        any = true;
        // Kept apart from style and mask, so the values read for comparison cannot slip into the
        // write.
        quire_style_info current{};
        quire_style_info uniform{};
        ReadStyle(range, current, uniform);
        if (desc.IsCustomStyleValid()) {
            SetCustomStyleOf(style, desc.GetCustomStyle());
            // A value that matches still needs writing when the range is mixed, which a zero in
            // uniform shows.
            if (CustomStyleOf(current) != CustomStyleOf(style) || CustomStyleOf(uniform) == 0)
                SetCustomStyleOf(mask, -1);
        }
        if (desc.IsAdornmentStyleValid()) {
            SetAdornmentStyleOf(style, desc.GetAdornmentStyle());
            if (AdornmentStyleOf(current) != AdornmentStyleOf(style) ||
                AdornmentStyleOf(uniform) == 0)
                SetAdornmentStyleOf(mask, -1);
        }
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(&mask);
    // The mask can be all zero although any is true, for instance when only tags were asked for
    // and the range already has them. The write is then skipped, and the result is still true.
    if (std::any_of(bytes, bytes + sizeof mask, [](unsigned char b) { return b != 0; }))
        WriteStyle(style, mask, drawMode, range);
    return any;
}

OVEmbeddedRef Examine::FindEmbed(bool last, std::int32_t start, std::int32_t end,
                                 std::int32_t& offset) const
{
    // Set before the early returns, so each path that finds nothing reports -1.
    offset = -1;
    if (start >= end)
        return OVEmbeddedRef(static_cast<quire_memory_ref>(nullptr));
    quire_document_ref document = mQuireText->GetQuireRef();
    std::int32_t pair[2];
    const std::int32_t* engineRange = EngineRange(OVGenericRange<int>{start, end}, pair);
    // Items are asked for by their place, counted from 1, so the last one is the count itself:
    // with three items in the range, n is 3.
    const std::int32_t n = last ? quire_count_embeds(document, engineRange) : 1;
    if (n <= 0)
        return OVEmbeddedRef(static_cast<quire_memory_ref>(nullptr));
    // The engine searches a selection list; a range that is not the
    // selection goes in as a list of its own.
    quire_memory_ref list = nullptr;
    // When the range is the current selection, the list stays null and the engine searches that
    // selection.
    if (engineRange) {
        list = quire_new_memory(quire_get_globals(document)->memory_globals,
                                sizeof(quire_selection_record), 2, 0, true);
        // The records may be touched only between lock and unlock, and the lock must end before
        // the engine gets the list.
        auto* records = static_cast<quire_selection_record*>(quire_lock_memory(list));
        records[0].offset = start;
        records[1].offset = end;
        quire_unlock_memory(list);
    }
    std::int32_t at = -1;
    quire_memory_ref item = quire_find_embed_in_selection(document, list, n, &at, nullptr);
    // Disposed before the result is tested, so the list is released whether or not an item was
    // found.
    quire_dispose_memory_or_null(list);
    if (!item)
        return OVEmbeddedRef(static_cast<quire_memory_ref>(nullptr));
    offset = at;
    return OVEmbeddedRef::OfItem(item);
}

OVEmbeddedRef Examine::FindEmbedInRange(bool last, OVGenericRange<int>& range) const
{
    std::int32_t offset = -1;
    OVEmbeddedRef found = FindEmbed(last, range.mStart, range.mEnd, offset);
    (last ? range.mEnd : range.mStart) = offset;
    return found;
}

OVEmbeddedRef Examine::FindEmbedFromBefore(std::int32_t& offset, std::int32_t end) const
{
    const std::int32_t length = mQuireText->GetTextLength();
    // Taken into a local first, because FindEmbed overwrites offset with the position found or
    // with -1.
    const std::int32_t at = std::clamp(offset, 0, length);
    // An item is two characters: one that starts before end lies within
    // two characters past it.
    const std::int32_t bound = end >= length - 2 ? length : std::max(end + 2, 0);
    return FindEmbed(false, at, bound, offset);
}

OVEmbeddedRef Examine::FindEmbedFrom(bool backwards, std::int32_t& offset) const
{
    const std::int32_t length = mQuireText->GetTextLength();
    const std::int32_t at = std::clamp(offset, 0, length);
    // Backwards takes the last item between the start of the text and the offset; forwards takes
    // the first one from the offset to the end.
    return backwards ? FindEmbed(true, 0, at, offset) : FindEmbed(false, at, length, offset);
}

OVFontDesc ReadFontDesc(const OVQuireText& text, const OVRangeSpec& range)
{
    quire_document_ref document = text.GetQuireRef();
    std::int32_t pair[2];
    // Resolved once and used for both reads, so the font and the style describe the same stretch
    // of text.
    const std::int32_t* engineRange = EngineRangeOf(document, text.GetRange(range), pair);
    quire_font_info font{};
    quire_font_info fontMask{};
    quire_get_font_info(document, engineRange, false, &font, &fontMask);
    quire_style_info style{};
    quire_style_info mask{};
    quire_get_style_info(document, engineRange, false, &style, &mask);

    OVFontDesc desc;
    // Shared by the font and the size, so each validity must be stored before the next helper
    // overwrites it.
    bool valid = false;
    desc.SetFont(FontNameOf(font, fontMask, valid));
    desc.SetFontValid(valid);
    desc.SetSize(SizeOf(style, mask, valid));
    desc.SetSizeValid(valid);
    std::int32_t validStyles = 0;
    desc.SetStyle(StylesOf(style, mask, validStyles));
    desc.SetValidStyles(validStyles);
    desc.SetTextColor(ColourOf(style.fg_color));
    desc.SetTextColorValid(ColourUniform(mask.fg_color));
    desc.SetBackColor(ColourOf(style.bg_color));
    desc.SetBackgroundColorValid(ColourUniform(mask.bg_color));
    desc.SetCustomStyle(Examine::CustomStyleOf(style));
    desc.SetCustomStyleValid(Examine::CustomStyleOf(mask) != 0);
    desc.SetAdornmentStyle(Examine::AdornmentStyleOf(style));
    desc.SetAdornmentStyleValid(Examine::AdornmentStyleOf(mask) != 0);
    return desc;
}
