#pragma once

class OVSPText;
class OVXML;

// The script's character highlighting as the "CharacterHighlighting"
// element: one "Character" with its name, colour and visibility per
// character who speaks in the script. Made on the stack for one call; the
// cursor and the script text are borrowed.
class OVXMLCharacterHighlightingNode
{
public:
    OVXMLCharacterHighlightingNode(OVXML* xml, OVSPText* text);
    OVXMLCharacterHighlightingNode(const OVXMLCharacterHighlightingNode&) = delete;
    OVXMLCharacterHighlightingNode& operator=(const OVXMLCharacterHighlightingNode&) = delete;

    // Appends the element, also when empty, with the speaking characters'
    // entries in name order; a speaking character without an entry gets one
    // on the way. A text without a script has no speaking characters to go
    // by and writes its stored entries as they are. The cursor stays on its
    // node.
    void Write();
    // Replaces the stored entries by the cursor's child element when there is
    // one, else keeps them. Nameless entries and repeated names (case
    // counts) are left out; a bad colour is white, and only "Yes" is
    // visible. The cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVSPText* mText;
};
