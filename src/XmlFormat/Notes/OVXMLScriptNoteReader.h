#pragma once

#include "OVXMLNodeReader.h"

#include <memory>

class OVSPText;
class OVScriptNote;

// Reads one "ScriptNote" into a template note and hands it to the host
// text's note manager, which gives it a new id (ids are not stored). An
// anchored note is anchored in the host's last paragraph, the script
// paragraph being read. Files of version 1 or older carried no usable note
// attributes: their notes are black, without title, typed after the note
// kind with id 0, and stamped with the time of reading.
class OVXMLScriptNoteReader : public OVXMLNodeReader
{
public:
    // Both borrowed. The host is the script whose manager takes the note,
    // also when the element stands in a text read for something embedded
    // in it.
    OVXMLScriptNoteReader(OVXML* xml, OVSPText* host, bool anchored);
    ~OVXMLScriptNoteReader() override;

protected:
    // The body's "Paragraph"s into the template's body.
    void ReadContent() override;
    void ReadAttributes() override;
    void Apply() override;

    // The root's "Version".
    virtual int GetDocumentVersion() const;

private:
    OVSPText* mHost;
    std::shared_ptr<OVScriptNote> mTemplate;
    bool mAnchored;
    // The body's factory; the base is given none, so the children are read
    // once, before the note is handed over.
    std::unique_ptr<OVXMLText> mBodyFactory;
};
