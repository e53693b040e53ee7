/*
 * Reads one formatting run's attributes straight from the walker record it points at, copying
 * nothing into the object. The record belongs to someone else and is read afresh on each call, so
 * the answers change once the walker moves on. Without a record the getters fall back to neutral
 * values such as 0, an empty name or a default colour. The paragraph getters also need the
 * record's par pointer and treat a null one as zero.
 */
#include "OVQuireParagraph.h"

#include "Examine.h"
#include "QuireConversions.h"
#include "QuireFontInfo.h"
#include "QuireParInfo.h"
#include "QuireRun.h"
#include "QuireStyleInfo.h"
#include "QuireStyleWalker.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// These match the mask built by GetStyleBits: bit 15 is set by styles[15], bit 16 by styles[16].
constexpr std::int32_t kUpperCaseBit = 0x8000;
constexpr std::int32_t kLowerCaseBit = 0x10000;
// Spacing is 16.16 fixed point: 0x10000 is 1.0 and 0x18000 is 1.5.
constexpr std::int32_t kFixedSingleSpacing = 0x10000;
constexpr std::int32_t kFixedOneAndHalfSpacing = 0x18000;
constexpr std::int32_t kParagraphDefaultPointSize = 12;

OVColor ColorOf(const std::uint16_t (&words)[4])
{
    return FromQuireColor({words[0], words[1], words[2], words[3]});
}

} // namespace

std::int32_t OVQuireParagraph::GetStart() const
{
    if (!mRecord)
        return 0;
    std::int32_t start = mRecord->style_run->offset;
    // The later start wins: a style run from 10 and a paragraph from 14 give 14.
    if (mRecord->par_base)
        start = std::max(start, mRecord->par_run->offset);
    return start;
}

std::int32_t OVQuireParagraph::GetEnd() const
{
    if (!mRecord)
        return 0;
    std::int32_t end = mRecord->next_style_run->offset;
    if (mRecord->par_base)
        end = std::min(end, mRecord->next_par_run->offset);
    // The last run's end is the terminator, which lies past the text.
    return std::min(end, mRecord->text_size);
}

std::int32_t OVQuireParagraph::GetStyleBits() const
{
    if (!mRecord)
        return 0;
    std::int32_t bits = 0;
    for (int i = 0; i < 32; ++i) {
        // Any nonzero entry counts as on. The unsigned 1u keeps the shift defined for bit 31.
        if (mRecord->style->styles[i] != 0)
            bits |= static_cast<std::int32_t>(1u << i);
    }
    return bits;
}

bool OVQuireParagraph::IsUpperCase() const
{
    return (GetStyleBits() & kUpperCaseBit) != 0;
}

bool OVQuireParagraph::IsLowerCase() const
{
    return (GetStyleBits() & kLowerCaseBit) != 0;
}

std::int32_t OVQuireParagraph::GetPointSize() const
{
    if (!mRecord || mRecord->style->point_size == 0)
        return kParagraphDefaultPointSize;
    // The size is 16.16 fixed point and the fraction is dropped: 0x000C8000, 12.5 points, gives
    // 12.
    return mRecord->style->point_size >> 16;
}

std::int32_t OVQuireParagraph::GetCustomStyle() const
{
    return mRecord ? Examine::CustomStyleOf(*mRecord->style) : 0;
}

std::int32_t OVQuireParagraph::GetAdornmentStyle() const
{
    return mRecord ? Examine::AdornmentStyleOf(*mRecord->style) : 0;
}

OVColor OVQuireParagraph::GetTextColor() const
{
    return mRecord ? ColorOf(mRecord->style->fg_color) : OVColor();
}

OVColor OVQuireParagraph::GetBackColor() const
{
    return mRecord ? ColorOf(mRecord->style->bg_color) : OVColor();
}

std::string OVQuireParagraph::GetFontName() const
{
    if (!mRecord || !mRecord->font)
        return {};
    const std::uint8_t* name = mRecord->font->name;
    const auto* chars = reinterpret_cast<const char*>(name);
    // The name is stored either as a C string or with its length in the first byte. Both reads are
    // bounded by the array, so a missing terminator or an oversized length byte cannot run past
    // it.
    if (mRecord->font->font_flags & kQuireFontNameIsC)
        return std::string(chars, strnlen(chars, sizeof(mRecord->font->name)));
    const std::size_t length = std::min<std::size_t>(name[0], sizeof(mRecord->font->name) - 1);
    return std::string(chars + 1, length);
}

bool OVQuireParagraph::HasEmbed() const
{
    return mRecord && mRecord->style->embed_ref != nullptr;
}

OVEmbeddedRef OVQuireParagraph::GetEmbed() const
{
    return OVEmbeddedRef::OfItem(HasEmbed() ? mRecord->style->embed_ref : nullptr);
}

OVStyleSheetID OVQuireParagraph::GetStyleSheetID() const
{
    if (!mRecord)
        return OVStyleSheetID();
    // The signs of both ids are dropped, so -7 and 7 name the same sheet here; no paragraph format
    // gives paragraph id 0.
    const std::int32_t paragraph = mRecord->par ? std::abs(mRecord->par->style_sheet_id) : 0;
    return OVStyleSheetID(std::abs(mRecord->style->style_sheet_id), paragraph, true);
}

std::int32_t OVQuireParagraph::GetAlignment() const
{
    return mRecord && mRecord->par ? mRecord->par->justification : 0;
}

std::int32_t OVQuireParagraph::GetLeftIndent() const
{
    return mRecord && mRecord->par ? mRecord->par->indents.left_indent : 0;
}

std::int32_t OVQuireParagraph::GetRightIndent() const
{
    return mRecord && mRecord->par ? mRecord->par->indents.right_indent : 0;
}

std::int32_t OVQuireParagraph::GetFirstIndent() const
{
    return mRecord && mRecord->par ? mRecord->par->indents.first_indent : 0;
}

std::int32_t OVQuireParagraph::GetSpaceBefore() const
{
    return mRecord && mRecord->par ? mRecord->par->top_extra : 0;
}

std::int32_t OVQuireParagraph::GetSpacingCode() const
{
    const std::int32_t spacing = mRecord && mRecord->par ? mRecord->par->spacing : 0;
    // The engine adds no spacing for 0, which is how paragraphs are single
    // spaced unless told otherwise.
    if (spacing == 0 || spacing == kFixedSingleSpacing)
        return 1;
    if (spacing == kFixedOneAndHalfSpacing)
        return 2;
    // The comparisons are exact, so 0x14000 (1.25) and 0x20000 (2.0) both end up here.
    return 3;
}
