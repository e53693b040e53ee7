#pragma once

class OVFontDesc;
class OVFontSpec;
class OVXML;

// The font attributes of a "Text" run, and of the "FontSpec" element other
// sections store a font in: "Font", "Size", "Style", "Color", "Background",
// "RevisionID" and "AdornmentStyle", written only for valid fields and read
// field by field, a value that does not read leaving its field invalid.

// From the cursor's element into the description.
void ReadFontAttributes(const OVXML& xml, OVFontDesc& desc);
// The valid fields onto the cursor's element, in the order above.
void WriteFontAttributes(OVXML& xml, const OVFontDesc& desc);

// The font attributes of the child "FontSpec", when there is one.
void ReadFontSpec(OVXML& xml, OVFontDesc& desc);
// A new child "FontSpec" holding the font attributes.
void WriteFontSpec(OVXML& xml, const OVFontDesc& desc);

// Each valid field of the description into the font; of the style
// only the valid bits.
void CopyFontDesc(OVFontSpec& spec, const OVFontDesc& desc);
