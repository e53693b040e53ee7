#pragma once

class OVSPText;
class OVXML;

// The script's Scribefill word lists and the two scene-heading separators,
// as the "Scribefill" element: "Characters", "Extensions", "SceneIntros",
// "Locations", "TimesOfDay" and "Transitions", one item element per entry
// holding its name, with the separators on "SceneIntros" and "TimesOfDay".
// Made on the stack for one call; the cursor and the text are borrowed.
class OVXMLScribefillNode
{
public:
    OVXMLScribefillNode(OVXML* xml, OVSPText* text);
    OVXMLScribefillNode(const OVXMLScribefillNode&) = delete;
    OVXMLScribefillNode& operator=(const OVXMLScribefillNode&) = delete;

    // Appends "Scribefill" under the cursor's node, every list also when
    // empty; the cursor stays on its node.
    void Write();
    // Reads the cursor's child "Scribefill" when there is one, else keeps
    // every list and separator. Each list is replaced by its element's
    // items, empty items left out; a missing list element empties the list,
    // and a missing separator leaves it empty. The cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVSPText* mText;
};
