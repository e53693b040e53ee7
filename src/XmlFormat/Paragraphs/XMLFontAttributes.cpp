/*
 * Carries font fields between XML attributes, a description that knows which of its fields are
 * valid, and a full font. Reading sets a field only when its attribute is accepted, and writing
 * emits only valid fields, so an absent attribute stands for an undetermined field. The "FontSpec"
 * functions apply the same reading and writing to a child element. CopyFontDesc lays the valid
 * fields over an existing font and leaves its other fields as they were.
 */
#include "XMLFontAttributes.h"

#include "OVFontDesc.h"
#include "OVNumberText.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLTextConversion.h"
#include "XMLValueCodecs.h"

#include <string>

namespace {

const std::string kFontSpecElement = "FontSpec";
const std::string kFont = "Font";
const std::string kSize = "Size";
const std::string kStyle = "Style";
const std::string kFontColor = "Color";
const std::string kBackground = "Background";
const std::string kFontRevisionID = "RevisionID";
const std::string kAdornmentStyle = "AdornmentStyle";

// On false the colour is left untouched, so it may be used only after true; that lets one variable
// serve several attributes in turn.
bool ReadColor(const OVXML& xml, const std::string& name, OVColor& color)
{
    const std::string text = xml.GetAttribute(name);
    if (text.empty() || !IsColorString(text))
        return false;
    color = StringToColor(text);
    return true;
}

} // namespace

void ReadFontAttributes(const OVXML& xml, OVFontDesc& desc)
{
    const std::string font = xml.GetAttribute(kFont);
    if (!font.empty())
        desc.SetFont(font);

    int size = 0;
    // A size has to be above 0, whereas the revision number further down may be 0.
    if (ParseXMLInt(xml.GetAttribute(kSize), size) && size > 0)
        desc.SetSize(size);

    // Present and empty means plain; a text without a known token changes
    // nothing.
    if (xml.HasAttribute(kStyle)) {
        const std::string text = xml.GetAttribute(kStyle);
        const int style = StringToStyle(text);
        // A style of 0 cannot by itself tell plain from unrecognised text, so emptiness is tested
        // separately.
        if (text.empty() || style > 0) {
            desc.SetStyle(style);
            // All style bits become valid, including those the text does not name, so an unnamed
            // style counts as off rather than as unknown.
            desc.SetValidStyles(OVFontDesc::kAllStyles);
        }
    }

    OVColor color;
    if (ReadColor(xml, kFontColor, color))
        desc.SetTextColor(color);
    if (ReadColor(xml, kBackground, color))
        desc.SetBackColor(color);

    int revision = 0;
    if (ParseXMLInt(xml.GetAttribute(kFontRevisionID), revision) && revision >= 0)
        desc.SetCustomStyle(revision);

    const std::string adornment = xml.GetAttribute(kAdornmentStyle);
    if (!adornment.empty())
        desc.SetAdornmentStyle(StringToInt(adornment));
}

void WriteFontAttributes(OVXML& xml, const OVFontDesc& desc)
{
    if (desc.IsFontValid())
        xml.SetAttribute(kFont, desc.GetFont());
    if (desc.IsSizeValid())
        xml.SetIntAttribute(kSize, desc.GetSize());
    // Validity is tested, not the style value: a plain style is written too, because a missing
    // attribute would leave the style unset when read back.
    if (desc.GetValidStyles() != 0)
        xml.SetAttribute(kStyle, StyleToString(desc.GetStyle()));
    if (desc.IsTextColorValid())
        xml.SetAttribute(kFontColor, ColorToString(desc.GetTextColor()));
    if (desc.IsBackgroundColorValid())
        xml.SetAttribute(kBackground, ColorToString(desc.GetBackColor()));
    if (desc.IsCustomStyleValid())
        xml.SetIntAttribute(kFontRevisionID, desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid())
        xml.SetIntAttribute(kAdornmentStyle, desc.GetAdornmentStyle());
}

void ReadFontSpec(OVXML& xml, OVFontDesc& desc)
{
    // The node has to stay in scope during the read, since ReadFontAttributes works on whatever
    // element the cursor is on.
    const OVXMLReadNode node(xml, kFontSpecElement);
    if (node.Exists())
        ReadFontAttributes(xml, desc);
}

void WriteFontSpec(OVXML& xml, const OVFontDesc& desc)
{
    const OVXMLNewNode node(xml, kFontSpecElement);
    WriteFontAttributes(xml, desc);
}

void CopyFontDesc(OVFontSpec& spec, const OVFontDesc& desc)
{
    if (desc.IsFontValid())
        spec.SetFont(desc.GetFont());
    if (desc.IsSizeValid())
        spec.SetSize(desc.GetSize());
    // Bits that are not valid keep the font's own setting. With font style 5, description style 2
    // and valid bits 3, 5 & ~3 leaves 4, 2 & 3 gives 2, and the result is 6.
    if (const int valid = desc.GetValidStyles(); valid != 0)
        spec.SetStyle((spec.GetStyle() & ~valid) | (desc.GetStyle() & valid));
    if (desc.IsTextColorValid())
        spec.SetTextColor(desc.GetTextColor());
    if (desc.IsBackgroundColorValid())
        spec.SetBackColor(desc.GetBackColor());
    if (desc.IsCustomStyleValid())
        spec.SetCustomStyle(desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid())
        spec.SetAdornmentStyle(desc.GetAdornmentStyle());
}
