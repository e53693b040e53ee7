#pragma once

class OVScene;
class OVSPText;
class OVXML;

// Writes the "SceneProperties" of one scene inside its heading's
// "Paragraph": "Page" and "Length" (never read back), "Title", "Color" when
// set, "Summary" when not empty, and one "CharacterArcBeat" per member of
// the scene's cast list. Made on the stack; both pointers are borrowed.
class OVXMLScenePropertiesWriter
{
public:
    OVXMLScenePropertiesWriter(OVXML* xml, OVSPText* text) : mXML(xml), mText(text) {}

    // Appends "SceneProperties" under the cursor's node; the cursor comes
    // back to it.
    void Write(const OVScene& scene);

private:
    OVXML* mXML;
    OVSPText* mText;
};
