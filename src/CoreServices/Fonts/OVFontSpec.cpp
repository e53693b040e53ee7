/*
 * Stores the look of characters as plain fields and carries them to and from a stream under named
 * keys. Simple values go through the named-value helpers, while colours get an element of their
 * own through the two local helpers. The setters do no checking; the size is limited only when it
 * is read. Read and Write must keep the same keys and order.
 */
#include "OVFontSpec.h"

#include "OVApp.h"
#include "OVIStream.h"
#include "OVNamedValue.h"
#include "OVOStream.h"

#include <algorithm>

// The size of -1 sets the marker apart from specifications filled by Read, whose size is at least
// 0.
const OVFontSpec kDefaultGuiFont("DefaultGuiFont", -1, 0, OVColor::Black(), OVColor::White(), 0, 0);

namespace {

void WriteNamedColor(OVOStream& stream, const std::string& key, const OVColor& color)
{
    // The key opens an element and the colour is written inside it, the nesting that
    // ReadNamedColor expects.
    stream.BeginElement(key);
    WriteColor(stream, color);
    stream.EndElement();
}

void ReadNamedColor(OVIStream& stream, const std::string& key, OVColor& color)
{
    // Without the element the colour keeps its value, and nothing was entered that would have to
    // be left.
    if (!stream.EnterElement(key))
        return;
    ReadColor(stream, color);
    stream.LeaveElement();
}

} // namespace

OVFontSpec::OVFontSpec(const std::string& font, std::int32_t size, std::int32_t style,
                       const OVColor& textColor, const OVColor& backColor, std::int32_t customStyle,
                       std::int32_t adornmentStyle)
    : mFont(font), mSize(size), mStyle(style), mTextColor(textColor), mBackColor(backColor),
      mCustomStyle(customStyle), mAdornmentStyle(adornmentStyle)
{}

OVFontSpec::~OVFontSpec() = default;

void OVFontSpec::Read(OVIStream& stream)
{
    // Fields are filled one after another in place, so an exception partway leaves the earlier
    // ones already changed.
    ReadNamedValue(stream, "Name", mFont);
    ReadNamedValue(stream, "Size", mSize);
    // The text engine keeps point sizes in 16.16 fixed point: a stored size
    // beyond what that holds (or below nothing) would overflow on its way
    // in.
    mSize = std::clamp(mSize, 0, kLargestStoredFontSize);
    ReadNamedValue(stream, "Style", mStyle);
    ReadNamedColor(stream, "TextColor", mTextColor);
    ReadNamedColor(stream, "BackgroundColor", mBackColor);
    ReadNamedValue(stream, "CustomStyle", mCustomStyle);
    ReadNamedValue(stream, "AdornmentStyle", mAdornmentStyle);
}

void OVFontSpec::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Name", mFont);
    WriteNamedValue(stream, "Size", mSize);
    WriteNamedValue(stream, "Style", mStyle);
    WriteNamedColor(stream, "TextColor", mTextColor);
    WriteNamedColor(stream, "BackgroundColor", mBackColor);
    WriteNamedValue(stream, "CustomStyle", mCustomStyle);
    WriteNamedValue(stream, "AdornmentStyle", mAdornmentStyle);
}

void OVFontSpec::SetFont(const std::string& font)
{
    mFont = font;
}

void OVFontSpec::SetSize(std::int32_t size)
{
    mSize = size;
}

void OVFontSpec::SetStyle(std::int32_t style)
{
    mStyle = style;
}

void OVFontSpec::SetTextColor(const OVColor& color)
{
    mTextColor = color;
}

void OVFontSpec::SetBackColor(const OVColor& color)
{
    mBackColor = color;
}

void OVFontSpec::SetCustomStyle(std::int32_t customStyle)
{
    mCustomStyle = customStyle;
}

void OVFontSpec::SetAdornmentStyle(std::int32_t adornmentStyle)
{
    mAdornmentStyle = adornmentStyle;
}

bool OVFontSpec::HasStyle(std::int32_t bits) const
{
    // Comparing with the bits, not with 0, demands all of them: style 0x3 has 0x1, but not 0x5,
    // since only 0x1 of that remains after the masking.
    return (mStyle & bits) == bits;
}

bool OVFontSpec::operator==(const OVFontSpec& other) const
{
    // Colours and both tags count too, so two specifications with the same family, size and style
    // can still differ.
    return mSize == other.mSize && mFont == other.mFont && mStyle == other.mStyle &&
           mTextColor == other.mTextColor && mBackColor == other.mBackColor &&
           mCustomStyle == other.mCustomStyle && mAdornmentStyle == other.mAdornmentStyle;
}

std::string OVFontSpec::GetDefaultFontName()
{
    // The application may not exist yet, for instance while static objects are being built, so the
    // pointer is tested.
    const OVApp* app = OVApp::GetApp();
    return app ? app->GetDefaultFontName() : std::string();
}
