/*
 * Implements a partial font change as a full specification plus validity flags. The overridden
 * setters raise the flag and pass the value to the base class, and the static makers start from a
 * description with nothing valid and fill in one attribute. Style differs from the rest: its mask
 * says which bits take part and the style word says what they become, so a bit can be turned on,
 * turned off or left alone. Comparison and streaming cover values and flags together.
 */
#include "OVFontDesc.h"

#include "OVNamedValue.h"

namespace {

// A field that takes part in neither description is equal whatever it holds.
template <class T> bool IsSameField(bool validA, const T& a, bool validB, const T& b)
{
    // Two invalid fields match even when they hold different values; one valid and one invalid
    // never match, even when the values agree.
    return validA == validB && (!validA || a == b);
}

} // namespace

// The values are only placeholders while their flags are off, but they are still written to a
// stream and become effective if a flag is later raised without setting a value.
OVFontDesc::OVFontDesc()
    : OVFontSpec(OVFontSpec::GetDefaultFontName(), 12, 0, OVColor::Black(), OVColor::White(), 0, 0),
      mFontValid(false), mSizeValid(false), mValidStyles(0), mTextColorValid(false),
      mBackColorValid(false), mCustomStyleValid(false), mAdornmentStyleValid(false)
{}

OVFontDesc::OVFontDesc(const OVFontSpec& spec)
    : OVFontSpec(spec), mFontValid(true), mSizeValid(true), mValidStyles(kAllStyles),
      mTextColorValid(true), mBackColorValid(true), mCustomStyleValid(true),
      mAdornmentStyleValid(true)
{}

OVFontDesc::~OVFontDesc() = default;

void OVFontDesc::Read(OVIStream& stream)
{
    // The base class fills its fields directly, not through the setters overridden here, so
    // reading values raises no flag; the flags come from their own keys. The keys must stay in
    // step with Write.
    OVFontSpec::Read(stream);
    ReadNamedValue(stream, "FontValid", mFontValid);
    ReadNamedValue(stream, "SizeValid", mSizeValid);
    ReadNamedValue(stream, "ValidStyles", mValidStyles);
    ReadNamedValue(stream, "TextColorValid", mTextColorValid);
    ReadNamedValue(stream, "BackgroundColorValid", mBackColorValid);
    ReadNamedValue(stream, "CustomStyleValid", mCustomStyleValid);
    ReadNamedValue(stream, "AdornmentStyleValid", mAdornmentStyleValid);
}

void OVFontDesc::Write(OVOStream& stream)
{
    OVFontSpec::Write(stream);
    WriteNamedValue(stream, "FontValid", mFontValid);
    WriteNamedValue(stream, "SizeValid", mSizeValid);
    WriteNamedValue(stream, "ValidStyles", mValidStyles);
    WriteNamedValue(stream, "TextColorValid", mTextColorValid);
    WriteNamedValue(stream, "BackgroundColorValid", mBackColorValid);
    WriteNamedValue(stream, "CustomStyleValid", mCustomStyleValid);
    WriteNamedValue(stream, "AdornmentStyleValid", mAdornmentStyleValid);
}

void OVFontDesc::SetFont(const std::string& font)
{
    mFontValid = true;
    OVFontSpec::SetFont(font);
}

void OVFontDesc::SetSize(std::int32_t size)
{
    mSizeValid = true;
    OVFontSpec::SetSize(size);
}

void OVFontDesc::SetStyle(std::int32_t style)
{
    // The mask is replaced, not added to: after SetStyle(0x1) and then SetStyle(0x2) only italic
    // takes part. SetStyle(0) therefore leaves no style bit in the change; MakeStyle(0) is the way
    // to ask for plain text.
    mValidStyles = style;
    OVFontSpec::SetStyle(style);
}

void OVFontDesc::SetTextColor(const OVColor& color)
{
    mTextColorValid = true;
    OVFontSpec::SetTextColor(color);
}

void OVFontDesc::SetBackColor(const OVColor& color)
{
    mBackColorValid = true;
    OVFontSpec::SetBackColor(color);
}

void OVFontDesc::SetCustomStyle(std::int32_t customStyle)
{
    mCustomStyleValid = true;
    OVFontSpec::SetCustomStyle(customStyle);
}

