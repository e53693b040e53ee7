#pragma once

#include "OVXMLNodeWriter.h"

#include <cstdint>

class OVSPText;
class OVScriptNote;

// Writes one script note as "ScriptNote": its colour, type, title and two
// times as attributes, its body as "Paragraph"s. Anchored notes stand in
// the paragraph of their anchor, the others in "UnanchoredScriptNotes".
class OVXMLScriptNoteWriter : public OVXMLNodeWriter
{
public:
    // All borrowed; the note belongs to the text's note manager.
    OVXMLScriptNoteWriter(OVXML* xml, OVSPText* text, OVScriptNote* note);
    // The note with that id in the text's note manager; a writer for an id
    // the manager lacks leaves its element empty, so callers ask first.
    OVXMLScriptNoteWriter(OVXML* xml, OVSPText* text, std::int32_t id);
    ~OVXMLScriptNoteWriter() override;

    void Write() override;

private:
    OVSPText* mText;
    OVScriptNote* mNote;
};
