#pragma once

class OVTextInterface;
class OVXML;

// How a text was being viewed, as the "TextState" element: its zoom, its
// selection and whether invisible characters were shown. Made on the stack
// for one call; the cursor and the text are borrowed.
class OVXMLTextStateNode
{
public:
    OVXMLTextStateNode(OVXML* xml, OVTextInterface* text);
    OVXMLTextStateNode(const OVXMLTextStateNode&) = delete;
    OVXMLTextStateNode& operator=(const OVXMLTextStateNode&) = delete;
    virtual ~OVXMLTextStateNode();

    // Appends "TextState" under the cursor's node; the cursor stays there.
    void Write();
    // Applies the cursor's child "TextState" to the text; without one the
    // text shows at actual size, with the caret at its start and the
    // invisibles hidden. The cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVTextInterface* mText;
};
