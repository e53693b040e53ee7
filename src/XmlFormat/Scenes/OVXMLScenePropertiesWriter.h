#pragma once

class OVScene;
class OVSceneMeasures;
class OVSPText;
class OVXML;

// Writes the "SceneProperties" of one scene inside its heading's
// "Paragraph": "Page" and "Length" (never read back), "Title", "Color" when
// set, "Summary" when not empty, and one "CharacterArcBeat" per member of
// the scene's cast list. Made on the stack; the pointers are borrowed. The
// length comes from the pass's scene measures when there are any.
class OVXMLScenePropertiesWriter
{
public:
    OVXMLScenePropertiesWriter(OVXML* xml, OVSPText* text, const OVSceneMeasures* scenes = nullptr)
        : mXML(xml), mText(text), mScenes(scenes)
    {}

    // Appends "SceneProperties" under the cursor's node; the cursor comes
    // back to it.
    void Write(const OVScene& scene);

private:
    OVXML* mXML;
    OVSPText* mText;
    const OVSceneMeasures* mScenes;
};
