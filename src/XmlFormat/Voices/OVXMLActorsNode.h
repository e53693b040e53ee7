#pragma once

class OVSPText;
class OVXML;

// A script's actors, the named voices that read it aloud, as the "Actors"
// element. Voices are stored by their display names, so that a file opened
// on another machine finds the voice of the same name there. Made on the
// stack for one call; the cursor and the script text are borrowed.
class OVXMLActorsNode
{
public:
    OVXMLActorsNode(OVXML* xml, OVSPText* text);
    OVXMLActorsNode(const OVXMLActorsNode&) = delete;
    OVXMLActorsNode& operator=(const OVXMLActorsNode&) = delete;

    // Appends "Actors" with one "Actor" per actor under the cursor's node;
    // the cursor stays there.
    void Write();
    // Replaces the actors by those of the cursor's child "Actors"; without
    // one they stay as they were. Actors without a name, or named as one
    // read before, are passed over; every actor read is a male adult. The
    // cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVSPText* mText;
};
