#pragma once

class OVSPText;
class OVXML;

// Who reads what when a script is read aloud, as the "Cast" element: the
// narrator's actor with the elements the narrator reads, and each
// character's actor. Read after the actors, since each assignment is
// matched against them. Made on the stack for one call; the cursor and the
// script text are borrowed.
class OVXMLCastNode
{
public:
    OVXMLCastNode(OVXML* xml, OVSPText* text);
    OVXMLCastNode(const OVXMLCastNode&) = delete;
    OVXMLCastNode& operator=(const OVXMLCastNode&) = delete;

    // Appends "Cast" under the cursor's node: "Narrator" with one "Element"
    // per element of the script the narrator reads, in the list's order,
    // then one "Member" per character. The cursor stays there.
    void Write();
    // First gives every character the first actor, when there are actors,
    // whether or not the file has a cast. Then reads the cursor's child
    // "Cast": a narrator whose actor the script lacks gets "Man 1"; a member
    // naming an actor or a character the script lacks is passed over, and
    // characters match in any case. The cursor stays on its node.
    void Read();

private:
    void ReadNarrator();
    void ReadMember();

    OVXML* mXML;
    OVSPText* mText;
};
