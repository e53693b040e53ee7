#pragma once

class OVScript;
class OVXML;

// How the script's characters table is arranged, as the
// "CharacterNavigatorPreferences" element: the sort column and direction and
// one "Column" per column with its width, title and type. Made on the stack
// for one call; the cursor and the script are borrowed.
class OVXMLCharacterNavigatorPreferencesNode
{
public:
    OVXMLCharacterNavigatorPreferencesNode(OVXML* xml, OVScript* script);
    OVXMLCharacterNavigatorPreferencesNode(const OVXMLCharacterNavigatorPreferencesNode&) = delete;
    OVXMLCharacterNavigatorPreferencesNode&
    operator=(const OVXMLCharacterNavigatorPreferencesNode&) = delete;

    // Appends the element under the cursor's node; the cursor stays on its
    // node.
    void Write();
    // Reads the cursor's child element when there is one, else keeps the
    // script's settings. The direction changes only for exactly "Yes" or
    // "No"; the columns are replaced, untitled and repeated ones left out.
    // The cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVScript* mScript;
};
