#pragma once

class OVElement;
class OVElementList;
class OVXML;

// Writes a script's elements as one "ElementSettings" per element, in list
// order, under the cursor's node: the display name as "Type", the whole
// font as "FontSpec", the whole paragraph format as "ParagraphSpec" (space
// before in points, not lines) and "Behavior" (which element's pagination
// it follows, its shortcut, the element after Return). Made on the stack
// for one call; the list and the cursor are borrowed.
class OVXMLElementSettingsWriter
{
public:
    OVXMLElementSettingsWriter(OVElementList* elements, OVXML* xml);
    OVXMLElementSettingsWriter(const OVXMLElementSettingsWriter&) = delete;
    OVXMLElementSettingsWriter& operator=(const OVXMLElementSettingsWriter&) = delete;

    // The cursor ends on the node it started on.
    void Write();

private:
    // Each under the cursor's "ElementSettings".
    void WriteFontSpec(const OVElement& element);
    void WriteParagraphSpec(const OVElement& element);
    void WriteBehavior(const OVElement& element);

    OVElementList* mElements;
    OVXML* mXML;
};
