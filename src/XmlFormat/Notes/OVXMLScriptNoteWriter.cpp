/*
 * Turns one script note into attributes on the element named in the constructor, followed by the
 * paragraphs of the note's own text. The constructor that takes an id looks the note up and passes
 * it to the other one, so both lead to the same Write(). A lookup that fails leaves a null note,
 * for which Write() does nothing.
 */
#include "OVXMLScriptNoteWriter.h"

#include "OVDateText.h"
#include "OVSPText.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVXML.h"
#include "OVXMLText.h"
#include "XMLScriptNoteNames.h"
#include "XMLValueCodecs.h"

namespace {

OVScriptNote* FindNote(OVSPText* text, std::int32_t id)
{
    // The raw pointer does not keep the note alive; it relies on the manager still holding the
    // note after the returned shared_ptr is gone.
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    return notes ? notes->FindScriptNote(id).get() : nullptr;
}

} // namespace

OVXMLScriptNoteWriter::OVXMLScriptNoteWriter(OVXML* xml, OVSPText* text, OVScriptNote* note)
    : OVXMLNodeWriter(xml, kScriptNoteElement), mText(text), mNote(note)
{}

OVXMLScriptNoteWriter::OVXMLScriptNoteWriter(OVXML* xml, OVSPText* text, std::int32_t id)
    : OVXMLScriptNoteWriter(xml, text, FindNote(text, id))
{}

OVXMLScriptNoteWriter::~OVXMLScriptNoteWriter() = default;

void OVXMLScriptNoteWriter::Write()
{
    if (!mNote)
        return;
    OVXML& xml = GetXML();
    xml.SetAttribute(kScriptNoteColorAttribute, ColorToString(mNote->GetColor()));
    xml.SetAttribute(kScriptNoteTypeAttribute, mNote->GetType());
    xml.SetAttribute(kScriptNoteNameAttribute, mNote->GetName());
    // A time never set is written as "not-a-date-time".
    xml.SetAttribute(kScriptNoteDateTimeAttribute,
                     TimeToIsoString(OVScriptNote::TicksToTime(mNote->GetDateTime())));
    xml.SetAttribute(kScriptNoteDateModifiedAttribute,
                     TimeToIsoString(OVScriptNote::TicksToTime(mNote->GetDateModified())));
    // Left out at 0, so a missing attribute stands for 0, as with the flag below.
    if (mNote->GetNoteMarkerId() != 0)
        xml.SetIntAttribute(kScriptNoteMarkerIDAttribute, mNote->GetNoteMarkerId());
    if (mNote->GetFlag() != 0)
        xml.SetIntAttribute(kScriptNoteFlagAttribute, mNote->GetFlag());
    OVXMLText(&xml, mNote->GetText().get()).WriteParagraphs();
}
