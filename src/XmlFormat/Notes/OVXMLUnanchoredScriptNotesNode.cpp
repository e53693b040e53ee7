/*
 * Saves and restores the notes that no paragraph carries, under one section element. Write() goes
 * through the manager's notes by index and leaves each unanchored one to an OVXMLScriptNoteWriter.
 * Read() steps through the section's notes and runs an OVXMLScriptNoteReader on each, told that
 * the note is not anchored.
 */
#include "OVXMLUnanchoredScriptNotesNode.h"

#include "OVSPText.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "OVXMLScriptNoteReader.h"
#include "OVXMLScriptNoteWriter.h"
#include "XMLScriptNoteNames.h"

#include <memory>

OVXMLUnanchoredScriptNotesNode::OVXMLUnanchoredScriptNotesNode(OVXML* xml, OVSPText* text)
    : mXML(xml), mText(text)
{}

void OVXMLUnanchoredScriptNotesNode::Write()
{
    OVXMLNewNode section(*mXML, kUnanchoredScriptNotesElement);
    OVScriptNoteMgr* notes = mText->GetScriptNoteMgr();
    if (!notes)
        return;
    // Whether a note is anchored is known from its number: a stale number
    // would write an anchored note here as well as in its paragraph.
    if (notes->IsDirty())
        notes->UpdateNoteIndexes();
    for (std::int32_t i = 0; i < notes->GetScriptNoteCount(); ++i) {
        const std::shared_ptr<OVScriptNote> note = notes->GetScriptNoteAt(i);
        if (note && !note->IsAnchored())
            OVXMLScriptNoteWriter(mXML, mText, note.get()).Write();
    }
}

void OVXMLUnanchoredScriptNotesNode::Read()
{
    OVXMLReadNode section(*mXML, kUnanchoredScriptNotesElement);
    if (!section.Exists() || !mXML->GoToChild(kScriptNoteElement))
        return;
    // Each reader has to leave the cursor on its own element, since the search for the next
    // sibling starts there.
    do
        OVXMLScriptNoteReader(mXML, mText, false).Read();
    while (mXML->GoToNextNamedSibling(kScriptNoteElement));
    // Undoes GoToChild, so that section finds the cursor on its element.
    mXML->GoToParent();
}
