#pragma once

class OVSPText;
class OVXML;

// The script notes that are anchored nowhere, as "UnanchoredScriptNotes"
// under the cursor's node (the root). Made on the stack for one call; the
// cursor and the script text are borrowed.
class OVXMLUnanchoredScriptNotesNode
{
public:
    OVXMLUnanchoredScriptNotesNode(OVXML* xml, OVSPText* text);
    OVXMLUnanchoredScriptNotesNode(const OVXMLUnanchoredScriptNotesNode&) = delete;
    OVXMLUnanchoredScriptNotesNode& operator=(const OVXMLUnanchoredScriptNotesNode&) = delete;

    // The element, also when empty, with one "ScriptNote" per unanchored
    // note in id order. The cursor ends where it started.
    void Write();
    // Each "ScriptNote" of the element becomes a new unanchored note, in
    // document order; without the element the notes stay as they are. The
    // cursor ends where it started.
    void Read();

private:
    OVXML* mXML;
    OVSPText* mText;
};
