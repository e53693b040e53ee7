#pragma once

class OVSPText;
class OVXML;

// A script's MORE and CONT'D settings as the "MoresAndContinueds" element:
// the markers' font, then "DialogueBreaks" and "SceneBreaks" with their
// texts and switches. Made on the stack for one call; the cursor and the
// script text are borrowed.
class OVXMLMoresAndContinuedsNode
{
public:
    OVXMLMoresAndContinuedsNode(OVXML* xml, OVSPText* text);
    OVXMLMoresAndContinuedsNode(const OVXMLMoresAndContinuedsNode&) = delete;
    OVXMLMoresAndContinuedsNode& operator=(const OVXMLMoresAndContinuedsNode&) = delete;

    // Appends "MoresAndContinueds" under the cursor's node; texts are
    // written as they are, also when empty. The cursor stays on its node.
    void Write();
    // Always replaces the script's settings. What the file lacks reads as
    // "(MORE)", "(CONT'D)", "(CONTINUED)", "CONTINUED:", the dialogue
    // switches on and the scene switches off; an empty text counts as
    // missing. Without the element the font is "Courier Orvane" 12, black on
    // white; with it, the font is what its "FontSpec" gives over the default
    // font description. The cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVSPText* mText;
};