void OVFontDesc::SetAdornmentStyle(std::int32_t adornmentStyle)
{
    mAdornmentStyleValid = true;
    OVFontSpec::SetAdornmentStyle(adornmentStyle);
}

bool OVFontDesc::HasAnyValid() const
{
    // One style bit in the mask is enough to count as a change.
    return mFontValid || mSizeValid || mValidStyles != 0 || mTextColorValid || mBackColorValid ||
           mCustomStyleValid || mAdornmentStyleValid;
}

void OVFontDesc::SetAllValid(bool valid)
{
    mFontValid = valid;
    mSizeValid = valid;
    // The style word itself stays, so validating everything also brings in its clear bits, as bits
    // to turn off.
    mValidStyles = valid ? kAllStyles : 0;
    mTextColorValid = valid;
    mBackColorValid = valid;
    mCustomStyleValid = valid;
    mAdornmentStyleValid = valid;
}

bool OVFontDesc::operator==(const OVFontDesc& other) const
{
    // The masks must agree exactly. With both 0 the style words are ignored, as for any other
    // invalid field.
    return IsSameField(mFontValid, mFont, other.mFontValid, other.mFont) &&
           IsSameField(mSizeValid, mSize, other.mSizeValid, other.mSize) &&
           mValidStyles == other.mValidStyles && (mValidStyles == 0 || mStyle == other.mStyle) &&
           IsSameField(mTextColorValid, mTextColor, other.mTextColorValid, other.mTextColor) &&
           IsSameField(mBackColorValid, mBackColor, other.mBackColorValid, other.mBackColor) &&
           IsSameField(mCustomStyleValid, mCustomStyle, other.mCustomStyleValid,
                       other.mCustomStyle) &&
           IsSameField(mAdornmentStyleValid, mAdornmentStyle, other.mAdornmentStyleValid,
                       other.mAdornmentStyle);
}

OVFontDesc OVFontDesc::MakeFont(const std::string& font)
{
    OVFontDesc desc;
    desc.SetFont(font);
    return desc;
}

OVFontDesc OVFontDesc::MakeSize(std::int32_t size)
{
    OVFontDesc desc;
    desc.SetSize(size);
    return desc;
}

OVFontDesc OVFontDesc::MakeStyle(std::int32_t bits)
{
    OVFontDesc desc;
    // Sets the fields directly because SetStyle would narrow the mask to the given bits.
    // MakeStyle(0x1) has every style bit in its mask, so bold goes on and italic, 0x2, goes off.
    desc.mStyle = bits;
    desc.mValidStyles = kAllStyles;
    return desc;
}

OVFontDesc OVFontDesc::MakeAddStyles(std::int32_t bits)
{
    OVFontDesc desc;
    // MakeAddStyles(0x1) has style 0x1 and mask 0x1: bold goes on and italic is left as the text
    // has it.
    desc.mStyle = bits;
    desc.mValidStyles = bits;
    return desc;
}

OVFontDesc OVFontDesc::MakeRemoveStyles(std::int32_t bits)
{
    OVFontDesc desc;
    // A bit in the mask but clear in the style means off: MakeRemoveStyles(0x2) has style 0 and
    // mask 0x2, so italic goes off and bold is kept.
    desc.mStyle = 0;
    desc.mValidStyles = bits;
    return desc;
}

OVFontDesc OVFontDesc::MakeTextColor(const OVColor& color)
{
    OVFontDesc desc;
    desc.SetTextColor(color);
    return desc;
}

OVFontDesc OVFontDesc::MakeBackColor(const OVColor& color)
{
    OVFontDesc desc;
    desc.SetBackColor(color);
    return desc;
}

OVFontDesc OVFontDesc::MakeCustomStyle(std::int32_t customStyle)
{
    OVFontDesc desc;
    desc.SetCustomStyle(customStyle);
    return desc;
}

OVFontDesc OVFontDesc::MakeAdornmentStyle(std::int32_t adornmentStyle)
{
    OVFontDesc desc;
    desc.SetAdornmentStyle(adornmentStyle);
    return desc;
}
