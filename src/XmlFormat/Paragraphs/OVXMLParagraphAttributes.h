#pragma once

class OVParagraphDesc;
class OVXML;

// The paragraph format attributes of an element: "Alignment", "Spacing",
// "SpaceBefore", "Leading", "LeftIndent", "RightIndent", "FirstIndent" and
// "StartsNewPage", each on its own: only valid fields are written, and only
// values that read mark their field valid, so a paragraph keeps whatever an
// absent or unreadable attribute would have set.
class OVXMLParagraphAttributes
{
public:
    // The cursor is borrowed; the attributes are those of its element.
    explicit OVXMLParagraphAttributes(OVXML* xml) : mXML(xml) {}

    void Read(OVParagraphDesc& desc) const;
    void Write(const OVParagraphDesc& desc) const;

private:
    OVXML* mXML;
};
